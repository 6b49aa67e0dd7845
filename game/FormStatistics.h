// FormStatistics: the training session's figures, its last errors and its score chart, in a
// window of their own above the game window, with the callbacks that lead its events to it.
#pragma once

#include "ScoreChart.h"
#include "Session.h"
#include "TrainerWindow.h"
#include "VantorUtility.h"

#include <memory>
#include <string>
#include <vector>

namespace MyGame {

// The lines of the statistics window's text: the session's figures, one a line as "Name:
// value", an empty line, the heading "Ultimi errori" and the last errors, newest first, or
// "Nessun errore" when there is none.
std::vector<std::wstring> StatisticsLines(const TrainingSession& session);

class FormStatistics;
using StatisticsCallback = void (*)(FormStatistics* form);

// The trainer window "Statistiche": StatisticsLines in a read-only text box, the session's chart
// below it and the button "Azzera". Once the window is closed, Refresh does nothing.
class FormStatistics : public TrainerWindow {
public:
    // Raised by "Azzera". The game then resets the session and calls Refresh; the callback may
    // free the form.
    StatisticsCallback onReset = nullptr;
    std::unique_ptr<VantorUtility::FontSpec> textFont;
    std::unique_ptr<VantorUtility::TextBox> figuresBox;
    std::unique_ptr<ScoreChart> chart;
    std::unique_ptr<VantorUtility::Button> resetButton;

    // The session is read at every Refresh and must outlive the form. The window is made by
    // Show (or Create).
    FormStatistics(VantorUtility::Form* owner, const TrainingSession* shownSession);
    ~FormStatistics() override;

    // Builds the contents, filled from the session; runs while the window is being made.
    void OnCreate() override;

    // Reads the session again and shows its figures, errors and chart. Nothing without a window.
    void Refresh();

    // "Azzera" raises onReset.
    virtual void OnButtonClick(VantorUtility::GUIElement* button);

protected:
    VantorUtility::TextBox* TextBoxOnWhite() const override;

private:
    const TrainingSession* session;

    // Fills the text box and the chart from the session.
    void ShowSession();
};

// The callback of "Azzera", forwarding to the window's operation.
void StatisticsRouteButton(VantorUtility::GUIElement* element);

} // namespace MyGame
