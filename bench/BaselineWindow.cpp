/*
 * Builds and runs the baseline window with plain Win32 calls. RunBaseline reads the mode, creates
 * the window with the caller's BaselineTable as its creation parameter, waits for the first
 * complete paint and reports what the mode asks for. It then runs either a plain message loop or
 * the play loop. BaselineProcedure finds the table again through the window's user data and lets
 * its Answer take each message first. Tick holds the phase state: pending from the play click, the
 * start time from the first tick, and the reveal once more than pauseMilliseconds have passed on
 * the local clock.
 */
#include "BaselineWindow.h"

namespace VantorBench {

namespace {

constexpr wchar_t className[] = L"VantorBenchWindow";
// The game's caption, so that the frame draws the same text.
constexpr wchar_t caption[] = L"Vantor Poker - Video poker di Cartalba Giochi";
constexpr DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Where a toolkit form opens.
constexpr int windowLeft = 100;
constexpr int windowTop = 100;
constexpr int clientWidth = 640;
constexpr int clientHeight = 400;
constexpr UINT_PTR tickTimer = 1;
constexpr UINT tickMilliseconds = 30;
// The face-down pause lasts more than this, as in the game.
constexpr std::int64_t pauseMilliseconds = 1000;

enum MenuCommand : UINT { exitCommand = 1, guideCommand, homeCommand };

BaselineTable* TableOf(HWND window)
{
    return reinterpret_cast<BaselineTable*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK BaselineProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The table pointer given to CreateWindowExW is stored at WM_NCCREATE; any message that comes
    // before it finds no table and gets default processing.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    BaselineTable* table = TableOf(window);
    if (!table)
        return ::DefWindowProcW(window, message, wParam, lParam);

    LRESULT answer = 0;
    // A table that answers WM_CREATE, WM_TIMER or WM_DESTROY takes that message over, so the
    // build, the timer start, the tick or the quit message below would not happen.
    if (table->Answer(window, message, wParam, lParam, answer))
        return answer;
    switch (message) {
    case WM_CREATE:
        table->Build(window);
        ::SetTimer(window, tickTimer, tickMilliseconds, nullptr);
        return 0;
    case WM_TIMER:
        table->Tick();
        return 0;
    case WM_DESTROY:
        ::KillTimer(window, tickTimer);
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

HMENU MakeMenuBar()
{
    const HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, exitCommand, L"&Esci");
    const HMENU help = ::CreatePopupMenu();
    ::AppendMenuW(help, MF_STRING, guideCommand, L"&Guida");
    ::AppendMenuW(help, MF_STRING, homeCommand, L"&Home");
    // No case of BaselineProcedure handles WM_COMMAND, so these ids reach code only through a
    // table's Answer.
    const HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&?");
    return bar;
}

bool RegisterWindowClass(HINSTANCE instance, const BaselineTable& table)
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = BaselineProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = table.iconResource ? ::LoadIconW(instance, MAKEINTRESOURCEW(table.iconResource))
                                           : ::LoadIconW(nullptr, IDI_APPLICATION);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = className;
    // A class name registers once per process; a second call fails and CreateBaselineWindow then
    // returns nullptr.
    return ::RegisterClassW(&windowClass) != 0;
}

HWND CreateBaselineWindow(HINSTANCE instance, BaselineTable& table)
{
    if (!RegisterWindowClass(instance, table))
        return nullptr;
    // AdjustWindowRectEx grows the rectangle by the frame, the caption and the menu row (TRUE), so
    // the client area comes out at 640 x 400.
    RECT frame{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, windowStyle, TRUE, 0);
    const HWND window = ::CreateWindowExW(0, className, caption, windowStyle, windowLeft, windowTop,
                                          frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                          MakeMenuBar(), instance, &table);
    if (window) {
        ::ShowWindow(window, SW_SHOW);
        ::UpdateWindow(window);
    }
    return window;
}

void RunMessageLoop()
{
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

} // namespace

void BaselineTable::Tick()
{
    // With nothing pending, started goes back to false, which is what lets PhaseDriver click
    // again.
    if (!pending) {
        started = false;
        return;
    }
    if (!started) {
        ::GetLocalTime(&start);
        started = true;
        ShowPhaseStart();
    }
    ::GetLocalTime(&lastRead);
    const std::int64_t elapsed = ElapsedMilliseconds(start, lastRead);
    // A clock set back makes the difference negative; the phase restarts from this reading instead
    // of waiting.
    if (elapsed < 0) {
        start = lastRead;
        return;
    }
    // Ticks come every 30 ms: a tick at 990 or 1000 ms waits, and the first one past 1000 ms (say
    // 1020) reveals.
    if (elapsed <= pauseMilliseconds)
        return;
    ShowReveal();
    pending = false;
}

int RunBaseline(HINSTANCE instance, const wchar_t* arguments, BaselineTable& table, double entered)
{
    const Mode mode = ModeFromArguments(arguments);
    // The hooks go in before the window exists, so its creation messages are counted too.
    if (mode == Mode::count)
        BeginMessageTally();
    const HWND window = CreateBaselineWindow(instance, table);
    if (!window) {
        Report("no_window");
        return 1;
    }
    DispatchUntilPainted();
    const double painted = NowMilliseconds();

    ListenForQuit();
    if (mode == Mode::startup)
        ReportStartup(window, entered, painted);
    else if (mode == Mode::count)
        ReportMessageTally(window);
    else if (mode == Mode::idle)
        Report("ready");

    if (mode == Mode::play) {
        PhaseDriver driver(table);
        RunPlayLoop(driver);
    } else {
        RunMessageLoop();
    }

    // A quit ends the loop without destroying the window, so it is destroyed here, while the
    // caller's table still exists.
    if (::IsWindow(window))
        ::DestroyWindow(window);
    return 0;
}

} // namespace VantorBench
