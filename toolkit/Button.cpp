#include "Button.h"

#include <algorithm>

namespace VantorUtility {

namespace {

constexpr COLORREF disabledOutline = RGB(105, 105, 105);
constexpr COLORREF disabledText = RGB(150, 150, 150);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr int pictureLeft = 5;
constexpr int pictureGap = 3;
constexpr int iconSize = 32;
constexpr int focusInset = 3;

// Line height of the font the item's context holds: the parent's colour answer may have
// selected the form's font into it.
int SelectedFontHeight(HDC dc)
{
    TEXTMETRICW metrics{};
    return ::GetTextMetricsW(dc, &metrics) ? metrics.tmHeight : 0;
}

} // namespace

Button::Button(GUIElement* container, const std::string& caption) : Child(container)
{
    text = WidenText(caption);
    kind = "button";
    width = 80;
    height = 30;
}

void Button::Create()
{
    if (created)
        return;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (ownerDraw)
        style |= BS_OWNERDRAW;
    if (!enabled)
        style |= WS_DISABLED;
    CreateControlWindow(L"Button", style, 0);
    created = true;
    ApplyTooltipAndFont();
}

int Button::DrawPicture(Drawing& drawing, const RECT& item)
{
    const int itemHeight = item.bottom - item.top;
    if (HBITMAP statePicture = enabled ? picture : disabledPicture) {
        BITMAP size{};
        ::GetObjectW(statePicture, sizeof(size), &size);
        drawing.StretchTransparent(pictureLeft, (itemHeight - size.bmHeight) / 2, size.bmWidth, size.bmHeight,
                                   statePicture);
        return pictureLeft + size.bmWidth + pictureGap;
    }
    if (HICON stateIcon = enabled ? icon : disabledIcon) {
        if (drawing.dc)
            ::DrawIconEx(drawing.dc, pictureLeft, (itemHeight - iconSize) / 2, stateIcon, iconSize, iconSize, 0,
                         nullptr, DI_NORMAL | DI_COMPAT);
        return pictureLeft + iconSize + pictureGap;
    }
    return 0;
}

void Button::DrawItem(const DRAWITEMSTRUCT& item)
{
    Drawing drawing(this);
    drawing.Attach(item.hDC);
    // Before a button draws itself its parent has answered WM_CTLCOLORBTN on this context, so
    // these are the colours the parent chose.
    COLORREF textColor = ::GetTextColor(item.hDC);
    const COLORREF background = ::GetBkColor(item.hDC);
    const int itemWidth = item.rcItem.right - item.rcItem.left;
    const int itemHeight = item.rcItem.bottom - item.rcItem.top;
    const int textTop = std::max(0, (itemHeight - SelectedFontHeight(item.hDC)) / 2);

    drawing.FillBox(0, 0, itemWidth, itemHeight, background);
    COLORREF outline = textColor;
    if (item.itemState & ODS_DISABLED) {
        outline = disabledOutline;
        textColor = disabledText;
    } else if (item.itemState & ODS_SELECTED) {
        outline = white - (textColor & white); // the complement shows the press; nothing moves
    }
    drawing.FrameBox(0, 0, itemWidth, itemHeight, outline);

    const int textLeft = DrawPicture(drawing, item.rcItem);
    // Read back at every paint, so a text changed behind the element's back is drawn too.
    drawing.WriteText(textLeft, textTop, itemWidth - textLeft, itemHeight, GetText(), textColor, nullptr,
                      textLeft > 0 ? 0 : 2);

    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        ::InflateRect(&focus, -focusInset, -focusInset);
        ::DrawFocusRect(item.hDC, &focus);
    }
}

} // namespace VantorUtility
