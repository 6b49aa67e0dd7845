#include "ScoreChart.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace MyGame {

using namespace VantorUtility;

namespace {

constexpr COLORREF chartBackground = RGB(255, 255, 255);
constexpr COLORREF gridColour = RGB(226, 226, 226);
constexpr COLORREF axisColour = RGB(120, 120, 120);
constexpr COLORREF labelColour = RGB(0, 0, 0);
constexpr COLORREF noteColour = RGB(120, 120, 120);
constexpr int perfectPenWidth = 4;
constexpr int playerPenWidth = 2;
// Between the client area's edges and anything drawn.
constexpr int edge = 8;
// Between a label and the axis it names.
constexpr int labelGap = 6;
constexpr int legendMarkWidth = 24;
// Between the two entries of the legend.
constexpr int legendGap = 18;
// Hand labels keep at least this much room between them.
constexpr int handLabelGap = 28;
// The axes' names.
const wchar_t* const scoresName = L"Punti";
const wchar_t* const handsName = L"Mani";
const wchar_t* const noHandNote = L"Nessuna mano giocata";
// Score labels are at least this many text lines apart.
constexpr int scoreLabelPitch = 2;
// The lowest and highest scores lie this far inside the plot, so that the wide pen of a line
// along them is not drawn over the frame.
constexpr int plotInset = 4;

// Where everything goes in a client area of a given size, and the scales.
struct ChartLayout {
    RECT plot;
    int lineHeight;
    // The scores' range and the step between their labels: the range is a whole number of steps.
    std::int64_t lowestScore;
    std::int64_t highestScore;
    std::int64_t scoreStep;
    // The hands run from 0 to this across the plot, with a label at every multiple of the step
    // up to the last hand played (none but 0 before the first hand).
    std::int64_t handsAcross;
    std::int64_t handStep;
    std::int64_t lastHand;
};

// A whole number as Italian writes it, thousands apart with dots: "-12.500".
std::wstring GroupedNumber(std::int64_t value)
{
    std::wstring digits = FormatInt64Wide(value);
    const std::size_t signLength = value < 0 ? 1 : 0;
    for (std::size_t at = digits.size(); at > signLength + 3; at -= 3)
        digits.insert(at - 3, 1, L'.');
    return digits;
}

int TextWidthIn(HDC dc, FontSpec& font, const std::wstring& text)
{
    const ScopedSelect fontSelection(dc, font.GetHandle());
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

// The smallest of 1, 2 and 5 times a power of ten that covers the range in at most this many
// steps: labels at its multiples are round numbers.
std::int64_t RoundStep(std::int64_t range, int mostSteps)
{
    const std::int64_t steps = std::max(mostSteps, 1);
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            if ((range + step - 1) / step <= steps)
                return step;
        }
    }
}

std::int64_t FloorToStep(std::int64_t value, std::int64_t step)
{
    return value >= 0 ? value / step * step : -((-value + step - 1) / step) * step;
}

std::int64_t CeilingToStep(std::int64_t value, std::int64_t step)
{
    return -FloorToStep(-value, step);
}

ChartLayout MakeLayout(HDC dc, FontSpec& font, std::int64_t startScore, const std::vector<ChartPoint>& points,
                       int clientWidth, int clientHeight)
{
    ChartLayout layout{};
    {
        const ScopedSelect fontSelection(dc, font.GetHandle());
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        layout.lineHeight = std::max<int>(1, metrics.tmHeight);
    }

    // The legend's line above the plot, the hand labels below it.
    layout.plot.top = edge + layout.lineHeight + edge;
    layout.plot.bottom = clientHeight - edge - layout.lineHeight - labelGap;

    std::int64_t lowest = startScore;
    std::int64_t highest = startScore;
    for (const ChartPoint& point : points) {
        lowest = std::min({lowest, point.score, point.perfectScore});
        highest = std::max({highest, point.score, point.perfectScore});
    }
    if (lowest == highest) {
        // A level line runs across the middle.
        --lowest;
        ++highest;
    }
    const int plotHeight = layout.plot.bottom - layout.plot.top;
    layout.scoreStep = RoundStep(highest - lowest, plotHeight / (scoreLabelPitch * layout.lineHeight));
    layout.lowestScore = FloorToStep(lowest, layout.scoreStep);
    layout.highestScore = CeilingToStep(highest, layout.scoreStep);

    int widestScoreLabel = 0;
    for (std::int64_t score = layout.lowestScore; score <= layout.highestScore; score += layout.scoreStep)
        widestScoreLabel = std::max(widestScoreLabel, TextWidthIn(dc, font, GroupedNumber(score)));
    // The hands' name goes at the left of the row of hand labels, before the label 0, which is
    // centred on the plot's left edge.
    const int handsNameRoom = TextWidthIn(dc, font, handsName) + labelGap + TextWidthIn(dc, font, L"0") / 2 + 1;
    layout.plot.left = edge + std::max(widestScoreLabel + labelGap, handsNameRoom);

    layout.lastHand = points.empty() ? 0 : points.back().lastHand;
    layout.handsAcross = std::max<std::int64_t>(1, layout.lastHand);
    const int widestHandLabel = TextWidthIn(dc, font, GroupedNumber(layout.handsAcross));
    // The last hand label may be centred on the plot's right edge.
    layout.plot.right = clientWidth - std::max(edge, widestHandLabel / 2 + 2);
    const int plotWidth = layout.plot.right - layout.plot.left;
    layout.handStep = RoundStep(layout.handsAcross, plotWidth / (widestHandLabel + handLabelGap));
    return layout;
}

