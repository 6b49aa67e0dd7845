// The trainer's windows on a plain owner form, with sessions of scripted hands: the statistics
// window's text read back line by line, its chart read back pixel by pixel after one hand and
// after a hundred thousand, "Azzera", Refresh, every way of closing it; the analysis window's
// lines; and the GDI objects over many openings of both.
#include "FormAnalysis.h"
#include "FormStatistics.h"
#include "GdiObjectCount.h"
#include "MessagePump.h"
#include "Pixels.h"
#include "ScoreChart.h"
#include "Session.h"
#include "TestCards.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace MyGame;
using namespace VantorUtility;
using VantorTest::Card;
using VantorTest::clubs;
using VantorTest::diamonds;
using VantorTest::hearts;
using VantorTest::jack;
using VantorTest::king;
using VantorTest::spades;
using VantorTest::WindowPixels;

constexpr int ten = 10;
constexpr std::int64_t startScore = 100;
const PayTable gameTable = GamePayTable();

// "H.HH." holds the first, third and fourth cards.
Hold Held(const char* pattern)
{
    Hold held{};
    for (std::size_t position = 0; position < held.size(); ++position)
        held[position] = pattern[position] == 'H';
    return held;
}

// Nothing held whole: the bet is lost, while the perfect player holds the seven and makes three
// sevens from the draw, ten times the bet. An error costing 0,97 times the bet.
ScoredHand NothingHeldWhole(int bet)
{
    const Hand dealt{Card(2, clubs), Card(7, diamonds), Card(9, spades), Card(jack, hearts), Card(king, clubs)};
    return {dealt, Held("HHHHH"), Held("HHHHH"),
            {Card(7, clubs), Card(7, hearts), Card(ten, diamonds), Card(3, spades), Card(8, clubs)}, dealt, bet,
            gameTable};
}

// Three of the example's cards held where the best hold keeps the other three: an error.
ScoredHand ExampleError()
{
    const Hand dealt{Card(8, hearts), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(king, clubs)};
    return {dealt, Held("H.HH."), Held("H.HH."),
            {Card(6, diamonds), Card(2, spades), Card(9, clubs), Card(ten, clubs), Card(jack, diamonds)},
            {Card(8, hearts), Card(6, diamonds), Card(3, clubs), Card(4, hearts), Card(2, spades)}, 2, gameTable};
}

// A royal flush dealt and held whole: the right decision, 250 times the bet.
ScoredHand PatRoyalFlush()
{
    const Hand dealt{Card(1, spades), Card(king, spades), Card(12, spades), Card(jack, spades), Card(ten, spades)};
    return {dealt, Held("HHHHH"), Held("HHHHH"),
            {Card(2, clubs), Card(3, clubs), Card(4, clubs), Card(5, clubs), Card(6, clubs)}, dealt, 1, gameTable};
}

std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    lines.push_back(text.substr(from));
    return lines;
}

