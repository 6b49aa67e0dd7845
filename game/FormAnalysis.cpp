#include "FormAnalysis.h"

namespace MyGame {

using namespace VantorUtility;

namespace {

// Room for the 32 holds and the cost line in the fixed-pitch font (15 pixels a line), each as
// wide as the longest: a value, five cards and "(la tua scelta)".
constexpr int clientWidth = 440;
constexpr int clientHeight = 570;
constexpr int margin = 10;
constexpr int noteHeight = 36;

} // namespace

FormAnalysis::FormAnalysis(Form* owner)
    : TrainerWindow(owner, L"Analisi della mano", clientWidth, clientHeight),
      noteFont(std::make_unique<FontSpec>("Arial", 15)), linesFont(std::make_unique<FontSpec>("Courier New", 15))
{
    linesFont->fixedPitch = true;
    font = noteFont.get();
}

FormAnalysis::~FormAnalysis()
{
    // The window goes first, so that no element is asked anything once it is gone.
    DestroyOwnWindow();
    linesBox.reset();
    noteLabel.reset();
    font = nullptr;
    linesFont.reset();
    noteFont.reset();
}

void FormAnalysis::OnCreate()
{
    // Laid out for the client area the window is made with.
    const SIZE area = TakeOwnerAndMeasure();
    const int innerWidth = area.cx - 2 * margin;

    noteLabel = std::make_unique<Label>(
        this, "Ogni modo di tenere le carte, dal migliore: la vincita media, in volte la puntata, e le carte tenute.");
    noteLabel->SetFont(font);
    noteLabel->SetPosition(margin, margin);
    noteLabel->SetSize(innerWidth, noteHeight);
    noteLabel->onChar = TrainerWindowRouteChar;
    noteLabel->Create();

    const int linesTop = margin + noteHeight + margin / 2;
    linesBox = std::make_unique<TextBox>(this, "");
    linesBox->multiline = true;
    linesBox->readOnly = true;
    linesBox->vScrollBar = true;
    linesBox->SetTextW(linesText);
    linesBox->SetFont(linesFont.get());
    linesBox->SetPosition(margin, linesTop);
    linesBox->SetSize(innerWidth, area.cy - margin - linesTop);
    linesBox->onChar = TrainerWindowRouteChar;
    linesBox->Create();
    linesBox->Focus();
}

void FormAnalysis::ShowLines(const std::vector<std::wstring>& lines)
{
    linesText = JoinLines(lines);
    if (HasWindow())
        linesBox->SetTextW(linesText);
}

TextBox* FormAnalysis::TextBoxOnWhite() const
{
    return linesBox.get();
}

} // namespace MyGame
