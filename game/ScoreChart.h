// ScoreChart: the training session's chart, the player's score and the perfect player's score
// after every hand from the session's start, drawn by a panel of its own.
#pragma once

#include "Session.h"
#include "VantorUtility.h"

#include <cstdint>
#include <vector>

namespace MyGame {

// The colours of the two lines, and of their marks in the legend.
constexpr COLORREF chartPlayerColour = RGB(0, 70, 200);
constexpr COLORREF chartPerfectColour = RGB(235, 125, 0);

// A white panel with the two scores as lines over the hands played (hands across, points up),
// light grid lines at a few round hand numbers and scores with their labels, and a legend of
// the two lines above them. Both lines start at hand 0 from the session's start score. The
// perfect player's line is drawn wider and below the player's, so that both stay visible
// where they run together. The chart copies the points it is given; the session bounds them
// (chartPointLimit), so a paint costs the same after one hand as after a hundred thousand.
// Each paint is drawn in memory first and copied to the window in one go, so the chart does
// not flicker when it is drawn again after every hand.
class ScoreChart : public VantorUtility::PanelChildren {
public:
    explicit ScoreChart(VantorUtility::GUIElement* container);

    // The scores to draw: the start score at hand 0, then the chart's points, oldest first.
    // A live chart is drawn again.
    void SetScores(std::int64_t sessionStartScore, const std::vector<ChartPoint>& chartPoints);

    // The plot, framed, in the chart's client coordinates: the lines run inside its frame, from
    // hand 0 at the left to the latest hand at the right. Empty without a window.
    RECT PlotArea();

    void HandlePaint() override;

private:
    // The whole chart on a context, every pixel of the client area.
    void Draw(HDC dc, int clientWidth, int clientHeight);

    std::int64_t startScore = 0;
    std::vector<ChartPoint> points;
    VantorUtility::FontSpec labelFont;
};

} // namespace MyGame