SIZE ClientSize(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The width of the text in the font a control shows it with.
int TextWidthInControl(HWND control, const std::wstring& text)
{
    const HDC dc = ::GetDC(control);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = ::SelectObject(dc, font);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return extent.cx;
}

int LineHeightInControl(HWND control)
{
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    return VantorTest::FontLineHeight(font);
}

// The rectangle an edit control writes its text in.
RECT FormattingRect(HWND edit)
{
    RECT area{};
    ::SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    return area;
}

// A left click on a control, as the mouse gives it.
void ClickControl(HWND control)
{
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

// The game's window in these tests: a plain form at the top left of the screen.
struct OwnerForm {
    VantorTest::RecordingForm form;
    OwnerForm()
    {
        form.SetPosition(0, 0);
        form.SetSize(660, 460);
        form.Create();
    }
};

std::unique_ptr<FormStatistics> OpenStatistics(Form& owner, const TrainingSession& session)
{
    auto statistics = std::make_unique<FormStatistics>(&owner, &session);
    statistics->Show();
    VantorTest::PumpMessages();
    return statistics;
}

std::unique_ptr<FormAnalysis> OpenAnalysis(Form& owner, const std::vector<std::wstring>& lines)
{
    auto analysis = std::make_unique<FormAnalysis>(&owner);
    analysis->ShowLines(lines);
    analysis->Show();
    VantorTest::PumpMessages();
    return analysis;
}

// What the statistics window's text box shows, line by line.
std::vector<std::wstring> ShownLines(FormStatistics& statistics)
{
    return SplitLines(statistics.figuresBox->GetTextW());
}

// The chart as it is on the screen once it has painted.
WindowPixels ChartPixels(ScoreChart& chart)
{
    ::UpdateWindow(chart.windowHandle);
    return WindowPixels(chart.windowHandle);
}

// The rows of a colour in one column of the pixels, between two rows; their middle, or -1.
double MiddleRowOf(const WindowPixels& pixels, COLORREF colour, int x, int top, int bottom)
{
    int first = -1;
    int last = -1;
    for (int y = top; y <= bottom; ++y) {
        if (pixels.At(x, y) != colour)
            continue;
        if (first < 0)
            first = y;
        last = y;
    }
    return first < 0 ? -1 : (first + last) / 2.0;
}

// Columns of the plot, between its edges, holding no pixel of the colour.
int ColumnsWithout(const WindowPixels& pixels, COLORREF colour, const RECT& plot)
{
    int missing = 0;
    for (int x = plot.left + 3; x < plot.right - 3; ++x) {
        if (pixels.Count(colour, x, plot.top, x, plot.bottom - 1) == 0)
            ++missing;
    }
    return missing;
}

// Both lines run the whole width of the plot from the same point at hand 0; the player's goes
// down and the perfect player's up, `ratio` times as far.
void ExpectBothLinesAcrossThePlot(const WindowPixels& pixels, const RECT& plot, double ratio)
{
    EXPECT_EQ(ColumnsWithout(pixels, chartPlayerColour, plot), 0);
    EXPECT_EQ(ColumnsWithout(pixels, chartPerfectColour, plot), 0);
    const double playerStart = MiddleRowOf(pixels, chartPlayerColour, plot.left + 2, plot.top, plot.bottom);
    const double perfectStart = MiddleRowOf(pixels, chartPerfectColour, plot.left + 2, plot.top, plot.bottom);
    EXPECT_NEAR(playerStart, perfectStart, 3);
    const double playerEnd = MiddleRowOf(pixels, chartPlayerColour, plot.right - 3, plot.top, plot.bottom);
    const double perfectEnd = MiddleRowOf(pixels, chartPerfectColour, plot.right - 3, plot.top, plot.bottom);
    ASSERT_GT(playerEnd, playerStart);
    ASSERT_LT(perfectEnd, perfectStart);
    EXPECT_NEAR((perfectStart - perfectEnd) / (playerEnd - playerStart), ratio, 1.5);
}

// Outside the plot, the lines' colours show only in the legend, above it.
void ExpectNoLineOutsideThePlot(const WindowPixels& pixels, const RECT& plot)
{
    const int right = pixels.Width() - 1;
    const int bottom = pixels.Height() - 1;
    for (const COLORREF colour : {chartPlayerColour, chartPerfectColour}) {
        EXPECT_EQ(pixels.Count(colour, 0, plot.top, plot.left - 1, bottom), 0) << "left of the plot";
        EXPECT_EQ(pixels.Count(colour, plot.right, plot.top, right, bottom), 0) << "right of the plot";
        EXPECT_EQ(pixels.Count(colour, 0, plot.bottom, right, bottom), 0) << "below the plot";
        EXPECT_EQ(pixels.Count(colour, plot.left, plot.top, plot.right - 1, plot.top), 0) << "over the frame";
    }
}

// Callbacks of "Azzera" in the tests: plain functions, so what they use lives here.
struct ResetRecord {
    int calls = 0;
    FormStatistics* raisedBy = nullptr;
    TrainingSession* session = nullptr;
    std::unique_ptr<FormStatistics>* formToFree = nullptr;
};
ResetRecord resetRecord;

// As the game does: the session starts over and the window shows it.
void ResetAndRefresh(FormStatistics* form)
{
    ++resetRecord.calls;
    resetRecord.raisedBy = form;
    resetRecord.session->Reset(startScore);
    form->Refresh();
}

void FreeTheForm(FormStatistics* form)
{
    ++resetRecord.calls;
    resetRecord.raisedBy = form;
    resetRecord.formToFree->reset();
}

} // namespace

TEST(StatisticsWindow, IsAnOwnedWindowThatLeavesTheGameWindowUsable)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    session.RecordHand(ExampleError());
    auto statistics = OpenStatistics(owner.form, session);
    const HWND window = statistics->windowHandle;

    EXPECT_TRUE(statistics->IsOpen());
    EXPECT_EQ(statistics->GetTextW(), L"Statistiche");
    EXPECT_EQ(::GetWindow(window, GW_OWNER), owner.form.windowHandle);
    EXPECT_TRUE(::IsWindowEnabled(owner.form.windowHandle)) << "not modal";
    EXPECT_EQ(::GetForegroundWindow(), window) << "opened in front";
    EXPECT_EQ(::GetFocus(), statistics->figuresBox->windowHandle);
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "the close box";

    const LONG_PTR boxStyle = ::GetWindowLongPtrW(statistics->figuresBox->windowHandle, GWL_STYLE);
    EXPECT_TRUE(boxStyle & ES_MULTILINE);
    EXPECT_TRUE(boxStyle & ES_READONLY);
    EXPECT_TRUE(boxStyle & WS_VSCROLL);

    // The chart below the text, at least 560 x 220, and the button below both, inside the window.
    const SIZE client = ClientSize(window);
    const auto placeOf = [window](const GUIElement& element) {
        RECT place{};
        ::GetWindowRect(element.windowHandle, &place);
        ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    const RECT box = placeOf(*statistics->figuresBox);
    const RECT chart = placeOf(*statistics->chart);
    const RECT button = placeOf(*statistics->resetButton);
    EXPECT_GE(ClientSize(statistics->chart->windowHandle).cx, 560);
    EXPECT_GE(ClientSize(statistics->chart->windowHandle).cy, 220);
    EXPECT_LE(box.bottom, chart.top);
    EXPECT_LE(chart.bottom, button.top);
    for (const RECT& place : {box, chart, button}) {
        EXPECT_GE(place.left, 0);
        EXPECT_GE(place.top, 0);
        EXPECT_LE(place.right, client.cx);
        EXPECT_LE(place.bottom, client.cy);
    }
    EXPECT_EQ(statistics->resetButton->GetTextW(), L"Azzera");
    // Beside the game window, which leaves no room at its right on this screen: at the right
    // edge of the work area, whole.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT place{};
    ::GetWindowRect(window, &place);
    EXPECT_EQ(place.right, work.right);
    EXPECT_GE(place.top, work.top);
    EXPECT_LE(place.bottom, work.bottom);

    // The game window still takes the focus and its keys while the statistics are up.
    ::SetForegroundWindow(owner.form.windowHandle);
    VantorTest::PumpMessages();
    EXPECT_EQ(::GetForegroundWindow(), owner.form.windowHandle);
    EXPECT_TRUE(::IsWindowVisible(window)) << "stays up beside the game window";
}

TEST(StatisticsWindow, ShowsTheFiguresOneALineThenTheLastErrorsWithTheirSuitSigns)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    session.RecordHand(PatRoyalFlush());
    session.RecordHand(ExampleError());
    session.RecordHand(NothingHeldWhole(3));
    auto statistics = OpenStatistics(owner.form, session);

    const std::vector<std::wstring> lines = ShownLines(*statistics);
    const std::vector<std::string> summary = session.SummaryLines();
    const std::vector<std::wstring> errors = session.LastErrorLines();
    ASSERT_EQ(errors.size(), 2u);
    ASSERT_EQ(lines.size(), summary.size() + 2 + errors.size());
    for (std::size_t index = 0; index < summary.size(); ++index) {
        SCOPED_TRACE(summary[index]);
        EXPECT_EQ(lines[index], WidenText(summary[index]));
        // Each figure begins with its name, as the session writes it.
        EXPECT_EQ(lines[index].find(L": "), summary[index].find(": "));
    }
    EXPECT_EQ(lines[0], L"Mani giocate: 3");
    EXPECT_EQ(lines[summary.size()], L"");
    EXPECT_EQ(lines[summary.size() + 1], L"Ultimi errori");
    // Newest first, read back from the control with their suit signs.
    EXPECT_EQ(lines[summary.size() + 2],
              L"2\u2663 7\u2666 9\u2660 J\u2665 K\u2663: tenute 2\u2663 7\u2666 9\u2660 J\u2665 K\u2663 (0,00), "
              L"migliore 7\u2666 (0,97), costo 2,90 punti");
    EXPECT_EQ(lines[summary.size() + 3],
              L"8\u2665 5\u2660 3\u2663 4\u2665 K\u2663: tenute 8\u2665 3\u2663 4\u2665 (0,50), "
              L"migliore 5\u2660 3\u2663 4\u2665 (1,17), costo 1,33 punti");
    EXPECT_EQ(lines, StatisticsLines(session));

    // No line is cut at the right: the box is as wide as the longest.
    const HWND box = statistics->figuresBox->windowHandle;
    const RECT writable = FormattingRect(box);
    for (const std::wstring& line : lines) {
        SCOPED_TRACE(NarrowText(line));
        EXPECT_LE(TextWidthInControl(box, line), writable.right - writable.left);
    }
    // The figures and the heading show without scrolling.
    EXPECT_GE((writable.bottom - writable.top) / LineHeightInControl(box), static_cast<int>(summary.size()) + 2);
}

