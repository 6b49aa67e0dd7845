// What the trainer costs on the real game window. Hands are dealt and drawn with the play
// button's click and the game's own timer handler, on a clock that skips the one-second pauses,
// with holds chosen at random by a seeded generator; the first half of the hands is scored by
// the game's own table, the second half by Jacks or Better 9/6, chosen as its menu entry chooses
// it. For every hand this times:
// - the judgement of the draw press alone: the session the game keeps judging the deal and the
//   holds on the table, as the press does before it draws (with the trainer on or off);
// - the whole draw press, from the click until every window is painted again;
// - the tick that turns the drawn cards up, which scores the hand and records it in the
//   session, until painted.
// Then, with every hand in the session, the statistics window is opened as its menu entry opens
// it and timed until painted, closed and opened again a few times, and its chart is redrawn and
// timed. The process's private bytes and the bytes in use on its heaps are read after 20 hands,
// after every hand (the statistics window not made yet), and with the window open. Last, the
// open window is refreshed from the session and timed until painted, and a few more hands are
// played with it open, as it follows each recorded hand.
//
// Output, one figure a line: for each table N (0, 1) judge-N-first-us (the first judgement,
// which builds the table's strategy engine), judge-N-us-median, -p90, -max, judge-N-over-1ms (how
// many of the later judgements took longer than a millisecond), then press-N-ms-...,
// reveal-N-ms-..., hands-N; play-seconds; private-kib- and heap-kib-after-20, -before-open,
// -first-open and -last-open; statistics-open-first-ms, statistics-open-ms-median, -p90, -max;
// chart-repaint-ms-..., refresh-ms-..., reveal-open-ms-...; then "done". The arguments, if any,
// are the number of hands (10000) and of openings of the statistics (10).
#include "BenchSupport.h"
#include "FormMain.h"

#include <psapi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace VantorBench;

constexpr int defaultHands = 10000;
constexpr int defaultOpenings = 10;
// The hands after which the memory is first read, as the play benchmark reads its peak.
constexpr int handsBeforeMemory = 20;
constexpr int chartRepaints = 100;
// Hands played at the end with the statistics window open.
constexpr int handsWithStatisticsOpen = 50;
// Jacks or Better 9/6 in the game's list of tables (its menu's order), the game's own being 0.
constexpr int jacksOrBetter96 = 1;

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void ReportSpread(const std::string& prefix, const std::vector<double>& values)
{
    Report(prefix + "-median", Median(values));
    Report(prefix + "-p90", Percentile(values, 0.9));
    Report(prefix + "-max", *std::max_element(values.begin(), values.end()));
}

// Private bytes of the process (its commit charge), in KiB. Windows gives them as PagefileUsage
// and again as PrivateUsage; Wine 8 fills only the first, from the Linux process's resident
// anonymous memory and swap, the Windows heap among them.
double PrivateKiB()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<double>(counters.PagefileUsage) / 1024.0;
}

// The bytes the program holds on its heaps, in KiB: the blocks in use, by a walk of every heap
// of the process. Unlike the private bytes, this leaves out what Wine's own host side holds and
// the pages a heap keeps after a block is freed, so it shows what the program itself keeps.
double HeapInUseKiB()
{
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    heaps.resize(std::min<std::size_t>(heaps.size(), ::GetProcessHeaps(static_cast<DWORD>(heaps.size()),
                                                                        heaps.data())));
    SIZE_T inUse = 0;
    for (const HANDLE heap : heaps) {
        if (!::HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                inUse += entry.cbData;
        }
        ::HeapUnlock(heap);
    }
    return static_cast<double>(inUse) / 1024.0;
}

struct MemoryReading {
    double privateKiB;
    double heapKiB;
};

MemoryReading ReadMemory()
{
    return {PrivateKiB(), HeapInUseKiB()};
}

void ReportMemory(const std::string& when, const MemoryReading& reading)
{
    Report("private-kib-" + when, reading.privateKiB);
    Report("heap-kib-" + when, reading.heapKiB);
}

// The tick that turns the cards of the phase up, after the pause, until every paint is done; in
// milliseconds. The play click has started the phase; the tick after the reveal, which finds
// nothing pending, ends it.
double RevealPhase(MyGame::FormMain& game)
{
    game.OnTimer(); // the cards face down, the pause begins
    AdvanceGameClock(1001);
    const double pauseOver = NowMilliseconds();
    game.OnTimer();
    DispatchUntilPainted();
    const double shown = NowMilliseconds();
    game.OnTimer();
    return shown - pauseOver;
}

MyGame::Hand CardsOnTable(const MyGame::FormMain& game)
{
    MyGame::Hand cards{};
    for (int k = 0; k < MyGame::tableCards; ++k)
        cards[k] = MyGame::StringToInt(game.cardViews[k]->tag);
    return cards;
}

