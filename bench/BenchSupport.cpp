/*
 * Implements the shared bench helpers: the timing clock, the line protocol on standard output, the
 * listener thread that turns "quit" or the end of input into WM_QUIT, the paint waits, and the
 * start-up and message-tally reports. The tally is file-level state: BeginMessageTally installs
 * two thread hooks that feed messageTally, and ReportMessageTally prints the counts, clears them
 * and removes the hooks, so the begin call must come first. PhaseDriver::AfterMessage runs after
 * each message RunPlayLoop dispatches and steps through click, wait and reveal on a PhaseTable. A
 * separate game clock moves only through AdvanceGameClock.
 */
#include "BenchSupport.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <map>
#include <utility>

namespace VantorBench {

namespace {

// A driver that never clicks through gives up after this many clicks in a row that started nothing.
constexpr int lostClicksAllowed = 10;

// The counter frequency does not change while the system runs, so it is read once, on first use,
// and kept in a static.
double CounterFrequency()
{
    static const double frequency = [] {
        LARGE_INTEGER value{};
        ::QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    return frequency;
}

std::string FormatNumber(double value)
{
    char text[64];
    // Three decimals: 12.3456 becomes "12.346".
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string NarrowClassName(HWND window)
{
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    std::string narrow;
    // Each UTF-16 unit at or above 128 becomes '?', so the report stays ASCII; a name longer than
    // 127 units arrives cut off by GetClassNameW.
    for (const wchar_t* unit = name; *unit; ++unit)
        narrow.push_back(static_cast<char>(*unit < 128 ? *unit : '?'));
    return narrow;
}

// The child's place and size in its parent's client area.
RECT PlaceInParent(HWND child)
{
    RECT place{};
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

BOOL CALLBACK ReportChild(HWND child, LPARAM)
{
    const RECT place = PlaceInParent(child);
    const auto style = static_cast<unsigned long>(::GetWindowLongPtrW(child, GWL_STYLE));
    char line[256];
    // Fields: class, left, top, width, height, 1 when visible, then the style as eight hex digits.
    // EnumChildWindows calls this for every descendant, not only the direct children; returning
    // TRUE keeps it going.
    std::snprintf(line, sizeof line, "window %s %ld %ld %ld %ld %d %08lx", NarrowClassName(child).c_str(),
                  place.left, place.top, place.right - place.left, place.bottom - place.top,
                  ::IsWindowVisible(child) ? 1 : 0, style);
    Report(line);
    return TRUE;
}

BOOL CALLBACK CountPendingPaint(HWND window, LPARAM count)
{
    // With a null rectangle, GetUpdateRect only tells whether the update region is non-empty.
    if (::GetUpdateRect(window, nullptr, FALSE))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

DWORD WINAPI ListenUntilQuit(LPVOID mainThread)
{
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    std::string received;
    char chunk[64];
    DWORD read = 0;
    // Stops on a read failure, at the end of input (zero bytes), or when "quit" appears in
    // everything read so far, so a word split across two chunks is still found.
    while (input && input != INVALID_HANDLE_VALUE && ::ReadFile(input, chunk, sizeof chunk, &read, nullptr) &&
           read > 0) {
        received.append(chunk, read);
        if (received.find("quit") != std::string::npos)
            break;
    }
    // The end of the input counts as "quit": a driver that went away must not leave us running.
    ::PostThreadMessageW(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainThread)), WM_QUIT, 0, 0);
    return 0;
}

std::vector<double> TimeFullRepaints(HWND window, int count)
{
    std::vector<double> samples;
    for (int i = 0; i < count; ++i) {
        // Queued work is dispatched first so it does not fall inside the timed interval;
        // RDW_UPDATENOW makes RedrawWindow paint the window and all its children before returning,
        // so the interval covers the whole repaint.
        DispatchPending();
        const double before = NowMilliseconds();
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        samples.push_back(NowMilliseconds() - before);
    }
    return samples;
}

void ReportLayout(HWND window)
{
    ::EnumChildWindows(window, ReportChild, 0);
}

// What the message tally counts: message name and window kind.
using TallyKey = std::pair<std::string, std::string>;
// Keyed by (message name, window kind); the map's sorted order is the order ReportTally prints in.
std::map<TallyKey, int> messageTally;
// The two hooks behind the tally, removed once it is reported.
HHOOK sentHook = nullptr;
HHOOK retrievedHook = nullptr;

std::string MessageName(UINT message)
{
    static const std::map<UINT, const char*> names = {
        {WM_PAINT, "WM_PAINT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_NCPAINT, "WM_NCPAINT"},
        {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"}, {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"}, {WM_DRAWITEM, "WM_DRAWITEM"},
        {WM_SIZE, "WM_SIZE"}, {WM_MOVE, "WM_MOVE"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_SETFONT, "WM_SETFONT"},
        {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_CREATE, "WM_CREATE"}, {WM_NCCREATE, "WM_NCCREATE"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_TIMER, "WM_TIMER"}, {WM_SETICON, "WM_SETICON"}, {WM_GETICON, "WM_GETICON"}, {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
        {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_COMMAND, "WM_COMMAND"},
        {WM_NOTIFY, "WM_NOTIFY"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"}, {WM_ENABLE, "WM_ENABLE"}, {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_NCHITTEST, "WM_NCHITTEST"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_GETFONT, "WM_GETFONT"},
        {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_DESTROY, "WM_DESTROY"}, {WM_SYNCPAINT, "WM_SYNCPAINT"},
        {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"}, {WM_QUERYUISTATE, "WM_QUERYUISTATE"},
        {WM_CHANGEUISTATE, "WM_CHANGEUISTATE"}, {WM_UPDATEUISTATE, "WM_UPDATEUISTATE"}};
    const auto known = names.find(message);
    if (known != names.end())
        return known->second;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04x", message);
    // Messages missing from the table print in hex, with at least four digits.
    return hex;
}

// A top-level window is the form; the children are grouped by class, one's own classes together.
std::string WindowKind(HWND window)
{
    if (!::GetParent(window))
        return "form";
    std::string kind = NarrowClassName(window);
    // ASCII-only lower-casing, so "Button" and "BUTTON" both count as "button"; any other child
    // class counts as "own".
    std::transform(kind.begin(), kind.end(), kind.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    if (kind == "static" || kind == "button" || kind == "msctls_trackbar32")
        return kind;
    return "own";
}

void NoteMessage(HWND window, UINT message)
{
    // A message with no window is a thread message and is counted under "thread".
    ++messageTally[{MessageName(message), window ? WindowKind(window) : "thread"}];
}

LRESULT CALLBACK TallySent(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        NoteMessage(sent->hwnd, sent->message);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK TallyRetrieved(int code, WPARAM wParam, LPARAM lParam)
{
    // Only removing retrievals are counted, so a message first peeked with PM_NOREMOVE and taken
    // later is counted once.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const auto* retrieved = reinterpret_cast<const MSG*>(lParam);
        NoteMessage(retrieved->hwnd, retrieved->message);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void ReportTally(const char* phase)
{
    for (const auto& [key, count] : messageTally)
        Report(std::string("count ") + phase + " " + key.first + " " + key.second + " " + std::to_string(count));
    // Cleared after each report, so the next phase starts from zero.
    messageTally.clear();
}

} // namespace

Mode ModeFromArguments(const wchar_t* arguments)
{
    const wchar_t* word = arguments ? arguments : L"";
    // Leading spaces are skipped and only a prefix is compared: "  count 3" gives count, and a
    // null or unknown argument gives startup.
    while (*word == L' ')
        ++word;
    if (std::wcsncmp(word, L"idle", 4) == 0)
        return Mode::idle;
    if (std::wcsncmp(word, L"play", 4) == 0)
        return Mode::play;
    if (std::wcsncmp(word, L"count", 5) == 0)
        return Mode::count;
    return Mode::startup;
}

double NowMilliseconds()
{
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    // Counter ticks times 1000 over ticks per second: 30,000 ticks at 10 MHz make 3 ms.
    return static_cast<double>(now.QuadPart) * 1000.0 / CounterFrequency();
}

std::int64_t ElapsedMilliseconds(const SYSTEMTIME& start, const SYSTEMTIME& now)
{
    FILETIME startTime{};
    FILETIME nowTime{};
    // A SYSTEMTIME that fails to convert gives 0 rather than an error.
    if (!::SystemTimeToFileTime(&start, &startTime) || !::SystemTimeToFileTime(&now, &nowTime))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    // 10,000 of these units make a millisecond: 15,000,000 units give 1500, and the division
    // truncates toward zero.
    return (ticks(nowTime) - ticks(startTime)) / 10000; // 100 ns units
}

void Report(const std::string& line)
{
    // Written straight to the handle with no buffering, so the driver sees each line as soon as
    // Report returns.
    const std::string output = line + "\n";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), output.data(), static_cast<DWORD>(output.size()), &written,
                nullptr);
}

void Report(const std::string& name, double value)
{
    Report(name + " " + FormatNumber(value));
}

void ListenForQuit()
{
    // The thread id travels in the pointer argument, and ListenUntilQuit converts it back.
    const auto mainThread = reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(::GetCurrentThreadId()));
    // The handle is closed at once; the thread runs on its own until it posts WM_QUIT.
    if (const HANDLE thread = ::CreateThread(nullptr, 0, ListenUntilQuit, mainThread, 0, nullptr))
        ::CloseHandle(thread);
}

void DispatchPending()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessageW has already taken WM_QUIT out of the queue; posting it again lets the
        // caller's later GetMessageW loop still see it and end.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam)); // for the loop that follows
            return;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void DispatchUntilPainted()
{
    // PeekMessageW hands out WM_PAINT whenever a window has a paint pending and nothing else
    // is queued, so an empty queue means every paint is done; the status asks once more.
    do {
        DispatchPending();
    } while (HIWORD(::GetQueueStatus(QS_PAINT)) & QS_PAINT);
}

int WindowsWithPendingPaint(HWND window)
{
    int count = 0;
    // The window itself is counted first, then every descendant.
    CountPendingPaint(window, reinterpret_cast<LPARAM>(&count));
    ::EnumChildWindows(window, CountPendingPaint, reinterpret_cast<LPARAM>(&count));
    return count;
}

long PeakResidentKiB()
{
    // Wine fills the peak working set from VmHWM in /proc/<pid>/status of this process. The
    // file itself, opened through drive Z:, would be read by the wineserver, which opens files
    // for its clients: /proc/self there is the server.
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // {3, 1, 2} gives 2; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void ReportStartup(HWND window, double entered, double painted)
{
    Report("startup_ms", painted - entered);
    Report("startup_vmhwm_kib", PeakResidentKiB());
    // Counted before the repaints below, which would change the update regions.
    Report("pending_paint", WindowsWithPendingPaint(window));
    Report("repaint_ms", Median(TimeFullRepaints(window, repaintCount)));
    ReportLayout(window);
    Report("done");
}

void BeginMessageTally()
{
    const DWORD thread = ::GetCurrentThreadId();
    sentHook = ::SetWindowsHookExW(WH_CALLWNDPROC, TallySent, nullptr, thread);
    retrievedHook = ::SetWindowsHookExW(WH_GETMESSAGE, TallyRetrieved, nullptr, thread);
}

void ReportMessageTally(HWND window)
{
    ReportTally("start-up");
    // Anything still queued from start-up is handled and its counts are dropped, so the repaint
    // counts cover only the RedrawWindow call.
    DispatchPending();
    messageTally.clear();
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ReportTally("repaint");
    // Both hooks are removed and reset, so a later tally needs BeginMessageTally again.
    for (HHOOK* hook : {&sentHook, &retrievedHook}) {
        if (*hook)
            ::UnhookWindowsHookEx(*hook);
        *hook = nullptr;
    }
    Report("done");
}

void PhaseDriver::AfterMessage()
{
    // During a phase it waits until nothing is pending and then records the reveal. Otherwise it
    // clicks once the table no longer reports a started phase. With 50 phases, memory is read
    // after the 40th reveal and "done" follows the 50th.
    if (finished)
        return;
    if (inPhase) {
        if (table.PhasePending())
            return;
        inPhase = false;
        ++revealed;
        Report("reveal_ms", static_cast<double>(table.ElapsedAtReveal()));
        if (revealed == phasesBeforeMemory)
            Report("vmhwm_kib", PeakResidentKiB());
        if (revealed == playPhases) {
            finished = true;
            Report("done");
        }
        return;
    }
    if (table.PhaseStarted())
        return;
    table.ClickPlay();
    if (table.PhasePending()) {
        inPhase = true;
        lostClicks = 0;
        return;
    }
    // A click that left nothing pending is lost; ten in a row end the run with "done", though the
    // message loop goes on until WM_QUIT.
    Report("click_lost");
    if (++lostClicks == lostClicksAllowed) {
        finished = true;
        Report("done");
    }
}

void RunPlayLoop(PhaseDriver& driver)
{
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        // Once the driver has finished, AfterMessage returns at once; the loop ends only on
        // WM_QUIT or a GetMessageW error.
        driver.AfterMessage();
    }
}

void ClickButton(HWND button)
{
    RECT client{};
    ::GetClientRect(button, &client);
    // The centre of the button in its own client coordinates, e.g. (40, 12) for an 80 x 24 button.
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessageW(button, WM_LBUTTONUP, 0, centre);
}

namespace {

// Starts at a fixed value so every run reads the same times, and moves only through
// AdvanceGameClock.
SYSTEMTIME gameClock{2026, 12, 6, 12, 10, 0, 0, 0};

} // namespace

void WINAPI ReadGameClock(LPSYSTEMTIME now)
{
    *now = gameClock;
}

void AdvanceGameClock(std::int64_t milliseconds)
{
    FILETIME time{};
    ::SystemTimeToFileTime(&gameClock, &time);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    // One millisecond is 10,000 FILETIME units, so advancing 1001 ms adds 10,010,000.
    ticks.QuadPart += static_cast<ULONGLONG>(milliseconds) * 10000;
    time.dwLowDateTime = ticks.LowPart;
    time.dwHighDateTime = ticks.HighPart;
    ::FileTimeToSystemTime(&time, &gameClock);
}

} // namespace VantorBench
