// Reading back what a window shows: its client area copied into memory, pixel by pixel.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace VantorTest {

// The plain colours that pixel checks compare with.
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF silver = RGB(192, 192, 192);

// An inclusive box of pixels; empty when nothing matched.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left; }
};

// A copy of a window's client area (or a part of it) taken when it is constructed.
class WindowPixels {
public:
    explicit WindowPixels(HWND window);
    // A copy of width x height pixels of any context, from its origin.
    WindowPixels(HDC source, int copyWidth, int copyHeight);

    int Width() const { return width; }
    int Height() const { return height; }
    COLORREF At(int x, int y) const;
    // The smallest box holding every pixel of the colour inside the given area. A tolerance
    // lets each channel differ by that much: the host's fonts draw text smoothed.
    PixelBox Find(COLORREF color, int left, int top, int right, int bottom, int tolerance = 0) const;
    PixelBox Find(COLORREF color, int tolerance = 0) const { return Find(color, 0, 0, width - 1, height - 1, tolerance); }
    // The smallest box holding every pixel that is not the background colour: the ink.
    PixelBox Ink(COLORREF background) const;
    PixelBox Ink(COLORREF background, int left, int top, int right, int bottom) const;
    // How many pixels of the area have the colour.
    int Count(COLORREF color, int left, int top, int right, int bottom) const;

private:
    void Copy(HDC source);

    // The smallest box of the area holding every pixel that matches.
    template <typename Matches>
    PixelBox BoxWhere(Matches matches, int left, int top, int right, int bottom) const;

    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

// The ink of a text that DrawTextW draws in the font and colours into the top left corner of
// a fresh box of width x height with the given format: what the program's own drawing of the
// same text must look like, placed wherever it puts the box.
PixelBox DrawnTextInk(HFONT font, const std::wstring& text, int width, int height, UINT format, COLORREF textColor,
                      COLORREF background);

// The line height (tmHeight) of a font.
int FontLineHeight(HFONT font);

// The pixel at client coordinates x, y of a window, read from the window's context.
COLORREF ClientPixel(HWND window, int x, int y);

// The width and height of an icon's picture; 0 x 0 for no icon.
SIZE IconSize(HICON icon);

} // namespace VantorTest
