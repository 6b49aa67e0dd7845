#include "FormStatistics.h"

#include "FormAnalysis.h"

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
constexpr int escapeKey = 27;

// The FormStatistics an element belongs to: a child's parent, or the element itself.
FormStatistics* FormOf(GUIElement* element)
{
    if (dynamic_cast<Child*>(element))
        return dynamic_cast<FormStatistics*>(element->parent);
    return dynamic_cast<FormStatistics*>(element);
}

std::wstring JoinLines(const std::vector<std::wstring>& lines)
{
    std::wstring joined;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            joined += L"\r\n";
        joined += lines[index];
    }
    return joined;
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
    : Form(owner->instance), ownerForm(owner), textFont(std::make_unique<FontSpec>("Arial", 15)),
      session(shownSession)
{
    font = textFont.get();
    // Made at its final size: the window is laid out once.
    SizeAndPlaceBesideOwner(*this, ownerForm, clientWidth, clientHeight);
    SetTextW(L"Statistiche");
    minimizeBox = false;
    resizable = false;
    onCreate = RouteCreated;
    onChar = StatisticsRouteChar;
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
    // Owned by the game window: always above it, hidden while it is minimized, gone with it.
    if (ownerForm && ownerForm->HasWindow())
        ::SetWindowLongPtrW(windowHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerForm->windowHandle));

    // Laid out for the client area the window is made with.
    int areaWidth = clientWidth;
    int areaHeight = clientHeight;
    RECT client{};
    if (windowHandle && ::GetClientRect(windowHandle, &client)) {
        areaWidth = client.right;
        areaHeight = client.bottom;
    }
    const int innerWidth = areaWidth - 2 * margin;

    figuresBox = std::make_unique<TextBox>(this, "");
    figuresBox->multiline = true;
    figuresBox->readOnly = true;
    figuresBox->vScrollBar = true;
    figuresBox->SetFont(font);
    figuresBox->SetPosition(margin, margin);
    figuresBox->SetSize(innerWidth, figuresHeight);
    figuresBox->onChar = StatisticsRouteChar;
    figuresBox->Create();

    const int buttonTop = areaHeight - margin - buttonHeight;
    chart = std::make_unique<ScoreChart>(this);
    chart->SetBorder(true);
    chart->SetPosition(margin, buttonTop - margin - chartHeight);
    chart->SetSize(innerWidth, chartHeight);
    chart->onChar = StatisticsRouteChar;
    chart->Create();

    resetButton = std::make_unique<Button>(this, "Azzera");
    resetButton->SetFont(font);
    resetButton->SetPosition(areaWidth - margin - buttonWidth, buttonTop);
    resetButton->SetSize(buttonWidth, buttonHeight);
    resetButton->onCommand = StatisticsRouteButton;
    resetButton->onChar = StatisticsRouteChar;
    resetButton->Create();

    ShowSession();
    figuresBox->Focus();
}

void FormStatistics::HandleDestroy()
{
    created = false;
    Form::HandleDestroy();
}

HBRUSH FormStatistics::HandleControlColor(HDC deviceContext)
{
    if (!figuresBox || !figuresBox->windowHandle || ::WindowFromDC(deviceContext) != figuresBox->windowHandle)
        return nullptr;
    ::SetBkColor(deviceContext, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(deviceContext, ::GetSysColor(COLOR_WINDOWTEXT));
    return ::GetSysColorBrush(COLOR_WINDOW); // the system's: never deleted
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

bool FormStatistics::IsOpen() const
{
    return HasWindow() && ::IsWindow(windowHandle);
}

void FormStatistics::BringForward()
{
    if (IsOpen())
        ::SetForegroundWindow(windowHandle);
}

bool FormStatistics::OnChar(int character)
{
    if (character != escapeKey)
        return true;
    ::SendMessageW(windowHandle, WM_CLOSE, 0, 0);
    return false;
}

void FormStatistics::OnButtonClick(GUIElement* button)
{
    if (button && resetButton && button == resetButton.get() && onReset)
        onReset(this);
}

bool StatisticsRouteChar(GUIElement* element, int character)
{
    FormStatistics* form = FormOf(element);
    return form ? form->OnChar(character) : true;
}

void StatisticsRouteButton(GUIElement* element)
{
    if (FormStatistics* form = FormOf(element))
        form->OnButtonClick(element);
}

} // namespace MyGame
