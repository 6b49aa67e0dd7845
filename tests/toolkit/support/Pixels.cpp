/*
 * Copies a window's client area, or any device context, into a vector of COLORREF values and
 * answers questions about it: single pixels, bounding boxes of matching pixels and exact-colour
 * counts. Copy blits the source into a 32-bit top-down DIB section and converts each pixel to
 * COLORREF order. BoxWhere is the scan shared by Find and Ink, and both it and Count clamp the
 * requested area to the copy. DrawnTextInk renders reference text off screen and measures it with
 * the same Ink, while the other helpers read font, pixel and icon sizes straight from GDI.
 */
#include "Pixels.h"

#include <algorithm>
#include <cstdlib>

namespace VantorTest {

WindowPixels::WindowPixels(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    // The client rectangle starts at 0, 0, so right and bottom are the width and height.
    width = client.right;
    height = client.bottom;
    HDC windowDc = ::GetDC(window);
    Copy(windowDc);
    ::ReleaseDC(window, windowDc);
}

WindowPixels::WindowPixels(HDC source, int copyWidth, int copyHeight) : width(copyWidth), height(copyHeight)
{
    Copy(source);
}

void WindowPixels::Copy(HDC source)
{
    // A zero or negative size leaves pixels empty, so every At answers CLR_INVALID.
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
    HDC memory = ::CreateCompatibleDC(source);
    HBITMAP copy = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, copy);
    ::BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    ::GdiFlush();
    // The GdiFlush above makes sure the blit has reached bits before they are read.
    pixels.resize(static_cast<std::size_t>(width) * height);
    const auto* bgrPixels = static_cast<const DWORD*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const DWORD bgr = bgrPixels[i];
        // A 32-bit DIB word holds red in bits 16-23 and blue in bits 0-7, the reverse of COLORREF:
        // 0x00FF8000 becomes RGB(255, 128, 0).
        pixels[i] = RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(copy);
    ::DeleteDC(memory);
}

COLORREF WindowPixels::At(int x, int y) const
{
    // Outside the copy the answer is CLR_INVALID, which no RGB colour equals.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return CLR_INVALID;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

namespace {

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // Channels are compared one by one as int: with tolerance 8, RGB(250, 5, 0) is near red and
    // RGB(240, 0, 0) is not.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

template <typename Matches>
PixelBox WindowPixels::BoxWhere(Matches matches, int left, int top, int right, int bottom) const
{
    // Starting at the far corner, with right and bottom at -1, lets the first match set all four
    // edges: matches at (3, 2) and (7, 5) give {3, 2, 7, 5}.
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
    // right stays -1 only when nothing matched, and the default box is then Empty.
    return box.right < 0 ? PixelBox{} : box;
}

PixelBox WindowPixels::Ink(COLORREF background) const
{
    return Ink(background, 0, 0, width - 1, height - 1);
}

PixelBox WindowPixels::Ink(COLORREF background, int left, int top, int right, int bottom) const
{
    return BoxWhere([&](COLORREF pixel) { return pixel != background; }, left, top, right, bottom);
}

PixelBox WindowPixels::Find(COLORREF color, int left, int top, int right, int bottom, int tolerance) const
{
    return BoxWhere([&](COLORREF pixel) { return Near(pixel, color, tolerance); }, left, top, right, bottom);
}

int WindowPixels::Count(COLORREF color, int left, int top, int right, int bottom) const
{
    // Exact equality only: unlike Find, Count takes no tolerance.
    int count = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, height - 1); ++y) {
        for (int x = std::max(0, left); x <= std::min(right, width - 1); ++x)
            count += At(x, y) == color;
    }
    return count;
}

PixelBox DrawnTextInk(HFONT font, const std::wstring& text, int width, int height, UINT format, COLORREF textColor,
                      COLORREF background)
{
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, width, height);
    // The canvas is put back out of the context before it is deleted, since GDI does not delete a
    // bitmap that is still selected.
    HGDIOBJ previousBitmap = ::SelectObject(memory, canvas);
    // The caller's font is only borrowed: it is put back before the context goes and never
    // deleted.
    HGDIOBJ previousFont = ::SelectObject(memory, font);
    HBRUSH ground = ::CreateSolidBrush(background);
    RECT box{0, 0, width, height};
    ::FillRect(memory, &box, ground);
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, textColor);
    ::DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &box, format);
    // Measured with the same Ink that a test applies to a window copy.
    const PixelBox ink = WindowPixels(memory, width, height).Ink(background);
    ::DeleteObject(ground);
    ::SelectObject(memory, previousFont);
    ::SelectObject(memory, previousBitmap);
    ::DeleteObject(canvas);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return ink;
}

int FontLineHeight(HFONT font)
{
    HDC screen = ::GetDC(nullptr);
    // Selected into the screen context just for the metrics and put back before release.
    HGDIOBJ previous = ::SelectObject(screen, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

COLORREF ClientPixel(HWND window, int x, int y)
{
    HDC dc = ::GetDC(window);
    // GetPixel gives CLR_INVALID for a point outside the context's clipping region.
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return color;
}

SIZE IconSize(HICON icon)
{
    ICONINFO info{};
    if (!icon || !::GetIconInfo(icon, &info))
        return {0, 0};
    BITMAP picture{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(picture), &picture);
    // GetIconInfo hands out copies of the icon's bitmaps.
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    // A monochrome icon's mask holds the AND and XOR halves one above the other.
    return {picture.bmWidth, info.hbmColor ? picture.bmHeight : picture.bmHeight / 2};
}

} // namespace VantorTest