// Hand 0 in the first column inside the frame, the last hand in the last one.
int HandX(const ChartLayout& layout, std::int64_t hand)
{
    const int first = layout.plot.left + 1;
    const double across = layout.plot.right - 2 - first;
    const double share = static_cast<double>(hand) / static_cast<double>(layout.handsAcross);
    return first + static_cast<int>(std::lround(share * across));
}

int ScoreY(const ChartLayout& layout, std::int64_t score)
{
    const int bottom = layout.plot.bottom - 1 - plotInset;
    const double up = bottom - (layout.plot.top + plotInset);
    const double share = static_cast<double>(score - layout.lowestScore)
        / static_cast<double>(layout.highestScore - layout.lowestScore);
    return bottom - static_cast<int>(std::lround(share * up));
}

void FillRectangle(HDC dc, const RECT& area, COLORREF colour)
{
    const OwnedBrush brush(::CreateSolidBrush(colour));
    ::FillRect(dc, &area, brush.Get());
}

void DrawSegment(HDC dc, int fromX, int fromY, int toX, int toY, COLORREF colour, int penWidth)
{
    const OwnedPen pen(::CreatePen(PS_SOLID, penWidth, colour));
    const ScopedSelect penSelection(dc, pen.Get());
    ::MoveToEx(dc, fromX, fromY, nullptr);
    ::LineTo(dc, toX, toY);
}

void DrawGridAndLabels(Drawing& canvas, FontSpec& font, const ChartLayout& layout, int clientWidth)
{
    const HDC dc = canvas.dc;
    const RECT& plot = layout.plot;
    const int scoreLabelWidth = plot.left - labelGap - edge;

    for (std::int64_t score = layout.lowestScore; score <= layout.highestScore; score += layout.scoreStep) {
        const int y = ScoreY(layout, score);
        DrawSegment(dc, plot.left, y, plot.right, y, gridColour, 1);
        canvas.WriteText(edge, y - layout.lineHeight / 2, scoreLabelWidth, layout.lineHeight, GroupedNumber(score),
                         labelColour, &font, 1);
    }

    const int handLabelTop = plot.bottom + labelGap;
    for (std::int64_t hand = 0; hand <= layout.lastHand; hand += layout.handStep) {
        const int x = HandX(layout, hand);
        DrawSegment(dc, x, plot.top, x, plot.bottom, gridColour, 1);
        const std::wstring label = GroupedNumber(hand);
        const int labelWidth = TextWidthIn(dc, font, label);
        const int labelLeft = std::clamp(x - labelWidth / 2, 0, std::max(0, clientWidth - labelWidth));
        canvas.WriteText(labelLeft, handLabelTop, 0, 0, label, labelColour, &font, 0);
    }

    // The axes' names: the scores' above their labels, the hands' before theirs.
    canvas.WriteText(edge, edge, 0, 0, std::wstring(scoresName), labelColour, &font, 0);
    canvas.WriteText(edge, handLabelTop, 0, 0, std::wstring(handsName), labelColour, &font, 0);

    const OwnedPen framePen(::CreatePen(PS_SOLID, 1, axisColour));
    const ScopedSelect penSelection(dc, framePen.Get());
    const ScopedSelect brushSelection(dc, ::GetStockObject(HOLLOW_BRUSH));
    ::Rectangle(dc, plot.left, plot.top, plot.right, plot.bottom);
}

// At the top right: a mark of each line's colour and width, and its name.
void DrawLegend(Drawing& canvas, FontSpec& font, const ChartLayout& layout, int clientWidth)
{
    struct Entry {
        const wchar_t* name;
        COLORREF colour;
        int penWidth;
    };
    const Entry entries[] = {
        {L"Tu", chartPlayerColour, playerPenWidth},
        {L"Giocatore perfetto", chartPerfectColour, perfectPenWidth},
    };
    int legendWidth = -legendGap;
    for (const Entry& entry : entries)
        legendWidth += legendGap + legendMarkWidth + labelGap + TextWidthIn(canvas.dc, font, entry.name);

    const int markY = edge + layout.lineHeight / 2;
    int x = clientWidth - edge - legendWidth;
    for (const Entry& entry : entries) {
        DrawSegment(canvas.dc, x, markY, x + legendMarkWidth, markY, entry.colour, entry.penWidth);
        x += legendMarkWidth + labelGap;
        canvas.WriteText(x, edge, 0, 0, std::wstring(entry.name), labelColour, &font, 0);
        x += TextWidthIn(canvas.dc, font, entry.name) + legendGap;
    }
}