TEST(StatisticsWindow, SaysSoWhenThereIsNoError)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    session.RecordHand(PatRoyalFlush());
    auto statistics = OpenStatistics(owner.form, session);
    const std::vector<std::wstring> lines = ShownLines(*statistics);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], L"Ultimi errori");
    EXPECT_EQ(lines.back(), L"Nessun errore");
}

TEST(StatisticsWindow, RefreshShowsWhatTheSessionHoldsNow)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    session.RecordHand(PatRoyalFlush());
    auto statistics = OpenStatistics(owner.form, session);
    const std::vector<std::wstring> before = ShownLines(*statistics);
    const std::vector<ChartPoint> chartBefore = session.Chart();
    const RECT plotBefore = statistics->chart->PlotArea();
    const int playerPixelsBefore = ChartPixels(*statistics->chart)
                                       .Count(chartPlayerColour, plotBefore.left, plotBefore.top, plotBefore.right,
                                              plotBefore.bottom);

    for (int bet = 1; bet <= 4; ++bet)
        session.RecordHand(NothingHeldWhole(bet));
    EXPECT_EQ(ShownLines(*statistics), before) << "nothing changes until the game asks";

    statistics->Refresh();
    const std::vector<std::wstring> after = ShownLines(*statistics);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, StatisticsLines(session));
    EXPECT_EQ(after[0], L"Mani giocate: 5");

    // The chart was drawn again from the new points: a royal flush then four losses, where
    // it was one rise.
    ASSERT_NE(session.Chart().size(), chartBefore.size());
    const RECT plot = statistics->chart->PlotArea();
    const WindowPixels pixels = ChartPixels(*statistics->chart);
    const int firstHandX = plot.left + (plot.right - plot.left) / 5;
    const double risen = MiddleRowOf(pixels, chartPlayerColour, firstHandX, plot.top, plot.bottom);
    const double fallen = MiddleRowOf(pixels, chartPlayerColour, plot.right - 4, plot.top, plot.bottom);
    ASSERT_GE(risen, 0);
    ASSERT_GE(fallen, 0);
    EXPECT_GT(fallen, risen) << "the losses go down after the royal flush";
    EXPECT_NE(pixels.Count(chartPlayerColour, plot.left, plot.top, plot.right, plot.bottom), playerPixelsBefore);
}

