// Push buttons: drawn by the platform, or by the toolkit in the colours their parent chooses.
#pragma once

#include "Command.h"
#include "Drawing.h"
#include "Element.h"

#include <string>

namespace VantorUtility {

// A standard "Button" control that reports its clicks through onCommand. An owner-drawn button
// fills itself with the background colour and writes its text in the text colour that the
// parent's colour answer left in the item's context, with an optional picture or icon at its
// left.
class Button : public Child, public CommandElement {
public:
    bool ownerDraw = false;
    // Drawn at the left while the button is enabled; not owned.
    HBITMAP picture = nullptr;
    // Drawn at the left while the button is disabled; not owned.
    HBITMAP disabledPicture = nullptr;
    // 32 x 32 icons for the two states, when there is no picture for the state; not owned.
    HICON icon = nullptr;
    HICON disabledIcon = nullptr;

    Button(GUIElement* container, const std::string& caption);

    void Create() override;
    // Draws the picture or icon of the current state at the left of the item and returns the
    // x at which the text begins (0 when nothing was drawn).
    virtual int DrawPicture(Drawing& drawing, const RECT& item);

    // Owner drawing of one item, asked for by the parent's WM_DRAWITEM.
    void DrawItem(const DRAWITEMSTRUCT& item);
};

} // namespace VantorUtility