MyGame::Hold HoldsOnTable(const MyGame::FormMain& game)
{
    MyGame::Hold held{};
    for (int k = 0; k < MyGame::tableCards; ++k)
        held[k] = game.holdCells[k]->tag == "1";
    return held;
}

// Each card held or not by one bit of a draw, as the player's clicks on the hold cells set it.
void ChooseHolds(MyGame::FormMain& game, std::mt19937& holdChooser)
{
    const std::uint32_t bits = holdChooser();
    for (int k = 0; k < MyGame::tableCards; ++k) {
        const bool wanted = (bits >> k) & 1;
        if (wanted != (game.holdCells[k]->tag == "1"))
            game.OnCellClick(game.holdCells[k].get());
    }
    DispatchUntilPainted();
}

struct HandTimes {
    double judgeMicroseconds;
    double pressMilliseconds;
    double revealMilliseconds;
    bool right;
};

HandTimes PlayHand(MyGame::FormMain& game, std::mt19937& holdChooser)
{
    ClickButton(game.playButton->windowHandle); // the deal
    RevealPhase(game);
    ChooseHolds(game, holdChooser);

    HandTimes times{};
    const MyGame::Hand dealt = CardsOnTable(game);
    const MyGame::Hold held = HoldsOnTable(game);
    const double judging = NowMilliseconds();
    times.right = game.session->JudgeHold(dealt, held, game.ChosenPayTable()).right;
    times.judgeMicroseconds = (NowMilliseconds() - judging) * 1000.0;

    const double pressed = NowMilliseconds();
    ClickButton(game.playButton->windowHandle); // the draw, judged again by the game itself
    DispatchUntilPainted();
    times.pressMilliseconds = NowMilliseconds() - pressed;
    times.revealMilliseconds = RevealPhase(game);
    return times;
}

// Posts the command of a menu entry, as a choice in the menu does, and dispatches until painted;
// in milliseconds.
double RunMenuCommand(MyGame::FormMain& game, const VantorUtility::SubMenu& item)
{
    const double asked = NowMilliseconds();
    ::PostMessageW(game.windowHandle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
    DispatchUntilPainted();
    return NowMilliseconds() - asked;
}

// Room for this many samples, taken at once.
std::vector<double> ReservedSamples(int count)
{
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(count));
    return samples;
}

struct TableTimes {
    explicit TableTimes(int hands)
        : judgeMicroseconds(ReservedSamples(hands)), pressMilliseconds(ReservedSamples(hands)),
          revealMilliseconds(ReservedSamples(hands))
    {
    }