TEST(StatisticsWindow, AzzeraRaisesOnReset)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    session.RecordHand(ExampleError());
    auto statistics = OpenStatistics(owner.form, session);

    // Without a callback the click does nothing.
    ClickControl(statistics->resetButton->windowHandle);
    EXPECT_TRUE(statistics->IsOpen());
    EXPECT_EQ(session.HandsPlayed(), 1);

    resetRecord = {};
    resetRecord.session = &session;
    statistics->onReset = ResetAndRefresh;
    ClickControl(statistics->resetButton->windowHandle);
    EXPECT_EQ(resetRecord.calls, 1);
    EXPECT_EQ(resetRecord.raisedBy, statistics.get());
    EXPECT_EQ(session.HandsPlayed(), 0);
    const std::vector<std::wstring> lines = ShownLines(*statistics);
    EXPECT_EQ(lines.front(), L"Mani giocate: 0");
    EXPECT_EQ(lines.back(), L"Nessun errore");
    EXPECT_TRUE(statistics->IsOpen());

    // A callback may free the window that raised it.
    resetRecord = {};
    resetRecord.formToFree = &statistics;
    statistics->onReset = FreeTheForm;
    const HWND window = statistics->windowHandle;
    ClickControl(statistics->resetButton->windowHandle);
    VantorTest::PumpMessages();
    EXPECT_EQ(resetRecord.calls, 1);
    EXPECT_EQ(statistics, nullptr);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(::IsWindowEnabled(owner.form.windowHandle));
}

