// The window procedure: characters, Tab navigation, cursors, commands, hot keys, activation,
// mouse tracking and list-style notices, driven by real messages to real windows.
#include "MessagePump.h"
#include "TestElements.h"
#include "WindowProcedure.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <vector>

using namespace VantorUtility;
using VantorTest::CommandButton;
using VantorTest::NativeControl;
using VantorTest::PumpMessages;
using VantorTest::RecordingForm;

namespace {

// Holds Shift down in this thread's keyboard state, as GetKeyState sees it.
void SetShift(bool down)
{
    // Reads the whole thread keyboard state and changes only the Shift byte, whose high bit 0x80
    // means down, so other keys keep their state.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    ::SetKeyboardState(keys);
}

// Reads at most 63 characters plus the terminator; longer text is cut.
std::wstring TextOf(HWND window)
{
    wchar_t buffer[64] = {};
    ::GetWindowTextW(window, buffer, 64);
    return buffer;
}

// A form in the foreground with three edit controls, tab stops one above the other.
struct ThreeTabStops {
    // The edits sit at y 10, 40 and 70, each with WS_TABSTOP. The form is brought to the
    // foreground before they are made, so focus can be set on them.
    RecordingForm form;
    std::vector<std::unique_ptr<NativeControl>> edits;

    ThreeTabStops()
    {
        form.SetSize(300, 200);
        form.Create();
        ::SetForegroundWindow(form.windowHandle);
        for (int i = 0; i < 3; ++i) {
            edits.push_back(std::make_unique<NativeControl>(&form, L"edit", WS_TABSTOP));
            edits.back()->SetPosition(10, 10 + 30 * i);
            edits.back()->SetSize(100, 24);
            edits.back()->Create();
        }
    }
};

} // namespace

TEST(WindowProcedure, CharacterAnsweredFalseNeverReachesTheEditControl)
{
    RecordingForm form;
    form.Create();
    NativeControl edit(&form, L"edit", ES_AUTOHSCROLL);
    edit.Create();
    // The handler answers false only for 'x'. That character is swallowed with result 1 and never
    // reaches the edit, while 'y' goes through.
    edit.onChar = [](GUIElement*, int character) { return character != 'x'; };

    EXPECT_EQ(::SendMessageW(edit.windowHandle, WM_CHAR, 'x', 1), 1);
    EXPECT_EQ(TextOf(edit.windowHandle), L"");
    ::SendMessageW(edit.windowHandle, WM_CHAR, 'y', 1);
    EXPECT_EQ(TextOf(edit.windowHandle), L"y");
}

TEST(WindowProcedure, TabAndShiftTabWalkTheTabStopsOfTheContainer)
{
    ThreeTabStops stops;
    RecordingForm& form = stops.form;
    const auto& edits = stops.edits;
    // A control without WS_TABSTOP, created after the edits, that Tab must pass over.
    NativeControl skipped(&form, L"static"); // no tab stop
    skipped.Create();

    struct Step {
        int from;
        bool shift;
        int to;
    };
    // Forward 0→1→2 then wraps 2→0; with Shift, 0 wraps back to 2 and 2 goes to 1.
    const Step steps[] = {{0, false, 1}, {1, false, 2}, {2, false, 0}, {0, true, 2}, {2, true, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "from " << step.from << (step.shift ? " with shift" : ""));
        ::SetFocus(edits[step.from]->windowHandle);
        ASSERT_EQ(::GetFocus(), edits[step.from]->windowHandle);
        // Shift is held only around the send and released at once, so it cannot leak into the next
        // step or test.
        SetShift(step.shift);
        ::SendMessageW(edits[step.from]->windowHandle, WM_KEYDOWN, VK_TAB, 0);
        SetShift(false);
        EXPECT_EQ(::GetFocus(), edits[step.to]->windowHandle);
    }
}

