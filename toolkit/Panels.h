// Windows of the toolkit's own classes that draw themselves: PanelChildren, the container that
// colours the controls inside it, and its two picture cells, ImageFrame (one cell of a picture
// sheet: the card view) and CellControl (a line of text in its own font and colour).
#pragma once

#include "Element.h"

#include <string>

namespace VantorUtility {

class PanelChildren;

using ScrollCallback = void (*)(GUIElement* panel, int delta);

// A plain window with a window class of its own ("PanelChildren" + the element counter). Other
// elements may name it as their parent; it answers the colour requests of the standard
// controls inside it, can carry a border and scroll bars, and can float as a tool window.
class PanelChildren : public Child {
public:
    // Free text for the application; the toolkit never reads it.
    std::string tag;
    bool colorChildren = true;
    // Raised after a scroll request with the requested change (old - requested position).
    ScrollCallback onVScroll = nullptr;
    ScrollCallback onHScroll = nullptr;
    bool border = false;
    // With the border on, leaves out the sunken edge.
    bool flatBorder = false;
    bool vScrollBar = false;
    bool hScrollBar = false;
    int scrollMin = 0;
    int scrollMax = 100;
    bool tabStop = true;
    // The brush last handed out to a control inside; owned, at most one alive.
    HBRUSH childBrush = nullptr;
    COLORREF childTextColor = noColor;
    // Background of the controls inside; none means the panel's backColor.
    COLORREF childBackColor = noColor;
    // A top-level tool window instead of a child window; stays hidden until shown.
    bool floating = false;

    explicit PanelChildren(GUIElement* container);
    ~PanelChildren() override;

    HBRUSH HandleControlColor(HDC deviceContext) override;
    void Create() override;

    // Stores the range; on a live panel gives it, with a page of a tenth, to the enabled bars.
    void SetScrollRange(int minimum, int maximum);
    // Turns the thin border on or off (and the flat border off), live too.
    void SetBorder(bool on);
    // Carries out a scroll bar request on one axis (SB_HORZ or SB_VERT).
    void ScrollRequest(int axis, int code);
    // One wheel message scrolls one page up (rotation above 0) or down.
    void WheelRequest(int rotation);

protected:
    // The base paint without its background repaint, which the panel's own paint has done:
    // raises onPaint while backColorApplied is held down, then restores the flag.
    void RaisePaintCallback();

private:
    DWORD Style() const;
    void MoveScrollPosition(int axis, long long requested);
};

// A panel that shows one cell of a picture sheet: a view-sized rectangle of the picture taken
// at (width x column, height x row). The game's five card views share the card sheet.
class ImageFrame : public PanelChildren {
public:
    // Black lets the background through instead of being copied.
    bool transparent = true;
    // The picture sheet; not owned.
    HBITMAP picture;
    int column;
    int row;

    ImageFrame(GUIElement* container, HBITMAP sheet, int sheetColumn, int sheetRow);

    void HandlePaint() override;
    // Shows another cell; a live view is repainted whole, with erasing.
    void SetCell(int sheetColumn, int sheetRow);
};

// A panel that paints a line of text, vertically centred, in its own font and colour, with an
// optional "*" mark in its lower right corner and an optional picture. The element's font,
// when it has one, wins over the cell's own.
class CellControl : public PanelChildren {
public:
    // Optional picture; not owned. Placed by pictureAlign: 1 right, 2 centre, else left.
    HBITMAP picture = nullptr;
    int pictureAlign = 1;
    int pictureWidth = 0;
    int pictureHeight = 0;
    bool showMark = false;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    std::string faceName = "Tahoma";
    int fontHeight = 14;
    // 0 left, 1 right, 2 centre.
    int textAlign = 2;
    COLORREF textColor = RGB(0, 0, 0);

    explicit CellControl(GUIElement* container);

    // Both store the text and repaint a live cell with erasing.
    void SetTextW(const std::wstring& newText) override;
    void SetText(const std::string& newText) override;
    void HandlePaint() override;
    void SetTextColor(COLORREF color);
};

} // namespace VantorUtility