TEST(StatisticsWindow, EscapeFromAnyElementTheCloseBoxAndCloseMessagesCloseIt)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    session.RecordHand(ExampleError());
    using Close = std::function<void(FormStatistics&)>;
    const auto escapeTo = [](std::function<GUIElement*(FormStatistics&)> pick) {
        return [pick](FormStatistics& statistics) {
            GUIElement* sender = pick(statistics);
            ::SendMessageW(sender->windowHandle, WM_CHAR, 'q', 1);
            ASSERT_TRUE(statistics.IsOpen()) << "other keys pass";
            EXPECT_EQ(::SendMessageW(sender->windowHandle, WM_CHAR, VK_ESCAPE, 1), 1) << "swallowed";
        };
    };
    const std::vector<std::pair<const char*, Close>> ways = {
        {"Escape to the window", escapeTo([](FormStatistics& s) -> GUIElement* { return &s; })},
        {"Escape to the text", escapeTo([](FormStatistics& s) -> GUIElement* { return s.figuresBox.get(); })},
        {"Escape to the chart", escapeTo([](FormStatistics& s) -> GUIElement* { return s.chart.get(); })},
        {"Escape to the button", escapeTo([](FormStatistics& s) -> GUIElement* { return s.resetButton.get(); })},
        // The key as the keyboard gives it, to the control with the focus, through translation.
        {"Escape pressed",
         [](FormStatistics& statistics) {
             const HWND focused = ::GetFocus();
             ASSERT_EQ(focused, statistics.figuresBox->windowHandle);
             ::PostMessageW(focused, WM_KEYDOWN, VK_ESCAPE, 1);
             ::PostMessageW(focused, WM_KEYUP, VK_ESCAPE, 0xC0000001);
             VantorTest::PumpUntil([&statistics] { return !statistics.IsOpen(); });
         }},
        {"close box", [](FormStatistics& s) { ::SendMessageW(s.windowHandle, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [](FormStatistics& s) { ::SendMessageW(s.windowHandle, WM_CLOSE, 0, 0); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        auto statistics = OpenStatistics(owner.form, session);
        const HWND window = statistics->windowHandle;
        close(*statistics);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_FALSE(statistics->IsOpen());
        EXPECT_TRUE(::IsWindowEnabled(owner.form.windowHandle));
        // The object stays, without a window: the game may still refresh it or ask it forward.
        session.RecordHand(NothingHeldWhole(1));
        statistics->Refresh();
        statistics->BringForward();
        EXPECT_FALSE(statistics->IsOpen());
    }
}

TEST(StatisticsWindow, BringForwardActivatesTheOpenWindow)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    auto statistics = OpenStatistics(owner.form, session);
    ::SetForegroundWindow(owner.form.windowHandle);
    VantorTest::PumpMessages();
    ASSERT_EQ(::GetForegroundWindow(), owner.form.windowHandle);
    statistics->BringForward();
    VantorTest::PumpMessages();
    EXPECT_EQ(::GetForegroundWindow(), statistics->windowHandle);
    EXPECT_TRUE(statistics->IsOpen());
}

TEST(StatisticsWindow, GoesWithTheGameWindow)
{
    auto owner = std::make_unique<OwnerForm>();
    TrainingSession session(startScore);
    auto statistics = OpenStatistics(owner->form, session);
    auto analysis = OpenAnalysis(owner->form, {L"0,0000  nessuna"});
    const HWND statisticsWindow = statistics->windowHandle;
    const HWND analysisWindow = analysis->windowHandle;
    owner.reset();
    VantorTest::PumpMessages();
    EXPECT_FALSE(::IsWindow(statisticsWindow));
    EXPECT_FALSE(::IsWindow(analysisWindow));
    EXPECT_FALSE(statistics->IsOpen());
    EXPECT_FALSE(analysis->IsOpen());
    statistics->Refresh();
    analysis->ShowLines({L"1,0000  nessuna"});
}

TEST(ScoreChart, DrawsBothLinesFromTheStartScoreAfterOneHand)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    // The player loses the bet, 99; the perfect player makes three sevens, 109.
    session.RecordHand(NothingHeldWhole(1));
    auto statistics = OpenStatistics(owner.form, session);
    ScoreChart& chart = *statistics->chart;
    const RECT plot = chart.PlotArea();
    ASSERT_GT(plot.right - plot.left, 400);
    ASSERT_GT(plot.bottom - plot.top, 120);
    const WindowPixels pixels = ChartPixels(chart);

    // The player's down to 99 and the perfect player's up to 109, nine times as far.
    ExpectBothLinesAcrossThePlot(pixels, plot, 9);
    ExpectNoLineOutsideThePlot(pixels, plot);
    // The legend above the plot shows both colours.
    EXPECT_GT(pixels.Count(chartPlayerColour, 0, 0, pixels.Width() - 1, plot.top - 1), 10);
    EXPECT_GT(pixels.Count(chartPerfectColour, 0, 0, pixels.Width() - 1, plot.top - 1), 10);
}

TEST(ScoreChart, DrawsAHundredThousandHandsAcrossTheSameWidth)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    // The player loses 1 a hand, the perfect player wins 9: 100 - 100,000 and 100 + 900,000.
    const ScoredHand hand = NothingHeldWhole(1);
    for (int played = 0; played < 100000; ++played)
        session.RecordHand(hand);
    ASSERT_LE(session.Chart().size(), chartPointLimit);
    auto statistics = OpenStatistics(owner.form, session);
    ScoreChart& chart = *statistics->chart;
    const RECT plot = chart.PlotArea();
    ASSERT_GT(plot.right - plot.left, 400) << "the labels of big numbers leave room for the plot";
    const WindowPixels pixels = ChartPixels(chart);

    // From the start, down 100,000 and up 900,000: nine times as far.
    ExpectBothLinesAcrossThePlot(pixels, plot, 9);
    ExpectNoLineOutsideThePlot(pixels, plot);
}

