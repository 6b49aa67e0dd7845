// How long the hint and the choice of a pay table take on the real game window: hands are
// dealt with the play button's click and the game's own timer handler, on a clock that skips
// the one-second pauses; the hint is asked for as its menu item asks (a posted command) and
// timed until the holds and the message have been painted. The first hint of the process,
// which builds the strategy's tables, is reported apart from the others. After the hands each
// built-in table is chosen the same way, the game's own last, and timed until its picture and
// its return have been painted.
//
// Output, one figure a line: hint-first-ms, hint-ms-median, hint-ms-p90, hint-ms-max,
// hint-hands, then table-N-ms for each table N; then "done". The first argument, if any, is the
// number of hands (200).
#include "BenchSupport.h"
#include "FormMain.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VantorBench;

// One phase, deal or draw: the play click, the tick that starts the pause, the tick after it
// that turns the cards up, and the tick that finds nothing pending; then every paint.
void PlayPhase(MyGame::FormMain& game)
{
    ClickButton(game.playButton->windowHandle);
    game.OnTimer();
    AdvanceGameClock(1001);
    game.OnTimer();
    game.OnTimer();
    DispatchUntilPainted();
}

// From the command the menu posts to the hint painted, in milliseconds; -1 when no hint came.
double TimeHint(MyGame::FormMain& game)
{
    const double asked = NowMilliseconds();
    ::PostMessageW(game.windowHandle, WM_COMMAND, MAKEWPARAM(game.hintItem->id, 0), 0);
    DispatchUntilPainted();
    const double shown = NowMilliseconds();
    return game.messageCell->GetText().rfind("In media", 0) == 0 ? shown - asked : -1;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int)
{
    const int requested = arguments ? static_cast<int>(std::wcstol(arguments, nullptr, 10)) : 0;
    const int hands = requested > 1 ? requested : 200;
    MyGame::currentLocalTime = ReadGameClock;
    MyGame::SeedGenerator(1); // the same hands on every run

    auto game = std::make_unique<MyGame::FormMain>(instance, std::string("Vantor Poker ") + MyGame::MakerNotice);
    game->timer->Stop(); // the phases are driven here, tick by tick
    DispatchUntilPainted();

    std::vector<double> later;
    double first = 0;
    for (int hand = 0; hand < hands; ++hand) {
        PlayPhase(*game); // the deal
        const double taken = TimeHint(*game);
        if (taken < 0) {
            Report("error no hint after the deal of hand " + std::to_string(hand + 1));
            return 1;
        }
        if (hand == 0)
            first = taken;
        else
            later.push_back(taken);
        PlayPhase(*game); // the draw
    }

    // Every table once, the game's own last: each choice works out the table's return.
    std::vector<std::pair<int, double>> choices;
    for (int index = 1; index <= MyGame::builtInPayTableCount; ++index) {
        const int table = index % MyGame::builtInPayTableCount;
        const double asked = NowMilliseconds();
        ::PostMessageW(game->windowHandle, WM_COMMAND, MAKEWPARAM(game->payTableItems[table]->id, 0), 0);
        DispatchUntilPainted();
        const double shown = NowMilliseconds();
        if (game->chosenPayTable != table || game->messageCell->GetText().rfind("Resa", 0) != 0) {
            Report("error the pay table " + std::to_string(table) + " was not chosen");
            return 1;
        }
        choices.emplace_back(table, shown - asked);
    }

    Report("hint-first-ms", first);
    Report("hint-ms-median", Median(later));
    Report("hint-ms-p90", Percentile(later, 0.9));
    Report("hint-ms-max", *std::max_element(later.begin(), later.end()));
    Report("hint-hands " + std::to_string(hands));
    for (const auto& [table, taken] : choices)
        Report("table-" + std::to_string(table) + "-ms", taken);
    Report("done");

    ::DestroyWindow(game->windowHandle); // no exit question: the benchmark ends the run
    game.reset();
    return 0;
}
