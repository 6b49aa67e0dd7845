// The game's start-up, measured: what game/WinMain.cpp does (the game window, then its
// message loop), with the counter read at the first line and the reports the driver reads.
#include "BenchSupport.h"
#include "FormMain.h"

#include <mmsystem.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace VantorBench;

// What the game's latest clock reading returned.
SYSTEMTIME lastClockRead{};

// A play run deals the same hands every time, so that the driver learns once at which reveals
// the game plays its win sound and has the outline play it at the same ones.
constexpr std::uint32_t playSeed = 20261212;

// The game's clock, noting each reading, so that a reveal can be timed by the very reading
// that decided it.
void WINAPI NoteLocalTime(LPSYSTEMTIME now)
{
    ::GetLocalTime(now);
    lastClockRead = *now;
}

// The real FormMain, read through its public state and the game's phase globals.
class GameTable : public PhaseTable {
public:
    explicit GameTable(MyGame::FormMain& form) : game(form) {}

    bool PhasePending() const override { return game.playPending; }
    bool PhaseStarted() const override { return MyGame::phaseStarted; }
    void ClickPlay() override { ClickButton(game.playButton->windowHandle); }
    std::int64_t ElapsedAtReveal() const override
    {
        return MyGame::FormMain::ElapsedMilliseconds(MyGame::phaseStart, lastClockRead);
    }

private:
    MyGame::FormMain& game;
};

// The game's win sound, played and reported to the driver.
BOOL WINAPI NoteWinSound(LPCWSTR sound, HMODULE module, DWORD flags)
{
    Report("win_sound");
    return ::PlaySoundW(sound, module, flags);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int)
{
    const double entered = NowMilliseconds();
    const Mode mode = ModeFromArguments(arguments);
    if (mode == Mode::play) {
        MyGame::currentLocalTime = NoteLocalTime;
        MyGame::playSound = NoteWinSound;
        MyGame::SeedGenerator(playSeed);
    }
    if (mode == Mode::count)
        BeginMessageTally();

    auto form = std::make_unique<MyGame::FormMain>(instance, std::string("Vantor Poker ") + MyGame::MakerNotice);
    DispatchUntilPainted();
    const double painted = NowMilliseconds();

    ListenForQuit();
    if (mode == Mode::startup)
        ReportStartup(form->windowHandle, entered, painted);
    else if (mode == Mode::count)
        ReportMessageTally(form->windowHandle);
    else if (mode == Mode::idle)
        Report("ready");

    if (mode == Mode::play) {
        GameTable table(*form);
        PhaseDriver driver(table);
        RunPlayLoop(driver);
    } else {
        VantorUtility::RunMessageLoop(form.get());
    }

    // The driver ends the run, not a player: no exit question.
    if (::IsWindow(form->windowHandle))
        ::DestroyWindow(form->windowHandle);
    form.reset();
    return 0;
}
