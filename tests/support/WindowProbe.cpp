// Looks at the running game from another process, for the tests that drive the built program:
// whether its window still answers a message within a second, what its score and bet labels
// read, whether it is enabled, where its client area lies on the screen, which window is in
// the foreground and which has the keyboard focus. Prints one line per fact ("responsive=1",
// "score=Punteggio: 100", ...) and exits with 1 when no game window is found.
// With "--move X Y" it first puts the window's top-left corner there, as a player dragging it
// back onto the screen would.
//
// With "--serve" it stays up for a whole test and reads commands on its standard input, one a
// line, answering each with lines of facts and a last line "end":
//   facts          the facts above
//   move X Y       puts the window there, then the facts
//   restore        gives the window its size back when it is an icon, then the facts
//   look           what is up now, nothing waited for: the play button, a box (the exit
//                  question, the about box or another, with its title) and whether it has the
//                  focus, the menus down, whether the window is an icon, where it lies
//   settle [MS]    waits (60000 ms at most by default) until the game has taken all the input
//                  sent to it so far, then says settled=1 and what is up, as "look" does
//   double_click   the double-click time and rectangle (time=, width=, height=)
//   quit           ends the probe, as the end of its input does
//
// Why "settle" waits as it does. X input (xdotool) reaches the game asynchronously: the events
// wait in the game thread's X connection until the thread next runs out of messages, and a
// message sent to the window meanwhile (a WM_NULL round trip) is answered before any input in
// its queue. Measured here, with 30 keys typed before Alt+F4 or a click on Info, under load and
// the heap checks: after one round trip the box was not up yet 7 times in 20, after two round
// trips 5 in 20. So the test ends every action with a press of the right Shift key, which
// nothing in the game answers, and "settle" waits for two things in turn:
//   1. The press has reached the game's input queue. Wine marks a key in its global key state
//      as pressed since last asked (GetAsyncKeyState) when the game thread, reading its X events
//      in order, hands the press to the server; whatever the action sent is queued before it.
//      Alone this is not enough: queued is not handled (2 misses in 20 in the same measurement).
//   2. The game has then painted a spot of its table that the probe invalidated: a thread is
//      handed WM_PAINT only when no sent, posted or input message is left for it, so the keys
//      and clicks have been retrieved and handled, with whatever they posted in turn, and a box
//      they opened is up (its modal loop is the one that painted). No miss in the measurement,
//      nor in thousands of actions each settled twice to compare.
//   WaitForInputIdle, the usual way, did no better (3 misses in 20): Wine signals the idle state
//   when a thread of the game waits for messages and does not take it back when the thread wakes.
// A hand in progress is waited out too: the game turns the new cards up on a timer more than a
// second after the deal or the draw, and an action before or after that moment would do
// different things. Settling until the play button is enabled again, read between two paints,
// makes a run the same however fast the machine is.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

struct Labels {
    std::wstring score;
    std::wstring bet;
};

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    return text;
}

