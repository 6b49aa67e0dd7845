/*
 * Supplies the GUI tests' shared machinery. It swaps a fake local clock and a sound recorder into
 * the game's hooks, sends real mouse input, and sends direct messages for presses, timer ticks and
 * menu commands. It also reads the table's codes, marks, score and control text. StartGame resets
 * the hooks, seeds the generator, builds the game window, stops its timer and waits until the
 * window is active. TearDown destroys the window without the exit question, drains quit messages
 * and restores the real clock and PlaySoundW. Time passes only when a test calls AdvanceClock, and
 * the hand moves only on Tick.
 */
#include "GameFixture.h"

#include "MessagePump.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>

namespace VantorTest {

using namespace VantorUtility;

// The time the game reads through currentLocalTime; only StartGame and AdvanceClock change it.
SYSTEMTIME testClock{};
// Every sound the game asked for, in order; StartGame clears it.
std::vector<SoundCall> playedSounds;

namespace {

void WINAPI TestLocalTime(LPSYSTEMTIME now)
{
    *now = testClock;
}

BOOL WINAPI RecordSound(LPCWSTR sound, HMODULE module, DWORD flags)
{
    playedSounds.push_back({sound, module, flags});
    // Claims success without playing anything.
    return TRUE;
}

} // namespace

// Goes through FILETIME, whose unit is 100 ns, so carries roll into seconds, minutes and hours.
// For example, 1001 ms from 10:00:00.000 gives 10:00:01.001.
void AdvanceClock(std::int64_t milliseconds)
{
    FILETIME time{};
    ::SystemTimeToFileTime(&testClock, &time);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    // A negative count wraps through the unsigned cast, and the addition then steps the clock
    // back.
    ticks.QuadPart += static_cast<ULONGLONG>(milliseconds * 10000);
    time.dwLowDateTime = ticks.LowPart;
    time.dwHighDateTime = ticks.HighPart;
    ::FileTimeToSystemTime(&time, &testClock);
}

std::vector<std::wstring> ControlLines(HWND control)
{
    const int length = ::GetWindowTextLengthW(control);
    // One extra character holds GetWindowTextW's terminator; the resize then trims it away.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // Splits on CR LF, as an edit control holds lines. A trailing CR LF gives no empty last line,
    // and an empty control gives no lines.
    for (std::size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool HasLine(const std::vector<std::wstring>& lines, const std::wstring& wanted)
{
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

void GameTest::StartGame(std::uint32_t seed)
{
    PumpMessages();
    // Every game starts from the same fixed time, so each test's timing is the same.
    testClock = SYSTEMTIME{2026, 12, 6, 12, 10, 0, 0, 0};
    playedSounds.clear();
    MyGame::currentLocalTime = TestLocalTime;
    MyGame::playSound = RecordSound;
    MyGame::phaseStarted = false;
    MyGame::SeedGenerator(seed);
    mainWindowHandle = nullptr; // this game's window is the one whose end ends the loop
    game = std::make_unique<MyGame::FormMain>(::GetModuleHandleW(nullptr),
                                              std::string("Vantor Poker ") + MyGame::MakerNotice);
    // The test's own ticks drive the hand; the 30 ms timer would add ticks of its own.
    timerRanAtStart = game->timer->running;
    game->timer->Stop();
    ::SetForegroundWindow(game->windowHandle);
    // Activation can lag behind SetForegroundWindow, so pumping goes on for up to five seconds
    // before the assertion judges it.
    const ULONGLONG giveUp = ::GetTickCount64() + 5000;
    while (::GetActiveWindow() != game->windowHandle && ::GetTickCount64() < giveUp) {
        PumpMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    ASSERT_EQ(::GetActiveWindow(), game->windowHandle) << "the game never became the active window";
    PumpMessages();
}

void GameTest::TearDown()
{
    if (game && ::IsWindow(game->windowHandle))
        ::DestroyWindow(game->windowHandle); // no exit question for a test's end
    game.reset();
    // Destroying the main window posts a quit; it is drained so that it cannot end a later test's
    // loop early.
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    mainWindowHandle = nullptr;
    // The real hooks go back for whatever runs next.
    MyGame::currentLocalTime = ::GetLocalTime;
    MyGame::playSound = ::PlaySoundW;
}

// Moves the real cursor and sends real button input, so the click goes through hit-testing like a
// user's. With release false, the button stays down.
void GameTest::ClickAt(HWND window, int x, int y, bool release, DWORD inputTime)
{
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    ::SetCursorPos(point.x, point.y);
    PumpMessages();
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press.mi.time = inputTime;
    ::SendInput(1, &press, sizeof(press));
    // The wait makes sure the press has been dispatched before the release is sent or the caller
    // goes on.
    AwaitLeftButton(true);
    if (release) {
        INPUT up = press;
        up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        ::SendInput(1, &up, sizeof(up));
        AwaitLeftButton(false);
    }
}

void GameTest::AwaitLeftButton(bool down)
{
    // The thread's key state changes when it takes the button message from its queue: once it
    // shows the button as sent, the message has been dispatched.
    const ULONGLONG giveUp = ::GetTickCount64() + 5000;
    // The high bit of GetKeyState is the button's down state.
    while (((::GetKeyState(VK_LBUTTON) & 0x8000) != 0) != down) {
        if (::GetTickCount64() > giveUp) {
            ADD_FAILURE() << "the left button's " << (down ? "press" : "release") << " never reached the thread";
            return;
        }
        PumpMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    PumpMessages();
}

void GameTest::Click(const GUIElement& element, bool release)
{
    RECT client{};
    ::GetClientRect(element.windowHandle, &client);
    ClickAt(element.windowHandle, client.right / 2, client.bottom / 2, release);
}

// Sends the button messages straight to the element, with no cursor, input queue or active-window
// requirement.
void GameTest::Press(const GUIElement& element)
{
    RECT client{};
    ::GetClientRect(element.windowHandle, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::SendMessageW(element.windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessageW(element.windowHandle, WM_LBUTTONUP, 0, centre);
}

// One call is one tick of the game's own timer id, whether or not that timer is running.
void GameTest::Tick()
{
    ::SendMessageW(game->windowHandle, WM_TIMER, static_cast<WPARAM>(game->timer->id), 0);
}

void GameTest::RevealPhase()
{
    Click(*game->playButton);
    Tick(); // the first half: cards face down, the pause starts
    AdvanceClock(1001);
    Tick(); // the reveal
}

void GameTest::PlayPhase()
{
    RevealPhase();
    Tick();
}

std::vector<bool> GameTest::Holds() const
{
    std::vector<bool> holds;
    for (const auto& cell : game->holdCells)
        holds.push_back(cell->tag == "1");
    return holds;
}

void GameTest::Choose(const SubMenu& item)
{
    ::SendMessageW(game->windowHandle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
}

void GameTest::DealStacked(const std::vector<MyGame::CardCode>& dealt, const std::vector<MyGame::CardCode>& draws)
{
    Press(*game->playButton);
    Tick(); // shuffled, face down
    // Dealing takes cards from the end. For example, dealt {a,b,c,d,e} and draws {x,y} give the
    // deck {y,x,e,d,c,b,a}: the five dealt come first, then x, then y.
    MyGame::Deck stacked(draws.rbegin(), draws.rend()); // dealt from the end
    stacked.insert(stacked.end(), dealt.rbegin(), dealt.rend());
    // The deck is replaced after the shuffle tick and before the reveal tick, so the stacked cards
    // are the ones shown.
    game->deck = stacked;
    AdvanceClock(1001);
    Tick();
    ASSERT_TRUE(game->awaitingDraw);
    ASSERT_EQ(TableCodes(), dealt);
}

// holds needs tableCards entries. The first PlayPhase deals, the table's holds are toggled to
// match, and the second PlayPhase plays on from there.
void GameTest::PlayHand(const std::vector<bool>& holds)
{
    PlayPhase();
    for (int k = 0; k < MyGame::tableCards; ++k) {
        if (holds[k] != (game->holdCells[k]->tag == "1"))
            ToggleHold(k);
    }
    PlayPhase();
}

std::vector<MyGame::CardCode> GameTest::TableCodes() const
{
    std::vector<MyGame::CardCode> codes;
    for (const auto& view : game->cardViews)
        codes.push_back(MyGame::StringToInt(view->tag));
    return codes;
}

std::vector<std::string> GameTest::MarkTexts() const
{
    std::vector<std::string> texts;
    for (const auto& cell : game->markCells)
        texts.push_back(cell->GetText());
    return texts;
}

std::int32_t GameTest::Score() const
{
    const std::string text = game->scoreLabel->GetText();
    // With no colon, find returns npos, and npos + 1 wraps to 0, so the whole label is read.
    return MyGame::StringToInt(text.substr(text.find(':') + 1));
}

void GameTest::SetBetWithKeys(int position)
{
    const HWND slider = game->betSlider->windowHandle;
    // Each arrow key moves the trackbar by one. The key-up's lParam sets the previous-state and
    // transition bits, as a real release does.
    const int steps = position - static_cast<int>(::SendMessageW(slider, TBM_GETPOS, 0, 0));
    const WPARAM key = steps > 0 ? VK_RIGHT : VK_LEFT;
    for (int i = 0; i < std::abs(steps); ++i) {
        ::SendMessageW(slider, WM_KEYDOWN, key, 1);
        ::SendMessageW(slider, WM_KEYUP, key, 0xC0000001);
    }
}

} // namespace VantorTest
