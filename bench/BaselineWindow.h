// The window both baselines open, made the way a plain Win32 program makes one: the game's
// caption and frame, a two-entry menu bar, a black 640 x 400 client area and a 30 ms timer
// whose ticks run the game's phase logic. What a baseline puts on it is its BaselineTable.
#pragma once

#include "BenchSupport.h"

#include <cstdint>

namespace VantorBench {

// The contents of a baseline window and the phase its timer runs. The bare baseline uses it
// as it is: no children, and a play click that is only its effect.
class BaselineTable : public PhaseTable {
public:
    // The window's icon: a resource of the program, or 0 for the system's application icon.
    int iconResource = 0;

    // Makes the children, from the window's WM_CREATE (as the game's OnCreate does).
    virtual void Build(HWND) {}
    // Answers a message of the window before the default processing; true when it did.
    virtual bool Answer(HWND, UINT, WPARAM, LPARAM, LRESULT&) { return false; }

    // One tick of the 30 ms timer: the game's phase logic, with the system clock.
    void Tick();

    bool PhasePending() const override { return pending; }
    bool PhaseStarted() const override { return started; }
    void ClickPlay() override { StartPhase(); }
    std::int64_t ElapsedAtReveal() const override { return ElapsedMilliseconds(start, lastRead); }

protected:
    // What the play click does.
    void StartPhase() { pending = true; }
    // What the table shows when a phase's first tick comes and when its cards come up.
    virtual void ShowPhaseStart() {}
    virtual void ShowReveal() {}

private:
    bool pending = false;
    bool started = false;
    SYSTEMTIME start{};
    SYSTEMTIME lastRead{};
};

// A baseline program from its first line on: the window, what the mode asks for, the message
// loop; entered is the counter read at the first line of wWinMain. Returns the exit code.
int RunBaseline(HINSTANCE instance, const wchar_t* arguments, BaselineTable& table, double entered);

} // namespace VantorBench