BOOL CALLBACK FindGame(HWND window, LPARAM found)
{
    if (::IsWindowVisible(window) && TextOf(window).rfind(L"Vantor Poker - ", 0) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindLabels(HWND child, LPARAM labels)
{
    auto& found = *reinterpret_cast<Labels*>(labels);
    const std::wstring text = TextOf(child);
    if (text.rfind(L"Punteggio", 0) == 0)
        found.score = text;
    else if (text.rfind(L"Puntata", 0) == 0)
        found.bet = text;
    return TRUE;
}

void Print(const char* name, const std::wstring& value)
{
    std::string bytes;
    for (const wchar_t unit : value)
        bytes.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    std::printf("%s=%s\n", name, bytes.c_str());
}

// The top-level windows the game has up besides its own: its exit question and about box, any
// other box (the window menu's About Wine, say) and its dropped menus.
struct Boxes {
    HWND game = nullptr;
    DWORD process = 0;
    HWND exitQuestion = nullptr;
    HWND aboutBox = nullptr;
    HWND otherBox = nullptr;
    int popupMenus = 0;
    RECT topMenu{}; // the popup menu on top: the one last dropped
};

BOOL CALLBACK FindBoxes(HWND window, LPARAM boxes)
{
    auto& found = *reinterpret_cast<Boxes*>(boxes);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (window == found.game || process != found.process || !::IsWindowVisible(window))
        return TRUE;
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    const std::wstring text = TextOf(window);
    if (std::wcscmp(className, L"#32768") == 0) {
        if (found.popupMenus++ == 0) // windows come top first
            ::GetWindowRect(window, &found.topMenu);
    }
    else if (text == L"Uscita")
        found.exitQuestion = window;
    else if (text == L"Info...")
        found.aboutBox = window;
    else
        found.otherBox = window;
    return TRUE;
}

BOOL CALLBACK FindPlayButton(HWND child, LPARAM button)
{
    const std::wstring text = TextOf(child);
    if (text == L"GIOCA" || text == L"Rilancia") {
        *reinterpret_cast<HWND*>(button) = child;
        return FALSE;
    }
    return TRUE;
}

HWND FindGameWindow()
{
    HWND game = nullptr;
    ::EnumWindows(FindGame, reinterpret_cast<LPARAM>(&game));
    return game;
}

void PrintFacts(HWND game)
{
    DWORD_PTR result = 0;
    const bool answered =
        ::SendMessageTimeoutW(game, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 1000, &result) != 0;
    std::printf("responsive=%d\n", answered ? 1 : 0);
    Labels labels;
    ::EnumChildWindows(game, FindLabels, reinterpret_cast<LPARAM>(&labels));
    Print("score", labels.score);
    Print("bet", labels.bet);
    std::printf("enabled=%d\n", ::IsWindowEnabled(game) ? 1 : 0);
    POINT origin{0, 0};
    ::ClientToScreen(game, &origin);
    std::printf("client=%ld,%ld\n", origin.x, origin.y);
    // The window in the foreground and the top-level window of the one with the keyboard focus.
    GUITHREADINFO input{};
    input.cbSize = sizeof(input);
    const HWND foreground = ::GetForegroundWindow();
    Print("foreground", foreground ? TextOf(foreground) : L"");
    const bool known = foreground && ::GetGUIThreadInfo(::GetWindowThreadProcessId(foreground, nullptr), &input);
    Print("focus", known && input.hwndFocus ? TextOf(::GetAncestor(input.hwndFocus, GA_ROOT)) : L"");
}

// The right Shift key, pressed by the test after each action, as the game's input queue has it.
constexpr int markerKey = VK_RSHIFT;

// A point of the game window's client area that no control covers, where a repaint is the game
// window's own: between the logo and the pay table, or else a corner. None while the window is
// an icon (it has no client area then).
bool FindBareSpot(HWND game, POINT& spot)
{
    RECT client{};
    if (::IsIconic(game) || !::GetClientRect(game, &client))
        return false;
    for (const POINT candidate : {POINT{260, 20}, POINT{3, 3}, POINT{client.right - 3, client.bottom - 3}}) {
        if (::PtInRect(&client, candidate) && ::ChildWindowFromPointEx(game, candidate, CWP_SKIPINVISIBLE) == game) {
            spot = candidate;
            return true;
        }
    }
    return false;
}

class Server {
public:
    int Run()
    {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::istringstream words(line);
            std::string command;
            words >> command;
            if (command == "quit")
                break;
            if (command == "facts" || command == "move" || command == "restore")
                Facts(command, words);
            else if (command == "look")
                Look();
            else if (command == "double_click")
                std::printf("time=%u\nwidth=%d\nheight=%d\n", ::GetDoubleClickTime(),
                            ::GetSystemMetrics(SM_CXDOUBLECLK), ::GetSystemMetrics(SM_CYDOUBLECLK));
            else if (command == "settle")
                Settle(words);
            else if (!command.empty())
                std::printf("error=unknown command %s\n", command.c_str());
            std::printf("end\n");
            std::fflush(stdout);
        }
        if (process)
            ::CloseHandle(process);
        return 0;
    }

private:
    HANDLE process = nullptr;
    DWORD processId = 0;
    DWORD threadId = 0;

    // The game window, and a handle on its process the first time it is found.
    HWND Game()
    {
        const HWND game = FindGameWindow();
        if (game && !process) {
            threadId = ::GetWindowThreadProcessId(game, &processId);
            process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
        }
        return game;
    }

    bool Ended() const
    {
        DWORD code = STILL_ACTIVE;
        return process && ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    }

    void Facts(const std::string& command, std::istringstream& words)
    {
        const HWND game = Game();
        if (!game) {
            std::printf("window=none\n");
            return;
        }
        if (command == "move") {
            int x = 0;
            int y = 0;
            words >> x >> y;
            ::SetWindowPos(game, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (command == "restore")
            ::ShowWindow(game, SW_RESTORE);
        PrintFacts(game);
    }

    void Look()
    {
        const HWND game = Game();
        if (!game) {
            std::printf("window=none\n");
            return;
        }
        Report(game);
    }

    // Invalidates a spot of bare table and waits until the game has painted it: the game thread
    // takes a paint only once it has no input message left in its queue (nor a sent or posted
    // one), so with the marker queued, everything before it has been retrieved and handled.
    bool PaintFence(HWND game, DWORD limit) const
    {
        const DWORD start = ::GetTickCount();
        POINT bare{};
        if (!FindBareSpot(game, bare))
            return false;
        RECT spot{bare.x, bare.y, bare.x + 1, bare.y + 1};
        if (!::RedrawWindow(game, &spot, nullptr, RDW_INVALIDATE))
            return false;
        while (::GetUpdateRect(game, nullptr, FALSE)) {
            if (::GetTickCount() - start >= limit || Ended() || !::IsWindow(game))
                return false;
            ::Sleep(1);
        }
        return true;
    }

    // What is up now: the play button, a box and whether it holds the focus, the menus.
    void Report(HWND game) const
    {
        HWND playButton = nullptr;
        ::EnumChildWindows(game, FindPlayButton, reinterpret_cast<LPARAM>(&playButton));
        Print("play", playButton ? TextOf(playButton) : L"");
        std::printf("play_enabled=%d\n", playButton && ::IsWindowEnabled(playButton) ? 1 : 0);
        Boxes boxes;
        boxes.game = game;
        boxes.process = processId;
        ::EnumWindows(FindBoxes, reinterpret_cast<LPARAM>(&boxes));
        const HWND box = boxes.exitQuestion ? boxes.exitQuestion : boxes.aboutBox ? boxes.aboutBox : boxes.otherBox;
        std::printf("box=%s\n", boxes.exitQuestion ? "exit"
                                 : boxes.aboutBox   ? "about"
                                 : boxes.otherBox   ? "other"
                                                    : "none");
        Print("box_title", box ? TextOf(box) : L"");
        GUITHREADINFO input{};
        input.cbSize = sizeof(input);
        const bool known = ::GetGUIThreadInfo(threadId, &input) != 0;
        // A box is there to be answered when it is the active window and holds the focus.
        const bool boxActive = box && known && input.hwndActive == box &&
                               (input.hwndFocus == box || ::IsChild(box, input.hwndFocus));
        std::printf("box_active=%d\n", boxActive ? 1 : 0);
        std::printf("menu_mode=%d\npopup_menus=%d\nmove_size=%d\n",
                    known && (input.flags & GUI_INMENUMODE) ? 1 : 0, boxes.popupMenus,
                    known && (input.flags & GUI_INMOVESIZE) ? 1 : 0);
        if (boxes.popupMenus)
            std::printf("menu_rect=%ld,%ld,%ld,%ld\n", boxes.topMenu.left, boxes.topMenu.top, boxes.topMenu.right,
                        boxes.topMenu.bottom);
        std::printf("game_active=%d\niconic=%d\n", known && input.hwndActive == game ? 1 : 0,
                    ::IsIconic(game) ? 1 : 0);
        // Keys go to the foreground window: one of the game's, or the game does not get them.
        DWORD foregroundProcess = 0;
        const HWND foreground = ::GetForegroundWindow();
        if (foreground)
            ::GetWindowThreadProcessId(foreground, &foregroundProcess);
        std::printf("in_foreground=%d\n", foreground && foregroundProcess == processId ? 1 : 0);
        POINT origin{0, 0};
        ::ClientToScreen(game, &origin);
        std::printf("client=%ld,%ld\n", origin.x, origin.y);
    }

    void Settle(std::istringstream& words)
    {
        DWORD limit = 60000;
        words >> limit;
        const DWORD start = ::GetTickCount();
        const auto left = [&]() -> DWORD {
            const DWORD spent = ::GetTickCount() - start;
            return spent < limit ? limit - spent : 0;
        };
        HWND game = Game();
        if (!game || !process) {
            std::printf("settled=0\nwindow=none\n");
            return;
        }
        // 1. The marker press has been queued: the global state says "pressed since asked".
        bool marker = false;
        while (!(marker = (::GetAsyncKeyState(markerKey) & 1) != 0) && left() && !Ended())
            ::Sleep(1);
        const DWORD markerTime = ::GetTickCount() - start;
        // 2. The game has handled it all, and no hand is waiting for its cards. The button is
        //    read between two fences: seen enabled, it may have been caught in the middle of the
        //    reveal that enables it, which the next fence sees to its end.
        //    A window made an icon by the action has no table to paint: that is reported as it
        //    is (iconic=1), and the test gives the window its size back before it goes on.
        bool fenced = false;
        bool playEnabled = false;
        bool iconic = false;
        while (marker && !Ended() && left()) {
            game = FindGameWindow();
            if (!game || (iconic = ::IsIconic(game) != FALSE))
                break;
            fenced = PaintFence(game, left());
            if (!fenced || playEnabled)
                break;
            HWND playButton = nullptr;
            ::EnumChildWindows(game, FindPlayButton, reinterpret_cast<LPARAM>(&playButton));
            playEnabled = playButton && ::IsWindowEnabled(playButton);
            if (!playEnabled)
                ::Sleep(5); // the cards come on the game's 30 ms timer
        }
        const bool settled = marker && ((fenced && playEnabled) || iconic);
        std::printf("settled=%d\n", settled ? 1 : 0);
        std::printf("marker=%d\nfenced=%d\n", marker ? 1 : 0, fenced ? 1 : 0);
        std::printf("marker_ms=%lu\nsettle_ms=%lu\n", static_cast<unsigned long>(markerTime),
                    static_cast<unsigned long>(::GetTickCount() - start));
        if (Ended()) {
            DWORD code = 0;
            ::GetExitCodeProcess(process, &code);
            std::printf("ended=%lu\n", static_cast<unsigned long>(code));
            return;
        }
        if (!game) {
            std::printf("window=none\n");
            return;
        }
        Report(game);
    }
};

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount == 2 && std::string(arguments[1]) == "--serve")
        return Server().Run();
    const HWND game = FindGameWindow();
    if (!game) {
        std::printf("window=none\n");
        return 1;
    }
    if (argumentCount == 4 && std::string(arguments[1]) == "--move")
        ::SetWindowPos(game, nullptr, std::atoi(arguments[2]), std::atoi(arguments[3]), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PrintFacts(game);
    return 0;
}
