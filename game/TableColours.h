// The colours of the game's table, shared by the window that lays it out and the hand flow
// that recolours its hold cells.
#pragma once

#include <windows.h>

namespace MyGame {

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF silver = RGB(192, 192, 192);

} // namespace MyGame
