#include "Pixels.h"

#include <algorithm>
#include <cstdlib>

namespace VantorTest {

WindowPixels::WindowPixels(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    if (width <= 0 || height <= 0)
        return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC windowDc = ::GetDC(window);
    HDC memory = ::CreateCompatibleDC(windowDc);
    HBITMAP copy = ::CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, copy);
    ::BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    ::GdiFlush();
    pixels.resize(static_cast<std::size_t>(width) * height);
    const auto* source = static_cast<const DWORD*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const DWORD bgr = source[i];
        pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(copy);
    ::DeleteDC(memory);
    ::ReleaseDC(window, windowDc);
}

COLORREF WindowPixels::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

namespace {

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

template <typename Matches>
PixelBox WindowPixels::BoxWhere(Matches matches, int left, int top, int right, int bottom) const
{
    PixelBox box{width, height, -1, -1};
    for (int y = std::max(0, top); y <= std::min(bottom, height - 1); ++y) {
        for (int x = std::max(0, left); x <= std::min(right, width - 1); ++x) {
            if (!matches(At(x, y)))
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box.right < 0 ? PixelBox{} : box;
}

PixelBox WindowPixels::Ink(COLORREF background) const
{
    return BoxWhere([&](COLORREF pixel) { return pixel != background; }, 0, 0, width - 1, height - 1);
}

PixelBox WindowPixels::Find(COLORREF color, int left, int top, int right, int bottom, int tolerance) const
{
    return BoxWhere([&](COLORREF pixel) { return Near(pixel, color, tolerance); }, left, top, right, bottom);
}

int WindowPixels::Count(COLORREF color, int left, int top, int right, int bottom) const
{
    int count = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, height - 1); ++y) {
        for (int x = std::max(0, left); x <= std::min(right, width - 1); ++x)
            count += At(x, y) == color;
    }
    return count;
}

COLORREF ClientPixel(HWND window, int x, int y)
{
    HDC dc = ::GetDC(window);
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return color;
}

} // namespace VantorTest