TEST(ScoreChart, DrawsNoLineBeforeTheFirstHand)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    auto statistics = OpenStatistics(owner.form, session);
    const RECT plot = statistics->chart->PlotArea();
    const WindowPixels pixels = ChartPixels(*statistics->chart);
    EXPECT_EQ(pixels.Count(chartPlayerColour, plot.left, plot.top, plot.right, plot.bottom), 0);
    EXPECT_EQ(pixels.Count(chartPerfectColour, plot.left, plot.top, plot.right, plot.bottom), 0);
    EXPECT_GT(pixels.Count(chartPlayerColour, 0, 0, pixels.Width() - 1, plot.top - 1), 10) << "the legend";
}

namespace {

const Hand exampleDeal{Card(8, hearts), Card(5, spades), Card(3, clubs), Card(4, hearts), Card(king, clubs)};

} // namespace

TEST(AnalysisWindow, ShowsTheLinesExactlyAsGivenInAFixedPitchFont)
{
    OwnerForm owner;
    const std::vector<std::wstring> beforeTheDraw = AnalysisLines(exampleDeal, gameTable, Held("H.HH."));
    const std::vector<std::wstring> afterTheDraw = AnalysisLines(exampleDeal, gameTable, Held("H.HH."), 2);
    ASSERT_EQ(beforeTheDraw.size(), 32u);
    ASSERT_EQ(afterTheDraw.size(), 33u);

    // Given before the window is made, the lines are there when it opens.
    auto analysis = OpenAnalysis(owner.form, beforeTheDraw);
    const HWND window = analysis->windowHandle;
    const HWND box = analysis->linesBox->windowHandle;
    EXPECT_EQ(analysis->GetTextW(), L"Analisi della mano");
    EXPECT_EQ(::GetWindow(window, GW_OWNER), owner.form.windowHandle);
    EXPECT_TRUE(::IsWindowEnabled(owner.form.windowHandle)) << "not modal";
    EXPECT_TRUE(analysis->IsOpen());
    const LONG_PTR boxStyle = ::GetWindowLongPtrW(box, GWL_STYLE);
    EXPECT_TRUE(boxStyle & ES_MULTILINE);
    EXPECT_TRUE(boxStyle & ES_READONLY);
    EXPECT_EQ(SplitLines(analysis->linesBox->GetTextW()), beforeTheDraw);

    analysis->ShowLines(afterTheDraw);
    EXPECT_EQ(SplitLines(analysis->linesBox->GetTextW()), afterTheDraw);
    EXPECT_EQ(SplitLines(analysis->linesBox->GetTextW()).back(), L"Costo della scelta: 1,33 punti");

    // Every character as wide as any other, so that the values line up.
    EXPECT_EQ(TextWidthInControl(box, L"iiiii"), TextWidthInControl(box, L"WWWWW"));
    EXPECT_EQ(TextWidthInControl(box, L"1"), TextWidthInControl(box, L"\u2665"));
    // All 33 lines show whole, without scrolling either way.
    const RECT writable = FormattingRect(box);
    EXPECT_GE((writable.bottom - writable.top) / LineHeightInControl(box), 33);
    for (const std::wstring& line : afterTheDraw)
        EXPECT_LE(TextWidthInControl(box, line), writable.right - writable.left);

    analysis->ShowLines({});
    EXPECT_EQ(analysis->linesBox->GetTextW(), L"");
}