TEST(WindowProcedure, TabWithTheFocusOnTheFormOrNowhereReachesTheFirstOrLastTabStop)
{
    // With no window focused the active form gets its keys as system keys (WM_SYSKEYDOWN);
    // with the focus on the form itself, as plain ones. Either way Tab enters the controls.
    ThreeTabStops stops;
    RecordingForm& form = stops.form;
    const auto& edits = stops.edits;
    struct Step {
        const char* name;
        HWND focus;
        UINT message;
        bool shift;
        LPARAM flags;
        HWND expected;
    };
    // For Alt+Tab the lParam's high word carries KF_ALTDOWN. The expected focus is null, so the
    // focus stays nowhere.
    const Step steps[] = {
        {"Tab, no focus", nullptr, WM_SYSKEYDOWN, false, 0, edits[0]->windowHandle},
        {"Shift+Tab, no focus", nullptr, WM_SYSKEYDOWN, true, 0, edits[2]->windowHandle},
        {"Tab, the form focused", form.windowHandle, WM_KEYDOWN, false, 0, edits[0]->windowHandle},
        {"Shift+Tab, the form focused", form.windowHandle, WM_KEYDOWN, true, 0, edits[2]->windowHandle},
        {"Alt+Tab belongs to the system", nullptr, WM_SYSKEYDOWN, false, MAKELPARAM(1, KF_ALTDOWN), nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ::SetFocus(step.focus);
        ASSERT_EQ(::GetFocus(), step.focus);
        SetShift(step.shift);
        ::SendMessageW(form.windowHandle, step.message, VK_TAB, step.flags);
        SetShift(false);
        EXPECT_EQ(::GetFocus(), step.expected);
    }
}

TEST(WindowProcedure, HandCursorOnlyOverTheClientArea)
{
    RecordingForm form;
    form.Create();
    NativeControl cell(&form, L"static", SS_NOTIFY);
    cell.Create();
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR wait = ::LoadCursorW(nullptr, IDC_WAIT);

    // Both cursors are on, and the hand takes priority over the wait cursor while it is set.
    cell.SetHandCursor(true);
    cell.SetWaitCursor(true);
    ::SetCursor(nullptr);
    EXPECT_EQ(::SendMessageW(cell.windowHandle, WM_SETCURSOR, reinterpret_cast<WPARAM>(cell.windowHandle),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(::GetCursor(), hand) << "the hand wins over the wait cursor";

    cell.SetHandCursor(false);
    ::SendMessageW(cell.windowHandle, WM_SETCURSOR, reinterpret_cast<WPARAM>(cell.windowHandle),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), wait);

    cell.SetHandCursor(true);
    ::SetCursor(nullptr);
    ::SendMessageW(form.windowHandle, WM_SETCURSOR, reinterpret_cast<WPARAM>(form.windowHandle),
                   MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), hand);
    form.SetHandCursor(true);
    ::SendMessageW(form.windowHandle, WM_SETCURSOR, reinterpret_cast<WPARAM>(form.windowHandle),
                   MAKELPARAM(HTBORDER, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), hand) << "outside the client area the system chooses";
}

TEST(WindowProcedure, ButtonClickRaisesOnCommandOnce)
{
    RecordingForm form;
    form.Create();
    CommandButton button(&form);
    button.SetText("GIOCA");
    button.Create();
    // Static so the capture-free callback can reach them; they are reset before use.
    static int commands;
    static GUIElement* sender;
    commands = 0;
    button.onCommand = [](GUIElement* element) {
        ++commands;
        sender = element;
    };

    ::SendMessageW(button.windowHandle, BM_CLICK, 0, 0);
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(sender, &button);

    // A notice from a control that issues no commands reaches nobody.
    NativeControl plain(&form, L"static");
    plain.Create();
    ::SendMessageW(form.windowHandle, WM_COMMAND, MAKEWPARAM(plain.id, 0), reinterpret_cast<LPARAM>(plain.windowHandle));
    EXPECT_EQ(commands, 1);
}

TEST(WindowProcedure, DestroyingTheMainWindowPostsQuit)
{
    // Drains leftovers first, so the WM_QUIT peeked later can only come from this destruction.
    PumpMessages();
    auto form = std::make_unique<RecordingForm>();
    // Cleared before Create so this form can take the main-window role that the quit depends on.
    mainWindowHandle = nullptr;
    form->Create();
    static int destroyed;
    destroyed = 0;
    form->onDestroy = [](GUIElement*) { return ++destroyed; };
    ::DestroyWindow(form->windowHandle);
    EXPECT_EQ(destroyed, 1);
    MSG message;
    // PM_REMOVE takes the WM_QUIT off the queue so it cannot end a later test's pump. The
    // main-window handle is cleared again below for the same reason.
    EXPECT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    mainWindowHandle = nullptr;
}

namespace {

struct HotKeyLog {
    // Every hot-key handler call, in order, as the form and the key.
    static inline std::vector<std::pair<Form*, UINT>> calls;
    static void Handler(Form* form, UINT, UINT key) { calls.emplace_back(form, key); }
};

} // namespace

TEST(WindowProcedure, HotKeyIdsOutsideTheListCallNoHandler)
{
    RecordingForm form;
    // The hot-key ids follow list order from 1, so id 2 is the second entry, Ctrl+W.
    form.hotKeys.push_back({MOD_CONTROL, 'Q', HotKeyLog::Handler});
    form.hotKeys.push_back({MOD_CONTROL, 'W', HotKeyLog::Handler});
    form.Create();
    ::SetForegroundWindow(form.windowHandle);
    ASSERT_EQ(::GetForegroundWindow(), form.windowHandle);

    HotKeyLog::calls.clear();
    // Id 0, the largest WPARAM, 3 (one past the two entries) and 100 all fall outside the list and
    // must be ignored.
    const WPARAM ids[] = {0, static_cast<WPARAM>(-1), 3, 100};
    for (WPARAM id : ids)
        ::SendMessageW(form.windowHandle, WM_HOTKEY, id, 0);
    EXPECT_TRUE(HotKeyLog::calls.empty());

    ::SendMessageW(form.windowHandle, WM_HOTKEY, 2, 0);
    ASSERT_EQ(HotKeyLog::calls.size(), 1u);
    EXPECT_EQ(HotKeyLog::calls[0].first, &form);
    EXPECT_EQ(HotKeyLog::calls[0].second, static_cast<UINT>('W'));
}

TEST(WindowProcedure, ActivationMovesTheHotKeysToTheForegroundForm)
{
    static std::vector<std::pair<GUIElement*, const char*>> events;
    events.clear();
    auto record = [](RecordingForm& form) {
        form.onActivate = [](GUIElement* element) { events.emplace_back(element, "activate"); return 0; };
        form.onDeactivate = [](GUIElement* element) { events.emplace_back(element, "deactivate"); return 0; };
        // Every form gets the same Ctrl+Alt+F9, so only one can hold it at a time.
        form.hotKeys.push_back({MOD_CONTROL | MOD_ALT, VK_F9, HotKeyLog::Handler});
    };
    RecordingForm a;
    RecordingForm b;
    record(a);
    record(b);
    a.Create();
    b.Create();

    ::SetForegroundWindow(a.windowHandle);
    ASSERT_EQ(::GetForegroundWindow(), a.windowHandle);
    events.clear();
    ::SendMessageW(a.windowHandle, WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_EQ(activeForm, &a);
    ASSERT_EQ(events.size(), 2u) << "the active form itself is deactivated, then activated";
    EXPECT_EQ(events[0], std::make_pair(static_cast<GUIElement*>(&a), "deactivate"));
    EXPECT_EQ(events[1], std::make_pair(static_cast<GUIElement*>(&a), "activate"));
    // The thread-level registration fails because a already holds the combination.
    EXPECT_FALSE(::RegisterHotKey(nullptr, 77, MOD_CONTROL | MOD_ALT, VK_F9)) << "a holds its hot key";

    ::SetForegroundWindow(b.windowHandle);
    ASSERT_EQ(::GetForegroundWindow(), b.windowHandle);
    ::SendMessageW(b.windowHandle, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(activeForm, &b);
    // b could register the same key only because a gave it up first.
    EXPECT_TRUE(::UnregisterHotKey(b.windowHandle, 1));
    EXPECT_FALSE(::UnregisterHotKey(a.windowHandle, 1));

    // A form that is not in the foreground only loses its keys; activeForm stays.
    events.clear();
    ::SendMessageW(a.windowHandle, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(activeForm, &b);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(static_cast<GUIElement*>(&a), "deactivate"));
}

namespace {

// The hover and leave request the system holds for this thread, if any.
TRACKMOUSEEVENT TrackingInForce()
{
    TRACKMOUSEEVENT query{};
    query.cbSize = sizeof(query);
    query.dwFlags = TME_QUERY;
    ::TrackMouseEvent(&query);
    return query;
}

void CancelTracking(HWND window)
{
    TRACKMOUSEEVENT cancel{};
    cancel.cbSize = sizeof(cancel);
    // Cancels both hover and leave tracking for the window, leaving mouseTracking as the toolkit
    // set it.
    cancel.dwFlags = TME_CANCEL | TME_HOVER | TME_LEAVE;
    cancel.hwndTrack = window;
    ::TrackMouseEvent(&cancel);
}

} // namespace

// The request itself is watched: the test cancels it behind the toolkit's back after the first
// move, so a second request would show up as tracking in force again.
TEST(WindowProcedure, OneTrackingRequestPerEntry)
{
    RecordingForm form;
    form.SetSize(300, 200);
    form.Create();
    static int leaves;
    leaves = 0;
    form.onMouseLeave = [](GUIElement*) { return ++leaves; };
    // The system tracks only a window that the pointer is over.
    POINT inside{100, 80};
    ::ClientToScreen(form.windowHandle, &inside);
    ::SetCursorPos(inside.x, inside.y);
    PumpMessages();
    ASSERT_EQ(::WindowFromPoint(inside), form.windowHandle);
    // Both the system request and the toolkit's flag are cleared, so the first move below counts
    // as an entry.
    CancelTracking(form.windowHandle);
    mouseTracking = false;
    const auto move = [&](int x) { ::SendMessageW(form.windowHandle, WM_MOUSEMOVE, 0, MAKELPARAM(x, 80)); };

    move(100);
    TRACKMOUSEEVENT inForce = TrackingInForce();
    EXPECT_EQ(inForce.hwndTrack, form.windowHandle);
    EXPECT_EQ(inForce.dwFlags & (TME_HOVER | TME_LEAVE), static_cast<DWORD>(TME_HOVER | TME_LEAVE));
    EXPECT_TRUE(mouseTracking);

    CancelTracking(form.windowHandle);
    ASSERT_EQ(TrackingInForce().dwFlags & (TME_HOVER | TME_LEAVE), 0u);
    // mouseTracking is still true, so these moves must not ask again even though the request was
    // cancelled.
    move(101);
    move(102);
    EXPECT_EQ(TrackingInForce().dwFlags & (TME_HOVER | TME_LEAVE), 0u) << "no new request within one entry";

    ::SendMessageW(form.windowHandle, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(mouseTracking);
    EXPECT_EQ(leaves, 1);
    move(103);
    inForce = TrackingInForce();
    EXPECT_EQ(inForce.hwndTrack, form.windowHandle) << "the next move after a leave asks again";
    EXPECT_EQ(inForce.dwFlags & (TME_HOVER | TME_LEAVE), static_cast<DWORD>(TME_HOVER | TME_LEAVE));

    // Cancels the request and clears the flag so later tests start untracked.
    CancelTracking(form.windowHandle);
    PumpMessages();
    mouseTracking = false;
}

TEST(WindowProcedure, MouseCoordinatesAreSigned)
{
    RecordingForm form;
    form.Create();
    static int seenX;
    static int seenY;
    form.onMouseDown = [](GUIElement*, HWND, int x, int y) {
        seenX = x;
        seenY = y;
        return 0;
    };
    ::SendMessageW(form.windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 40));
    EXPECT_EQ(seenX, -3);
    EXPECT_EQ(seenY, 40);
}

TEST(WindowProcedure, ListNoticesReachTheSendingElement)
{
    RecordingForm form;
    form.Create();
    struct NoticeControl : NativeControl {
        using NativeControl::NativeControl;
        // Each HandleItemNotify call as its notice kind and values. The string list is checked
        // empty on arrival.
        std::vector<std::pair<int, std::vector<std::int32_t>>> notices;
        void HandleItemNotify(int noticeKind, const std::vector<std::int32_t>& values,
                              const std::vector<std::string>& strings) override
        {
            EXPECT_TRUE(strings.empty());
            notices.emplace_back(noticeKind, values);
        }
    } header(&form, WC_HEADERW);
    header.Create();

    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // Item 2 reports a width of 87, which an item-changed notice passes on after the item index.
    item.cxy = 87;
    NMHEADERW notice{};
    notice.hdr.hwndFrom = header.windowHandle;
    notice.hdr.idFrom = static_cast<UINT_PTR>(header.id);
    notice.iItem = 2;
    notice.pitem = &item;
    // Of the four codes sent in this order, three arrive. The first two arrive as kind 1 with {2,
    // 87} and kind 2 with {2}. One of the two mouse notices arrives as kind 3 with no values.
    const UINT codes[] = {HDN_ITEMCHANGEDW, HDN_ITEMCLICKW, NM_RCLICK, NM_CLICK};
    for (UINT code : codes) {
        notice.hdr.code = code;
        ::SendMessageW(form.windowHandle, WM_NOTIFY, header.id, reinterpret_cast<LPARAM>(&notice));
    }
    ASSERT_EQ(header.notices.size(), 3u) << "other codes are not passed on";
    EXPECT_EQ(header.notices[0], std::make_pair(1, std::vector<std::int32_t>{2, 87}));
    EXPECT_EQ(header.notices[1], std::make_pair(2, std::vector<std::int32_t>{2}));
    EXPECT_EQ(header.notices[2], std::make_pair(3, std::vector<std::int32_t>{}));
}
