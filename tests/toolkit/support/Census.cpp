/*
 * Win32 queries for tests: this thread's window count, whether a class is registered for the
 * executable's module, and a window's class name.
 */
#include "Census.h"

namespace VantorTest {

namespace {

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM count)
{
    // EnumChildWindows visits every descendant, not just direct children, so one call per
    // top-level window counts its whole tree.
    ++*reinterpret_cast<int*>(count);
    ::EnumChildWindows(window, CountChild, count); // all descendants
    return TRUE;
}

} // namespace

int CountThreadWindows()
{
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count;
}

bool IsClassRegistered(const std::wstring& className)
{
    WNDCLASSW description{};
    return ::GetClassInfoW(::GetModuleHandleW(nullptr), className.c_str(), &description) != FALSE;
}

std::wstring ClassNameOf(HWND window)
{
    // Zero-filled, so a failed call returns an empty name.
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

} // namespace VantorTest
