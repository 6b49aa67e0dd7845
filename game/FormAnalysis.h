// FormAnalysis: the analysis of the hand on the table, every way of holding its cards with what
// it wins on average, in a window of its own above the game window, with the callback that
// leads its keys to it; and PlaceBesideOwner, where the trainer's windows open.
#pragma once

#include "VantorUtility.h"

#include <memory>
#include <string>
#include <vector>

namespace MyGame {

// Moves a trainer window, before it is made, beside its owner's window, top edges level: to the
// right of it, else to the left, where the screen's work area has room for the whole window;
// failing both, to that edge of the work area on the side with more room. The window stays
// inside the work area. Without an owner's window, it is centred on the screen.
void PlaceBesideOwner(VantorUtility::Form& window, const VantorUtility::Form* owner);
// Sizes a trainer window, before it is made, for a client area of clientWidth x clientHeight
// under a caption with no sizing border, and places it beside its owner.
void SizeAndPlaceBesideOwner(VantorUtility::Form& window, const VantorUtility::Form* owner, int clientWidth,
                             int clientHeight);

// A window, "Analisi della mano", owned by the game window: it stays above the game window and
// leaves it enabled, so the game goes on while it is open. It opens beside the game window
// (PlaceBesideOwner). A note at the top says what the lines are; a read-only text box in a
// fixed-pitch font, so that the values line up, shows the lines it is given (AnalysisLines of
// the hand). Escape, from any of its elements, and the close box close it. A closed window is
// not opened again: the object stays, without a window (IsOpen is false), until the game frees
// it and makes a new one to open the window again.
class FormAnalysis : public VantorUtility::Form {
public:
    // The form that opened the window; not owned.
    VantorUtility::Form* ownerForm;
    std::unique_ptr<VantorUtility::FontSpec> noteFont;
    std::unique_ptr<VantorUtility::FontSpec> linesFont;
    std::unique_ptr<VantorUtility::Label> noteLabel;
    std::unique_ptr<VantorUtility::TextBox> linesBox;

    // The window is made by Show (or Create).
    explicit FormAnalysis(VantorUtility::Form* owner);
    ~FormAnalysis() override;

    // Builds the contents, with the lines given so far; runs while the window is being made.
    void OnCreate() override;
    // The window is going: the form has none from now on.
    void HandleDestroy() override;
    // The lines' box is white, as text that can be selected and copied is.
    HBRUSH HandleControlColor(HDC deviceContext) override;

    // Shows these lines, one a line, in place of the ones shown before; none leaves the box
    // empty. Before the window is made they are kept for it.
    void ShowLines(const std::vector<std::wstring>& lines);
    // The window is up.
    bool IsOpen() const;
    // Makes the open window the active one, in front of the others.
    void BringForward();

    // Escape closes the window (and is swallowed); other characters pass.
    virtual bool OnChar(int character);

private:
    // The lines, joined, as the box shows them.
    std::wstring linesText;
};

bool AnalysisRouteChar(VantorUtility::GUIElement* element, int character);

} // namespace MyGame
