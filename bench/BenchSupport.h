// What the three Windows benchmark programs share: their conversation with the driver
// (bench/run_bench.py), the clock, the wait for the first complete paint, the full-repaint
// timing, the peak resident memory, and the driver of play phases. Nothing here knows the
// toolkit or the game, so that the baselines carry neither.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace VantorBench {

// What the driver asks for, as the program's first argument.
enum class Mode {
    // Build the window, report the time to its first complete paint, time full repaints,
    // report the layout, then wait for "quit".
    startup,
    // Build the window, report "ready" once it is painted, then sit idle until "quit".
    idle,
    // Play phases with real clicks, report every reveal and the peak memory, then wait for "quit".
    play,
    // Build the window with every message counted, report the counts of the start-up and of
    // one full repaint, then wait for "quit": where the time of the other modes goes.
    count,
};

Mode ModeFromArguments(const wchar_t* arguments);

// Phases of a play run: 25 hands of a deal and a draw each.
constexpr int playPhases = 50;
// The peak memory is read after this many phases: 20 hands.
constexpr int phasesBeforeMemory = 40;
// Full repaints timed by a start-up run.
constexpr int repaintCount = 100;

// Milliseconds on the performance counter.
double NowMilliseconds();

// Milliseconds from start to now, local times, as the game counts them.
std::int64_t ElapsedMilliseconds(const SYSTEMTIME& start, const SYSTEMTIME& now);

// One line to the driver on standard output, written through at once.
void Report(const std::string& line);
void Report(const std::string& name, double value);

// Starts a thread that reads standard input until "quit" or its end, then posts WM_QUIT to
// the calling thread, whose message loop ends there.
void ListenForQuit();

// Dispatches the calling thread's messages until none of its windows has a paint pending.
void DispatchUntilPainted();
// Dispatches what is queued now, without waiting for more.
void DispatchPending();
// The window and its descendants whose update region is not empty.
int WindowsWithPendingPaint(HWND window);

// Peak resident memory of this process in KiB (under Wine its Linux VmHWM); -1 when unknown.
long PeakResidentKiB();

double Median(std::vector<double> values);

// Everything a start-up run reports once its window is painted: the start-up time, the peak
// memory so far, the windows still waiting for paint (none expected), the median of the full
// repaints and the layout of the children. Ends with "done".
void ReportStartup(HWND window, double entered, double painted);

// Counts every message the calling thread's windows receive, sent or dispatched, from now on.
void BeginMessageTally();
// Reports the counts so far as "count start-up <message> <window kind> <n>", then those of one
// full repaint, then "done".
void ReportMessageTally(HWND window);

// A table that plays phases as the game does: the play click starts one, the 30 ms timer's
// first tick after it takes the start time, and the first tick more than a second later
// turns the cards up.
class PhaseTable {
public:
    virtual ~PhaseTable() = default;
    // A phase was asked for and its cards are not up yet.
    virtual bool PhasePending() const = 0;
    // The current phase has had its first tick; false again after a tick with nothing pending.
    virtual bool PhaseStarted() const = 0;
    virtual void ClickPlay() = 0;
    // Milliseconds from the phase start to the time read by the tick that revealed it.
    virtual std::int64_t ElapsedAtReveal() const = 0;
};

// Plays playPhases phases on a table, clicking as a quick player would: the next click comes
// as soon as a tick has found nothing pending (a click before that tick would find the last
// phase still started).
class PhaseDriver {
public:
    explicit PhaseDriver(PhaseTable& playedTable) : table(playedTable) {}

    // Looks at the table after a dispatched message: records a reveal, or clicks.
    void AfterMessage();
    bool Finished() const { return finished; }

private:
    PhaseTable& table;
    bool inPhase = false;
    bool finished = false;
    int revealed = 0;
    int lostClicks = 0;
};

// A clock for the game (its currentLocalTime) that only moves when told: the one-second pauses
// of a hand are skipped by advancing it past them.
void WINAPI ReadGameClock(LPSYSTEMTIME now);
void AdvanceGameClock(std::int64_t milliseconds);

// A left click in the middle of a button, as the mouse would send it: the button reports
// BN_CLICKED to its parent.
void ClickButton(HWND button);

// The play run's message loop: the game's loop (GetMessageW, TranslateMessage,
// DispatchMessageW until WM_QUIT) with the driver looking at the table after every message.
void RunPlayLoop(PhaseDriver& driver);

} // namespace VantorBench
