// TrainerWindow: what the trainer's two windows, the statistics and the analysis of a hand,
// have in common: owned by the game window and opened beside it, a read-only text box on a
// white ground, Escape from any of their elements closing them, and whether they are up.
#pragma once

#include "VantorUtility.h"

#include <string>
#include <vector>

namespace MyGame {

// Moves a trainer window, before it is made, beside its owner's window, top edges level: to the
// right of it, else to the left, where the screen's work area has room for the whole window;
// failing both, to that edge of the work area on the side with more room. The window stays
// inside the work area. Without an owner's window, it is centred on the screen.
void PlaceBesideOwner(VantorUtility::Form& window, const VantorUtility::Form* owner);

// The lines one after the other, each but the last ended by CR LF, as an edit control shows them.
std::wstring JoinLines(const std::vector<std::wstring>& lines);

// A window with a caption and no sizing border, made at its final size beside its owner (the
// game window), which owns it: it stays above the game window and leaves it enabled, so the
// game goes on while it is open. Escape from any of its elements and the close box close it. A
// closed window is not opened again: the object stays, without a window (IsOpen is false),
// until the game frees it and makes a new one to open the window again.
class TrainerWindow : public VantorUtility::Form {
public:
    // The form that opened the window; not owned.
    VantorUtility::Form* ownerForm;

    TrainerWindow(VantorUtility::Form* owner, const std::wstring& caption, int clientWidth, int clientHeight);

    // The window is going: the form has none from now on.
    void HandleDestroy() override;
    // The text box is white, as text that can be selected and copied is.
    HBRUSH HandleControlColor(HDC deviceContext) override;

    // The window is up.
    bool IsOpen() const;
    // Makes the open window the active one, in front of the others.
    void BringForward();

    // Escape closes the window (and is swallowed); other characters pass.
    virtual bool OnChar(int character);

protected:
    // The read-only text box that HandleControlColor paints white; none before it is made.
    virtual VantorUtility::TextBox* TextBoxOnWhite() const = 0;
    // From OnCreate: hands the live window to its owner and gives the client area to lay out.
    SIZE TakeOwnerAndMeasure();

private:
    SIZE clientSize;
};

// Every element of a trainer window sends its characters here: the window's OnChar.
bool TrainerWindowRouteChar(VantorUtility::GUIElement* element, int character);

} // namespace MyGame