    double firstJudgeMicroseconds = -1;
    std::vector<double> judgeMicroseconds;
    std::vector<double> pressMilliseconds;
    std::vector<double> revealMilliseconds;
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int)
{
    wchar_t* rest = arguments;
    const long requestedHands = arguments ? std::wcstol(arguments, &rest, 10) : 0;
    const long requestedOpenings = rest ? std::wcstol(rest, nullptr, 10) : 0;
    const int hands = requestedHands > handsBeforeMemory ? static_cast<int>(requestedHands) : defaultHands;
    const int openings = requestedOpenings > 1 ? static_cast<int>(requestedOpenings) : defaultOpenings;
    MyGame::currentLocalTime = ReadGameClock;
    MyGame::SeedGenerator(1); // the same hands on every run
    std::mt19937 holdChooser(2);

    auto game = std::make_unique<MyGame::FormMain>(instance, std::string("Vantor Poker ") + MyGame::MakerNotice);
    game->timer->Stop(); // the phases are driven here, tick by tick
    DispatchUntilPainted();

    // Every sample has its room before the first memory reading, so that the readings show what
    // the game keeps and not what this benchmark keeps. Each table plays half of the hands.
    std::array<TableTimes, 2> tables{TableTimes(hands / 2 + 1), TableTimes(hands / 2 + 1)};
    std::vector<double> laterOpenings = ReservedSamples(openings);
    std::vector<double> repaints = ReservedSamples(chartRepaints);
    std::vector<double> refreshes = ReservedSamples(handsWithStatisticsOpen);
    std::vector<double> revealsWithStatistics = ReservedSamples(handsWithStatisticsOpen);
    std::int64_t judgedRight = 0;
    MemoryReading after20{};
    const double playBegan = NowMilliseconds();
    for (int hand = 0; hand < hands; ++hand) {
        const int table = hand < hands / 2 ? 0 : jacksOrBetter96;
        if (game->chosenPayTable != table) {
            RunMenuCommand(*game, *game->payTableItems[table]);
            if (game->chosenPayTable != table) {
                Report("error the pay table " + std::to_string(table) + " was not chosen");
                return 1;
            }
        }
        const HandTimes times = PlayHand(*game, holdChooser);
        TableTimes& mine = tables[table];
        if (mine.firstJudgeMicroseconds < 0)
            mine.firstJudgeMicroseconds = times.judgeMicroseconds; // it built the table's engine
        else
            mine.judgeMicroseconds.push_back(times.judgeMicroseconds);
        mine.pressMilliseconds.push_back(times.pressMilliseconds);
        mine.revealMilliseconds.push_back(times.revealMilliseconds);
        judgedRight += times.right ? 1 : 0;
        if (hand + 1 == handsBeforeMemory)
            after20 = ReadMemory();
    }
    const double playSeconds = (NowMilliseconds() - playBegan) / 1000.0;
    const MemoryReading beforeOpening = ReadMemory(); // the session's share, the window not made yet
    // The session judged each hand's first press itself: it must have seen the holds judged here.
    if (game->session->HandsPlayed() != hands || game->session->RightDecisions() != judgedRight) {
        Report("error the session counted " + std::to_string(game->session->HandsPlayed()) + " hands, " +
               std::to_string(game->session->RightDecisions()) + " right, against " + std::to_string(hands) +
               " hands, " + std::to_string(judgedRight) + " right");
        return 1;
    }

    // The statistics: the first opening of the process apart, as the first hint is, since the
    // process makes such a window for the first time; each later one after the window has been
    // closed, as a player closes it.
    double firstOpening = 0;
    MemoryReading firstOpen{};
    for (int opening = 0; opening < openings; ++opening) {
        if (game->statisticsForm && game->statisticsForm->IsOpen()) {
            ::SendMessageW(game->statisticsForm->windowHandle, WM_CLOSE, 0, 0);
            DispatchUntilPainted();
        }
        const double taken = RunMenuCommand(*game, *game->statisticsItem);
        if (!game->statisticsForm || !game->statisticsForm->IsOpen()) {
            Report("error the statistics window did not open");
            return 1;
        }
        if (opening == 0) {
            firstOpening = taken;
            firstOpen = ReadMemory();
        } else {
            laterOpenings.push_back(taken);
        }
    }

    const HWND chartWindow = game->statisticsForm->chart->windowHandle;
    for (int repaint = 0; repaint < chartRepaints; ++repaint) {
        DispatchPending();
        const double before = NowMilliseconds();
        ::RedrawWindow(chartWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        repaints.push_back(NowMilliseconds() - before);
    }
    const MemoryReading lastOpen = ReadMemory();

    // The window's share of a hand scored while it is open: its refresh from the session alone.
    for (int refresh = 0; refresh < handsWithStatisticsOpen; ++refresh) {
        DispatchPending();
        const double before = NowMilliseconds();
        game->statisticsForm->Refresh();
        DispatchUntilPainted();
        refreshes.push_back(NowMilliseconds() - before);
    }
    // Each hand scored with the window open refreshes its figures and its chart.
    for (int hand = 0; hand < handsWithStatisticsOpen; ++hand)
        revealsWithStatistics.push_back(PlayHand(*game, holdChooser).revealMilliseconds);

    for (int table = 0; table < 2; ++table) {
        const TableTimes& mine = tables[table];
        const std::string prefix = std::to_string(table);
        Report("judge-" + prefix + "-first-us", mine.firstJudgeMicroseconds);
        ReportSpread("judge-" + prefix + "-us", mine.judgeMicroseconds);
        // How rare the slow ones are: a busy machine takes the processor away now and then.
        Report("judge-" + prefix + "-over-1ms",
               static_cast<double>(std::count_if(mine.judgeMicroseconds.begin(), mine.judgeMicroseconds.end(),
                                                 [](double taken) { return taken > 1000.0; })));
        ReportSpread("press-" + prefix + "-ms", mine.pressMilliseconds);
        ReportSpread("reveal-" + prefix + "-ms", mine.revealMilliseconds);
        Report("hands-" + prefix, static_cast<double>(mine.pressMilliseconds.size()));
    }
    Report("play-seconds", playSeconds);
    ReportMemory("after-20", after20);
    ReportMemory("before-open", beforeOpening);
    ReportMemory("first-open", firstOpen);
    ReportMemory("last-open", lastOpen);
    Report("statistics-open-first-ms", firstOpening);
    ReportSpread("statistics-open-ms", laterOpenings);
    ReportSpread("chart-repaint-ms", repaints);
    ReportSpread("refresh-ms", refreshes);
    ReportSpread("reveal-open-ms", revealsWithStatistics);
    Report("done");

    ::DestroyWindow(game->windowHandle); // no exit question: the benchmark ends the run
    game.reset();
    return 0;
}