TEST(AnalysisWindow, OpensBesideTheGameWindowWhereThereIsRoom)
{
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    enum Place { rightOfTheGame, leftOfTheGame, atTheScreensRight };
    struct Case {
        const char* name;
        int ownerLeft;
        int ownerWidth;
        Place expected;
    };
    const Case cases[] = {
        {"room at the right", 0, 400, rightOfTheGame},
        {"room at the left only", work.right - 400, 400, leftOfTheGame},
        // Then the side with more room, the right when both have the same.
        {"no room at either side", 0, work.right, atTheScreensRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VantorTest::RecordingForm owner;
        owner.SetPosition(c.ownerLeft, 20);
        owner.SetSize(c.ownerWidth, 300);
        owner.Create();
        auto analysis = OpenAnalysis(owner, {});
        RECT ownerPlace{};
        RECT place{};
        ::GetWindowRect(owner.windowHandle, &ownerPlace);
        ::GetWindowRect(analysis->windowHandle, &place);
        EXPECT_EQ(place.top, ownerPlace.top);
        EXPECT_GE(place.left, work.left);
        EXPECT_LE(place.right, work.right);
        EXPECT_LE(place.bottom, work.bottom);
        switch (c.expected) {
        case rightOfTheGame:
            EXPECT_EQ(place.left, ownerPlace.right);
            break;
        case leftOfTheGame:
            EXPECT_EQ(place.right, ownerPlace.left);
            break;
        case atTheScreensRight:
            EXPECT_EQ(place.right, work.right);
            break;
        }
    }
}

TEST(AnalysisWindow, EscapeTheCloseBoxAndCloseMessagesCloseIt)
{
    OwnerForm owner;
    const std::vector<std::wstring> lines = AnalysisLines(exampleDeal, gameTable, Held("H.HH."));
    using Close = std::function<void(FormAnalysis&)>;
    const std::vector<std::pair<const char*, Close>> ways = {
        {"Escape to the window", [](FormAnalysis& a) { ::SendMessageW(a.windowHandle, WM_CHAR, VK_ESCAPE, 1); }},
        {"Escape to the lines",
         [](FormAnalysis& a) { ::SendMessageW(a.linesBox->windowHandle, WM_CHAR, VK_ESCAPE, 1); }},
        {"Escape to the note",
         [](FormAnalysis& a) { ::SendMessageW(a.noteLabel->windowHandle, WM_CHAR, VK_ESCAPE, 1); }},
        {"Escape pressed",
         [](FormAnalysis& analysis) {
             const HWND focused = ::GetFocus();
             ASSERT_EQ(focused, analysis.linesBox->windowHandle);
             ::PostMessageW(focused, WM_KEYDOWN, VK_ESCAPE, 1);
             ::PostMessageW(focused, WM_KEYUP, VK_ESCAPE, 0xC0000001);
             VantorTest::PumpUntil([&analysis] { return !analysis.IsOpen(); });
         }},
        {"close box", [](FormAnalysis& a) { ::SendMessageW(a.windowHandle, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [](FormAnalysis& a) { ::SendMessageW(a.windowHandle, WM_CLOSE, 0, 0); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        auto analysis = OpenAnalysis(owner.form, lines);
        const HWND window = analysis->windowHandle;
        ::SendMessageW(analysis->linesBox->windowHandle, WM_CHAR, 'q', 1);
        ASSERT_TRUE(analysis->IsOpen()) << "other keys pass";
        close(*analysis);
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_FALSE(analysis->IsOpen());
        EXPECT_TRUE(::IsWindowEnabled(owner.form.windowHandle));
        analysis->ShowLines(lines);
        analysis->BringForward();
        EXPECT_FALSE(analysis->IsOpen());
    }

    // Open, the window comes forward when asked again.
    auto analysis = OpenAnalysis(owner.form, lines);
    ::SetForegroundWindow(owner.form.windowHandle);
    VantorTest::PumpMessages();
    ASSERT_EQ(::GetForegroundWindow(), owner.form.windowHandle);
    analysis->BringForward();
    VantorTest::PumpMessages();
    EXPECT_EQ(::GetForegroundWindow(), analysis->windowHandle);
}

TEST(TrainerWindows, OpeningAndClosingBothFiftyTimesLeavesNoGdiObjectBehind)
{
    OwnerForm owner;
    TrainingSession session(startScore);
    session.RecordHand(PatRoyalFlush());
    session.RecordHand(ExampleError());
    session.RecordHand(NothingHeldWhole(2));
    const std::vector<std::wstring> lines = AnalysisLines(exampleDeal, gameTable, Held("H.HH."), 2);

    // Both windows painted, refreshed and closed, one by Escape and one by its close box.
    const auto openAndClose = [&] {
        auto statistics = OpenStatistics(owner.form, session);
        auto analysis = OpenAnalysis(owner.form, lines);
        statistics->Refresh();
        ::UpdateWindow(statistics->chart->windowHandle);
        analysis->ShowLines(lines);
        VantorTest::PumpMessages();
        ::SendMessageW(statistics->figuresBox->windowHandle, WM_CHAR, VK_ESCAPE, 1);
        ::SendMessageW(analysis->windowHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
        VantorTest::PumpMessages();
    };
    openAndClose(); // warms up the system's caches
    const int before = VantorTest::CountLiveGdiObjects();
    for (int round = 0; round < 50; ++round)
        openAndClose();
    EXPECT_EQ(VantorTest::CountLiveGdiObjects(), before);
}
