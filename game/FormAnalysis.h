// FormAnalysis: the analysis of the hand on the table, every way of holding its cards with what
// it wins on average, in a trainer window of its own.
#pragma once

#include "TrainerWindow.h"
#include "VantorUtility.h"

#include <memory>
#include <string>
#include <vector>

namespace MyGame {

// The trainer window "Analisi della mano". A note at the top says what the lines are; a
// read-only text box in a fixed-pitch font, so that the values line up, shows the lines it is
// given (AnalysisLines of the hand).
class FormAnalysis : public TrainerWindow {
public:
    std::unique_ptr<VantorUtility::FontSpec> noteFont;
    std::unique_ptr<VantorUtility::FontSpec> linesFont;
    std::unique_ptr<VantorUtility::Label> noteLabel;
    std::unique_ptr<VantorUtility::TextBox> linesBox;

    // The window is made by Show (or Create).
    explicit FormAnalysis(VantorUtility::Form* owner);
    ~FormAnalysis() override;

    // Builds the contents, with the lines given so far; runs while the window is being made.
    void OnCreate() override;

    // Shows these lines, one a line, in place of the ones shown before; none leaves the box
    // empty. Before the window is made they are kept for it.
    void ShowLines(const std::vector<std::wstring>& lines);

protected:
    VantorUtility::TextBox* TextBoxOnWhite() const override;

private:
    // The lines, joined, as the box shows them.
    std::wstring linesText;
};

} // namespace MyGame
