#include "Panels.h"

#include "Drawing.h"
#include "WindowProcedure.h"

#include <algorithm>
#include <climits>

namespace VantorUtility {

namespace {

// The class-specific style bit a floating panel carries instead of WS_CHILD | WS_VISIBLE.
constexpr DWORD floatingStyle = 0x80;

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A tenth of the range, truncated; never negative.
UINT ScrollPage(int minimum, int maximum)
{
    return static_cast<UINT>(std::max<long long>(0, (static_cast<long long>(maximum) - minimum) / 10));
}

// Range, page, position and tracking position of one of a window's own scroll bars.
SCROLLINFO ReadScrollBar(HWND window, int axis)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(window, axis, &info);
    return info;
}

void InvalidateWithErasing(GUIElement* element)
{
    if (element->HasWindow())
        ::InvalidateRect(element->windowHandle, nullptr, TRUE);
}

} // namespace

// PanelChildren

PanelChildren::PanelChildren(GUIElement* container) : Child(container)
{
    kind = "panel";
}

PanelChildren::~PanelChildren()
{
    // Child windows go with their parent, but a panel freed while its parent lives must take
    // its window with it.
    DestroyWindowOfFreedElement(this, windowHandle);
    if (childBrush)
        ::DeleteObject(childBrush);
}

DWORD PanelChildren::Style() const
{
    DWORD style = floating ? floatingStyle : WS_CHILD | WS_VISIBLE;
    if (tabStop)
        style |= WS_TABSTOP;
    if (!enabled)
        style |= WS_DISABLED;
    if (border)
        style |= WS_BORDER;
    if (hScrollBar)
        style |= WS_HSCROLL;
    if (vScrollBar)
        style |= WS_VSCROLL;
    return style;
}

void PanelChildren::Create()
{
    if (created)
        return;
    const std::wstring className = L"PanelChildren" + FormatInt64Wide(nextElementId);
    id = DrawElementId();
    const HINSTANCE classInstance = parent ? parent->instance : nullptr;

    WNDCLASSW panelClass{};
    panelClass.style = CS_DBLCLKS;
    panelClass.lpfnWndProc = &WindowProcedure;
    panelClass.hInstance = classInstance;
    panelClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // The class brush keeps the background colour as it stands now; it shows wherever the
    // window is erased while no colour has been applied to the live window.
    panelClass.hbrBackground =
        backColor == noColor ? ::GetSysColorBrush(COLOR_BTNFACE) : ::CreateSolidBrush(backColor);
    panelClass.lpszClassName = className.c_str();
    RegisterOwnWindowClass(panelClass);

    DWORD extendedStyle = 0;
    if (floating)
        extendedStyle |= WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW;
    if (border && !flatBorder)
        extendedStyle |= WS_EX_CLIENTEDGE;
    // The window's first messages reach the panel as the newest element without a window
    // (onMove and onResize), and so does its first paint (onPaint): each may free the panel.
    const HWND window = ::CreateWindowExW(extendedStyle, className.c_str(), text.c_str(), Style(), left, top,
                                          width, height, floating ? nullptr : ParentWindow(),
                                          floating ? nullptr : reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                          classInstance, nullptr);
    if (!IsElementRegistered(this)) {
        DestroyWindowOfFreedElement(nullptr, window);
        return;
    }
    windowHandle = window;
    if (window && !floating) {
        ::ShowWindow(window, SW_SHOW);
        ::UpdateWindow(window);
        if (!IsElementAlive(this, window))
            return;
    }
    created = true;
    HandleCreate(window);
    if (!IsElementAlive(this, window))
        return;
    SetScrollRange(scrollMin, scrollMax);
    ApplyTooltipAndFont();
}

