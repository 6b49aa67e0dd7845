// FormStatistics: the training session's figures, its last errors and its score chart, in a
// window of their own above the game window, with the callbacks that lead its events to it.
#pragma once

#include "ScoreChart.h"
#include "Session.h"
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

// A window, "Statistiche", owned by the game window: it stays above the game window and leaves
// it enabled, so the game goes on while it is open. It opens beside the game window
// (PlaceBesideOwner) and shows StatisticsLines in a read-only text box, the session's chart
// below it and the button "Azzera". Escape, from any of its elements, and the close box close
// it. A closed window is not opened again: the object stays, without a window (IsOpen is false
// and Refresh does nothing), until the game frees it and makes a new one to open the window
// again.
class FormStatistics : public VantorUtility::Form {
public:
    // The form that opened the window; not owned.
    VantorUtility::Form* ownerForm;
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
    // The window is going: the form has none from now on.
    void HandleDestroy() override;
    // The figures' box is white, as text that can be selected and copied is.
    HBRUSH HandleControlColor(HDC deviceContext) override;

    // Reads the session again and shows its figures, errors and chart. Nothing without a window.
    void Refresh();
    // The window is up.
    bool IsOpen() const;
    // Makes the open window the active one, in front of the others.
    void BringForward();

    // Escape closes the window (and is swallowed); other characters pass.
    virtual bool OnChar(int character);
    // "Azzera" raises onReset.
    virtual void OnButtonClick(VantorUtility::GUIElement* button);

private:
    const TrainingSession* session;

    // Fills the text box and the chart from the session.
    void ShowSession();
};

// Callbacks of the window and its elements, each forwarding to the window's operation.
bool StatisticsRouteChar(VantorUtility::GUIElement* element, int character);
void StatisticsRouteButton(VantorUtility::GUIElement* element);

} // namespace MyGame
