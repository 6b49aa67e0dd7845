#include "FormStatistics.h"

namespace MyGame {

using namespace VantorUtility;

namespace {

// The text box is as wide as the longest error line, and tall enough for the figures, the
// heading and the first errors; the rest scroll. The chart spans the window below it.
constexpr int clientWidth = 620;
constexpr int clientHeight = 680;
constexpr int margin = 10;
constexpr int figuresHeight = 384;
constexpr int chartHeight = 240;
constexpr int buttonWidth = 90;
constexpr int buttonHeight = 26;

// The FormStatistics an element belongs to: a child's parent, or the element itself.
FormStatistics* FormOf(GUIElement* element)
{
    if (dynamic_cast<Child*>(element))
        return dynamic_cast<FormStatistics*>(element->parent);
    return dynamic_cast<FormStatistics*>(element);
}

} // namespace

std::vector<std::wstring> StatisticsLines(const TrainingSession& session)
{
    std::vector<std::wstring> lines;
    // The figures are Latin-1, which WidenText reads code by code.
    for (const std::string& line : session.SummaryLines())
        lines.push_back(WidenText(line));
    lines.emplace_back();
    lines.emplace_back(L"Ultimi errori");
    const std::vector<std::wstring> errors = session.LastErrorLines();
    if (errors.empty())
        lines.emplace_back(L"Nessun errore");
    lines.insert(lines.end(), errors.begin(), errors.end());
    return lines;
}

FormStatistics::FormStatistics(Form* owner, const TrainingSession* shownSession)
    : TrainerWindow(owner, L"Statistiche", clientWidth, clientHeight),
      textFont(std::make_unique<FontSpec>("Arial", 15)), session(shownSession)
{
    font = textFont.get();
}

FormStatistics::~FormStatistics()
{
    // The window goes first, so that no element is asked anything once it is gone.
    DestroyOwnWindow();
    resetButton.reset();
    chart.reset();
    figuresBox.reset();
    font = nullptr;
    textFont.reset();
}

void FormStatistics::OnCreate()
{
    // Laid out for the client area the window is made with.
    const SIZE area = TakeOwnerAndMeasure();
    const int innerWidth = area.cx - 2 * margin;

    figuresBox = std::make_unique<TextBox>(this, "");
    figuresBox->multiline = true;
    figuresBox->readOnly = true;
    figuresBox->vScrollBar = true;
    figuresBox->SetFont(font);
    figuresBox->SetPosition(margin, margin);
    figuresBox->SetSize(innerWidth, figuresHeight);
    figuresBox->onChar = TrainerWindowRouteChar;
    figuresBox->Create();

    const int buttonTop = area.cy - margin - buttonHeight;
    chart = std::make_unique<ScoreChart>(this);
    chart->SetBorder(true);
    chart->SetPosition(margin, buttonTop - margin - chartHeight);
    chart->SetSize(innerWidth, chartHeight);
    chart->onChar = TrainerWindowRouteChar;
    chart->Create();

    resetButton = std::make_unique<Button>(this, "Azzera");
    resetButton->SetFont(font);
    resetButton->SetPosition(area.cx - margin - buttonWidth, buttonTop);
    resetButton->SetSize(buttonWidth, buttonHeight);
    resetButton->onCommand = StatisticsRouteButton;
    resetButton->onChar = TrainerWindowRouteChar;
    resetButton->Create();

    ShowSession();
    figuresBox->Focus();
}

void FormStatistics::Refresh()
{
    if (HasWindow())
        ShowSession();
}

void FormStatistics::ShowSession()
{
    if (!session)
        return;
    figuresBox->SetTextW(JoinLines(StatisticsLines(*session)));
    chart->SetScores(session->StartScore(), session->Chart());
}

TextBox* FormStatistics::TextBoxOnWhite() const
{
    return figuresBox.get();
}

void FormStatistics::OnButtonClick(GUIElement* button)
{
    if (button && resetButton && button == resetButton.get() && onReset)
        onReset(this);
}

void StatisticsRouteButton(GUIElement* element)
{
    if (FormStatistics* form = FormOf(element))
        form->OnButtonClick(element);
}

} // namespace MyGame