void PanelChildren::SetScrollRange(int minimum, int maximum)
{
    scrollMin = minimum;
    scrollMax = maximum;
    if (!HasWindow())
        return;
    SCROLLINFO range{};
    range.cbSize = sizeof(range);
    range.fMask = SIF_RANGE | SIF_PAGE;
    range.nMin = minimum;
    range.nMax = maximum;
    range.nPage = ScrollPage(minimum, maximum);
    if (vScrollBar)
        ::SetScrollInfo(windowHandle, SB_VERT, &range, TRUE);
    if (hScrollBar)
        ::SetScrollInfo(windowHandle, SB_HORZ, &range, TRUE);
}

void PanelChildren::SetBorder(bool on)
{
    border = on;
    flatBorder = false;
    if (!HasWindow())
        return;
    // The window keeps whatever visibility Show and Hide gave it.
    const auto current = static_cast<DWORD>(::GetWindowLongPtrW(windowHandle, GWL_STYLE));
    const DWORD style = (Style() & ~static_cast<DWORD>(WS_VISIBLE)) | (current & WS_VISIBLE);
    if (::SetWindowLongPtrW(windowHandle, GWL_STYLE, static_cast<LONG_PTR>(style)) == 0)
        return;
    ::SetWindowPos(windowHandle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

HBRUSH PanelChildren::HandleControlColor(HDC deviceContext)
{
    if (!colorChildren)
        return nullptr;
    if (childBrush) {
        ::DeleteObject(childBrush); // a system colour brush ignores this
        childBrush = nullptr;
    }
    if (font)
        ::SelectObject(deviceContext, font->GetHandle());
    const COLORREF color = childBackColor != noColor ? childBackColor : backColor;
    if (color != noColor) {
        ::SetBkColor(deviceContext, color);
        childBrush = ::CreateSolidBrush(color);
    } else {
        childBrush = ::GetSysColorBrush(COLOR_BTNFACE);
    }
    if (childTextColor != noColor)
        ::SetTextColor(deviceContext, childTextColor);
    return childBrush;
}

void PanelChildren::ScrollRequest(int axis, int code)
{
    if (!HasWindow())
        return;
    const SCROLLINFO info = ReadScrollBar(windowHandle, axis);
    const long long position = info.nPos;
    long long requested = position;
    switch (code) {
    case SB_LINEUP:
        requested = position - 1;
        break;
    case SB_LINEDOWN:
        requested = position + 1;
        break;
    case SB_PAGEUP:
        requested = position - static_cast<long long>(info.nPage);
        break;
    case SB_PAGEDOWN:
        requested = position + static_cast<long long>(info.nPage);
        break;
    case SB_THUMBTRACK:
        requested = info.nTrackPos;
        break;
    case SB_TOP: // left on the horizontal bar: unchanged
        if (axis == SB_VERT)
            requested = info.nMin;
        break;
    case SB_BOTTOM:
        if (axis == SB_VERT)
            requested = info.nMax;
        break;
    default: // thumb position, end scroll, anything else
        break;
    }
    MoveScrollPosition(axis, requested);
}

void PanelChildren::WheelRequest(int rotation)
{
    if (!HasWindow())
        return;
    const SCROLLINFO info = ReadScrollBar(windowHandle, SB_VERT);
    const long long page = info.nPage;
    MoveScrollPosition(SB_VERT, rotation > 0 ? info.nPos - page : info.nPos + page);
}

void PanelChildren::MoveScrollPosition(int axis, long long requested)
{
    const int old = ::GetScrollPos(windowHandle, axis);
    const int target = ClampToInt(requested);
    SCROLLINFO position{};
    position.cbSize = sizeof(position);
    position.fMask = SIF_POS;
    position.nPos = target;
    ::SetScrollInfo(windowHandle, axis, &position, TRUE);
    // The system keeps the position inside the range.
    const int now = ::GetScrollPos(windowHandle, axis);
    if (now != old) {
        const int shift = old - now; // positions are pixels
        ::ScrollWindow(windowHandle, axis == SB_HORZ ? shift : 0, axis == SB_VERT ? shift : 0, nullptr, nullptr);
        ::UpdateWindow(windowHandle);
    }
    // The callback hears of the change asked for, also when the range held the position.
    if (requested != old) {
        const ScrollCallback callback = axis == SB_VERT ? onVScroll : onHScroll;
        if (callback)
            callback(this, ClampToInt(old - requested));
    }
}

void PanelChildren::RaisePaintCallback()
{
    const HWND window = windowHandle;
    const bool applied = backColorApplied;
    backColorApplied = false;
    GUIElement::HandlePaint();
    if (IsElementAlive(this, window))
        backColorApplied = applied;
}

// ImageFrame

ImageFrame::ImageFrame(GUIElement* container, HBITMAP sheet, int sheetColumn, int sheetRow)
    : PanelChildren(container), picture(sheet), column(sheetColumn), row(sheetRow)
{
    tabStop = false;
}

void ImageFrame::HandlePaint()
{
    // The window exists before `created` is set: Create shows and updates it first.
    RECT client{};
    if (windowHandle && picture && ::GetClientRect(windowHandle, &client)) {
        Drawing drawing(this);
        drawing.Begin();
        if (backColorApplied)
            drawing.FillBox(0, 0, client.right, client.bottom, backColor);
        // One cell is the size of the view: the view shows its own size of the sheet.
        const ElementSize cell = GetSize();
        if (transparent)
            drawing.BlitTransparent(0, 0, cell.width, cell.height, picture, cell.width * column, cell.height * row);
        else
            drawing.Blit(0, 0, cell.width, cell.height, picture, cell.width * column, cell.height * row);
    }
    RaisePaintCallback();
}

void ImageFrame::SetCell(int sheetColumn, int sheetRow)
{
    column = sheetColumn;
    row = sheetRow;
    InvalidateWithErasing(this);
}

// CellControl

CellControl::CellControl(GUIElement* container) : PanelChildren(container)
{
    tabStop = false;
}

void CellControl::SetTextW(const std::wstring& newText)
{
    PanelChildren::SetTextW(newText);
    InvalidateWithErasing(this);
}

void CellControl::SetText(const std::string& newText)
{
    SetTextW(WidenText(newText));
    InvalidateWithErasing(this);
}

void CellControl::SetTextColor(COLORREF color)
{
    textColor = color;
    InvalidateWithErasing(this);
}

void CellControl::HandlePaint()
{
    RECT client{};
    if (windowHandle && ::GetClientRect(windowHandle, &client)) {
        const int cellWidth = client.right;
        const int cellHeight = client.bottom;
        // The cell's own font is described anew at every paint; its handle is made only when
        // the element has no font of its own, and deleted with the description.
        FontSpec ownFont(faceName, fontHeight);
        ownFont.bold = bold;
        ownFont.italic = italic;
        ownFont.underline = underline;
        FontSpec* const textFont = font ? font : &ownFont;

        Drawing drawing(this);
        drawing.Begin();
        if (backColorApplied)
            drawing.FillBox(0, 0, cellWidth, cellHeight, backColor);
        const int lineHeight = drawing.FontHeight(textFont);
        if (!text.empty()) {
            // DrawTextW does not centre vertically; the top does.
            const int textTop = (cellHeight - lineHeight) / 2;
            drawing.WriteText(0, textTop, cellWidth, cellHeight - textTop, text, textColor, textFont, textAlign);
        }
        if (showMark)
            drawing.WriteText(cellWidth - lineHeight, cellHeight - lineHeight, lineHeight, lineHeight,
                              std::string("*"), textColor, textFont, 2);
        if (picture) {
            const int pictureTop = (cellHeight - pictureHeight) / 2;
            int pictureLeft = 3;
            if (pictureAlign == 1)
                pictureLeft = cellWidth - pictureWidth - 3;
            else if (pictureAlign == 2)
                pictureLeft = (cellWidth - pictureWidth) / 2;
            drawing.StretchTransparent(pictureLeft, pictureTop, pictureWidth, pictureHeight, picture);
        }
    }
    RaisePaintCallback();
}

} // namespace VantorUtility
