// What the test process holds of the window system: windows of this thread and window classes.
#pragma once

#include <windows.h>

#include <string>

namespace VantorTest {

// Every window of this thread, child windows included.
int CountThreadWindows();

// Whether a window class of this name is registered for the program's module.
bool IsClassRegistered(const std::wstring& className);

std::wstring ClassNameOf(HWND window);

} // namespace VantorTest