// One of the two lines, from the start score at hand 0 through every point.
void DrawScoreLine(HDC dc, const ChartLayout& layout, std::int64_t startScore, const std::vector<ChartPoint>& points,
                   bool perfectPlayer)
{
    std::vector<POINT> line;
    line.reserve(points.size() + 1);
    line.push_back({HandX(layout, 0), ScoreY(layout, startScore)});
    for (const ChartPoint& point : points)
        line.push_back({HandX(layout, point.lastHand), ScoreY(layout, perfectPlayer ? point.perfectScore : point.score)});
    const OwnedPen pen(::CreatePen(PS_SOLID, perfectPlayer ? perfectPenWidth : playerPenWidth,
                                   perfectPlayer ? chartPerfectColour : chartPlayerColour));
    const ScopedSelect penSelection(dc, pen.Get());
    ::Polyline(dc, line.data(), static_cast<int>(line.size()));
}

} // namespace

ScoreChart::ScoreChart(GUIElement* container) : PanelChildren(container), labelFont("Arial", 15)
{
    tabStop = false;
    // The class brush: what shows before the first paint.
    backColor = chartBackground;
    // What a screen reader calls the chart.
    text = L"Andamento del punteggio";
}

void ScoreChart::SetScores(std::int64_t sessionStartScore, const std::vector<ChartPoint>& chartPoints)
{
    startScore = sessionStartScore;
    points = chartPoints;
    // The paint covers every pixel: erasing first would only make the chart flash.
    if (HasWindow())
        ::InvalidateRect(windowHandle, nullptr, FALSE);
}

RECT ScoreChart::PlotArea()
{
    RECT client{};
    if (!HasWindow() || !::GetClientRect(windowHandle, &client))
        return {};
    const WindowDC dc(windowHandle);
    if (!dc)
        return {};
    return MakeLayout(dc.Get(), labelFont, startScore, points, client.right, client.bottom).plot;
}

void ScoreChart::HandlePaint()
{
    // The window exists before `created` is set: Create shows and updates it first.
    RECT client{};
    if (windowHandle && ::GetClientRect(windowHandle, &client) && client.right > 0 && client.bottom > 0) {
        Drawing window(this);
        window.Begin();
        if (window.dc) {
            const MemoryDC memory(window.dc);
            const OwnedBitmap canvas(::CreateCompatibleBitmap(window.dc, client.right, client.bottom));
            const ScopedSelect canvasSelection(memory.Get(), canvas.Get());
            if (canvasSelection) {
                Draw(memory.Get(), client.right, client.bottom);
                ::BitBlt(window.dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
            } else {
                // No memory for the copy: drawn straight on the window instead.
                Draw(window.dc, client.right, client.bottom);
            }
        }
    }
    RaisePaintCallback();
}

void ScoreChart::Draw(HDC dc, int clientWidth, int clientHeight)
{
    Drawing canvas(this);
    canvas.Attach(dc);
    const ChartLayout layout = MakeLayout(dc, labelFont, startScore, points, clientWidth, clientHeight);
    FillRectangle(dc, {0, 0, clientWidth, clientHeight}, chartBackground);
    DrawGridAndLabels(canvas, labelFont, layout, clientWidth);
    DrawLegend(canvas, labelFont, layout, clientWidth);
    if (points.empty()) {
        // On a white ground of its own, over the grid line of the start score.
        const int noteWidth = TextWidthIn(dc, labelFont, noHandNote);
        const int noteLeft = (layout.plot.left + layout.plot.right - noteWidth) / 2;
        const int noteTop = (layout.plot.top + layout.plot.bottom - layout.lineHeight) / 2;
        FillRectangle(dc, {noteLeft - labelGap, noteTop, noteLeft + noteWidth + labelGap, noteTop + layout.lineHeight},
                      chartBackground);
        canvas.WriteText(noteLeft, noteTop, 0, 0, std::wstring(noHandNote), noteColour, &labelFont, 0);
        return;
    }
    // Inside the frame only: the wide pen's round ends would cross it at the first and the last
    // hand.
    const int savedState = ::SaveDC(dc);
    ::IntersectClipRect(dc, layout.plot.left + 1, layout.plot.top + 1, layout.plot.right - 1, layout.plot.bottom - 1);
    // The player's line over the perfect player's, which is wider: both show where they meet.
    DrawScoreLine(dc, layout, startScore, points, true);
    DrawScoreLine(dc, layout, startScore, points, false);
    ::RestoreDC(dc, savedState);
}

} // namespace MyGame
