// The window procedure's message table, row by row: each message must reach its operation and
// callback with its arguments, and give its result. Then every kind of callback destroys the
// element that raised it, and the procedure must not touch that element again.
#include "Button.h"
#include "Census.h"
#include "Menus.h"
#include "MessagePump.h"
#include "Panels.h"
#include "Slider.h"
#include "TestElements.h"
#include "Timer.h"
#include "WindowProcedure.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace VantorUtility;
using VantorTest::NativeControl;
using VantorTest::PumpMessages;
using VantorTest::RecordingForm;

namespace {

// Shared log of callbacks. The table clears it before every row and compares the whole sequence
// afterwards.
std::vector<std::string> events;

void Log(const std::string& event)
{
    events.push_back(event);
}

// The leading space lets a coordinate pair be appended straight after a callback name, as in
// "probe onMouseMove 3,-4".
std::string Point(int x, int y)
{
    return " " + std::to_string(x) + "," + std::to_string(y);
}

// Installs a logging callback for every one of the element's 22 message callbacks (onCreate is
// raised by the creation, so it is left to the caller). Callback names carry the element's kind.
void LogAllCallbacks(GUIElement& element)
{
    element.onMouseUp = [](GUIElement* e, HWND, int x, int y) { Log(e->kind + " onMouseUp" + Point(x, y)); return 0; };
    element.onMouseDown = [](GUIElement* e, HWND, int x, int y) { Log(e->kind + " onMouseDown" + Point(x, y)); return 0; };
    element.onDoubleClick = [](GUIElement* e, HWND, int x, int y) { Log(e->kind + " onDoubleClick" + Point(x, y)); return 0; };
    element.onRightMouseUp = [](GUIElement* e, HWND, int x, int y) { Log(e->kind + " onRightMouseUp" + Point(x, y)); return 0; };
    element.onRightMouseDown = [](GUIElement* e, HWND, int x, int y) { Log(e->kind + " onRightMouseDown" + Point(x, y)); return 0; };
    element.onRightDoubleClick = [](GUIElement* e, HWND, int x, int y) { Log(e->kind + " onRightDoubleClick" + Point(x, y)); return 0; };
    element.onKeyUp = [](GUIElement* e, int key) { Log(e->kind + " onKeyUp " + std::to_string(key)); return 0; };
    element.onKeyDown = [](GUIElement* e, int key) { Log(e->kind + " onKeyDown " + std::to_string(key)); return 0; };
    // Returns false only for 'x'. The WM_CHAR row expects that answer to swallow the character and
    // make the procedure return 1.
    element.onChar = [](GUIElement* e, int character) {
        Log(e->kind + " onChar " + std::to_string(character));
        return character != 'x';
    };
    element.onMove = [](GUIElement* e) { Log(e->kind + " onMove"); return 0; };
    element.onResize = [](GUIElement* e) { Log(e->kind + " onResize"); return 0; };
    element.onPaint = [](GUIElement* e) { Log(e->kind + " onPaint"); };
    // Answering false refuses the close. The WM_CLOSE row then expects a result of 1, and the
    // probe window must still exist at the end.
    element.onClose = [](GUIElement* e) { Log(e->kind + " onClose"); return false; };
    element.onDestroy = [](GUIElement* e) { Log(e->kind + " onDestroy"); return 0; };
    element.onGotFocus = [](GUIElement* e) { Log(e->kind + " onGotFocus"); return 0; };
    element.onLostFocus = [](GUIElement* e) { Log(e->kind + " onLostFocus"); };
    element.onActivate = [](GUIElement* e) { Log(e->kind + " onActivate"); return 0; };
    element.onDeactivate = [](GUIElement* e) { Log(e->kind + " onDeactivate"); return 0; };
    element.onValueChanged = [](GUIElement* e) { Log(e->kind + " onValueChanged"); return 0; };
    element.onMouseMove = [](GUIElement* e, int x, int y) { Log(e->kind + " onMouseMove" + Point(x, y)); return 0; };
    element.onMouseHover = [](GUIElement* e) { Log(e->kind + " onMouseHover"); return 0; };
    element.onMouseLeave = [](GUIElement* e) { Log(e->kind + " onMouseLeave"); return 0; };
}

// A static control whose only own operations log themselves.
class Probe : public NativeControl {
public:
    // The kind "probe" prefixes every log entry this control makes. SS_NOTIFY lets the static
    // receive mouse messages.
    explicit Probe(GUIElement* container) : NativeControl(container, L"static", SS_NOTIFY)
    {
        kind = "probe";
    }
    void HandleShow() override { Log("probe HandleShow"); }
    void HandleItemNotify(int noticeKind, const std::vector<std::int32_t>& values,
                          const std::vector<std::string>&) override
    {
        // Logs the notice kind and only the count of values. The right-click row expects kind 3
        // with no values.
        Log("probe notice " + std::to_string(noticeKind) + " values " + std::to_string(values.size()));
    }
};

// A form that answers colour requests with a brush of its own and logs them.
class ProbeForm : public RecordingForm {
public:
    // The brush exists for the whole life of the form, so every colour row can compare its result
    // with the same handle.
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    ~ProbeForm() override
    {
        // The window is destroyed before the brush is deleted, so no colour message can return a
        // brush that is already gone.
        DestroyOwnWindow();
        ::DeleteObject(brush);
    }
    HBRUSH HandleControlColor(HDC) override
    {
        Log("form HandleControlColor");
        return brush;
    }
};

// Everything the table needs, live.
struct Table {
    // The form is declared first, so it is built before the menu members that point to it and is
    // destroyed after all the other members.
    ProbeForm form;
    std::unique_ptr<Probe> probe;
    std::unique_ptr<Button> button;
    std::unique_ptr<Timer> timer;
    std::unique_ptr<Slider> slider;
    std::unique_ptr<PanelChildren> panel;
    // The bar, the menu and the entry are built in declaration order. Each one takes the member
    // above it as its container.
    MenuBar bar{&form};
    Menu menu{&bar, "&File"};
    SubMenu entry{&menu, "&Esci"};

    Table()
    {
        form.SetSize(500, 300);
        form.Create();
        // These callbacks are set after Create, so the form's own creation logs nothing. The
        // WM_CREATE row raises onCreate again on purpose.
        form.onCreate = [](GUIElement* e, HWND) { Log(e->kind + " onCreate"); };
        form.onActivate = [](GUIElement* e) { Log(e->kind + " onActivate"); return 0; };
        form.onDeactivate = [](GUIElement* e) { Log(e->kind + " onDeactivate"); return 0; };
        bar.Create();
        entry.onCommand = [](GUIElement* e) { Log(e->kind + " onCommand"); };
        probe = std::make_unique<Probe>(&form);
        probe->SetSize(60, 20);
        probe->Create();
        LogAllCallbacks(*probe);
        probe->onCreate = [](GUIElement* e, HWND) { Log(e->kind + " onCreate"); };
        button = std::make_unique<Button>(&form, "GIOCA");
        // Owner drawing makes WM_DRAWITEM for this button's id a message the form must answer.
        button->ownerDraw = true;
        button->SetPosition(100, 0);
        button->onCommand = [](GUIElement* e) { Log(e->kind + " onCommand"); };
        button->Create();
        timer = std::make_unique<Timer>(&form);
        timer->onTick = [](GUIElement* e) { Log(e->kind + " onTick"); };
        timer->Create();
        slider = std::make_unique<Slider>(&form);
        slider->SetPosition(30, 150);
        slider->onPositionChange = [](GUIElement* e, int position) {
            Log(e->kind + " onPositionChange " + std::to_string(position));
        };
        slider->onValueChanged = [](GUIElement* e) { Log(e->kind + " onValueChanged"); return 0; };
        slider->Create();
        panel = std::make_unique<PanelChildren>(&form);
        // The panel needs a vertical bar so that the scroll and wheel rows have a position to
        // move.
        panel->vScrollBar = true;
        panel->SetPosition(300, 0);
        panel->onVScroll = [](GUIElement* e, int delta) { Log(e->kind + " onVScroll " + std::to_string(delta)); };
        panel->Create();
        ::SetForegroundWindow(form.windowHandle);
        // The activation row and the focus rows rely on the form being the foreground window.
        EXPECT_TRUE(VantorTest::PumpUntil([&] { return ::GetForegroundWindow() == form.windowHandle; }));
    }
};

LRESULT Send(const GUIElement& element, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    // Sends synchronously, so every callback has already run and logged when the call returns.
    return ::SendMessageW(element.windowHandle, message, wParam, lParam);
}

LPARAM Handle(const GUIElement& element)
{
    // Child notifications such as WM_COMMAND, WM_HSCROLL and WM_CTLCOLOR* name the control by its
    // window handle in lParam.
    return reinterpret_cast<LPARAM>(element.windowHandle);
}

} // namespace

TEST(Dispatch, EveryMessageReachesItsOperationAndCallback)
{
    Table t;
    // -4 goes into the high word as a 16-bit value. The expected "3,-4" requires the procedure to
    // read both coordinates as signed.
    const LPARAM at = MAKELPARAM(3, -4);
    struct Row {
        const char* message;
        std::function<LRESULT()> send;
        std::vector<std::string> expected;
        LRESULT result;
        bool checkResult;
    };
    // Builds a row whose result is not checked. rowWithResult also compares the value the
    // procedure returns.
    const auto row = [](const char* message, std::function<LRESULT()> send, std::vector<std::string> expected) {
        return Row{message, std::move(send), std::move(expected), 0, false};
    };
    const auto rowWithResult = [](const char* message, std::function<LRESULT()> send,
                                  std::vector<std::string> expected, LRESULT result) {
        return Row{message, std::move(send), std::move(expected), result, true};
    };
    // The button's DC fills the DRAWITEMSTRUCT. It is released only after the whole table has run.
    HDC buttonDc = ::GetDC(t.button->windowHandle);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(t.button->id);
    item.hwndItem = t.button->windowHandle;
    item.hDC = buttonDc;
    item.rcItem = {0, 0, 80, 30};
    // A copy that differs only in its item type. The form must answer FALSE for it, where it
    // answers TRUE for the button.
    DRAWITEMSTRUCT staticItem = item;
    staticItem.CtlType = ODT_STATIC;
    // A right-click notice from the probe, named by its handle and id. The form must pass it on to
    // the probe as notice kind 3.
    NMHDR rightClick{t.probe->windowHandle, static_cast<UINT_PTR>(t.probe->id), static_cast<UINT>(NM_RCLICK)};
    // The form's first hot key, Ctrl+K. WM_HOTKEY with id 1 must reach it, and id 2, which lies
    // past the end of the list, must reach nothing.
    t.form.hotKeys.push_back({MOD_CONTROL, 'K', [](Form* form, UINT, UINT key) {
                                  Log(form->kind + " hot key " + std::to_string(key));
                              }});

    const Row rows[] = {
        row("WM_CREATE to a form", [&] { t.form.createNotified = false; return Send(t.form, WM_CREATE); },
            {"form onCreate"}),
        row("WM_CREATE to a control", [&] { return Send(*t.probe, WM_CREATE); }, {}),
        row("WM_MOVE", [&] { return Send(*t.probe, WM_MOVE); }, {"probe onMove"}),
        row("WM_SIZE", [&] { return Send(*t.probe, WM_SIZE); }, {"probe onResize"}),
        row("WM_ACTIVATE of the active foreground form",
            [&] {
                // With the form already recorded as the active form, activating it must log
                // onDeactivate before onActivate.
                activeForm = &t.form;
                return Send(t.form, WM_ACTIVATE, WA_ACTIVE);
            },
            {"form onDeactivate", "form onActivate"}),
        row("WM_SETFOCUS", [&] { return Send(*t.probe, WM_SETFOCUS); }, {"probe onGotFocus"}),
        row("WM_KILLFOCUS, text unchanged", [&] { return Send(*t.probe, WM_KILLFOCUS); }, {"probe onLostFocus"}),
        row("WM_PAINT", [&] { return Send(*t.probe, WM_PAINT); },
            {"probe onPaint", "form HandleControlColor"}), // the static then paints itself
        rowWithResult("WM_CLOSE answered no", [&] { return Send(*t.probe, WM_CLOSE); }, {"probe onClose"}, 1),
        row("WM_SHOWWINDOW", [&] { return Send(*t.probe, WM_SHOWWINDOW, TRUE); }, {"probe HandleShow"}),
        rowWithResult("WM_SETCURSOR over the client area",
                      [&] {
                          t.probe->SetHandCursor(true);
                          return Send(*t.probe, WM_SETCURSOR, Handle(*t.probe), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
                      },
                      {}, TRUE),
        rowWithResult("WM_DRAWITEM of a button",
                      [&] { return Send(t.form, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item)); },
                      {}, TRUE),
        rowWithResult("WM_DRAWITEM of another item type",
                      [&] { return Send(t.form, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&staticItem)); },
                      {}, FALSE),
        row("WM_NOTIFY right click", [&] { return Send(t.form, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&rightClick)); },
            {"probe notice 3 values 0"}),
        row("WM_KEYDOWN", [&] { return Send(*t.probe, WM_KEYDOWN, 'A'); }, {"probe onKeyDown 65"}),
        row("WM_KEYUP", [&] { return Send(*t.probe, WM_KEYUP, 'A'); }, {"probe onKeyUp 65"}),
        rowWithResult("WM_CHAR swallowed", [&] { return Send(*t.probe, WM_CHAR, 'x'); }, {"probe onChar 120"}, 1),
        row("WM_COMMAND from a button",
            [&] { return Send(t.form, WM_COMMAND, MAKEWPARAM(t.button->id, BN_CLICKED), Handle(*t.button)); },
            {"button onCommand"}),
        row("WM_COMMAND of a menu entry", [&] { return Send(t.form, WM_COMMAND, MAKEWPARAM(t.entry.id, 0)); },
            {"submenu onCommand"}),
        row("WM_COMMAND of an accelerator", [&] { return Send(t.form, WM_COMMAND, MAKEWPARAM(t.entry.id, 1)); }, {}),
        row("WM_TIMER", [&] { return Send(t.form, WM_TIMER, static_cast<WPARAM>(t.timer->id)); },
            {"timer onTick"}),
        row("WM_TIMER of an unknown id", [&] { return Send(t.form, WM_TIMER, 99999); }, {}),
        row("WM_HSCROLL ending a slider move",
            [&] { return Send(t.form, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), Handle(*t.slider)); },
            {"slider onPositionChange 1", "slider onValueChanged"}),
        row("WM_HSCROLL of a slider step",
            [&] { return Send(t.form, WM_HSCROLL, MAKEWPARAM(TB_LINEDOWN, 0), Handle(*t.slider)); }, {}),
        rowWithResult("WM_VSCROLL to a panel",
                      [&] {
                          ::SetScrollPos(t.panel->windowHandle, SB_VERT, 50, FALSE);
                          return Send(*t.panel, WM_VSCROLL, SB_LINEDOWN);
                      },
                      {"panel onVScroll -1"}, 0),
        rowWithResult("WM_CTLCOLOREDIT", [&] { return Send(t.form, WM_CTLCOLOREDIT, 0, Handle(*t.probe)); },
                      {"form HandleControlColor"}, reinterpret_cast<LRESULT>(t.form.brush)),
        rowWithResult("WM_CTLCOLORBTN", [&] { return Send(t.form, WM_CTLCOLORBTN, 0, Handle(*t.button)); },
                      {"form HandleControlColor"}, reinterpret_cast<LRESULT>(t.form.brush)),
        rowWithResult("WM_CTLCOLORSTATIC", [&] { return Send(t.form, WM_CTLCOLORSTATIC, 0, Handle(*t.probe)); },
                      {"form HandleControlColor"}, reinterpret_cast<LRESULT>(t.form.brush)),
        row("WM_MOUSEMOVE", [&] { return Send(*t.probe, WM_MOUSEMOVE, 0, at); }, {"probe onMouseMove 3,-4"}),
        row("WM_LBUTTONDOWN", [&] { return Send(*t.probe, WM_LBUTTONDOWN, 0, at); }, {"probe onMouseDown 3,-4"}),
        row("WM_LBUTTONUP", [&] { return Send(*t.probe, WM_LBUTTONUP, 0, at); }, {"probe onMouseUp 3,-4"}),
        row("WM_LBUTTONDBLCLK", [&] { return Send(*t.probe, WM_LBUTTONDBLCLK, 0, at); },
            {"probe onDoubleClick 3,-4"}),
        row("WM_RBUTTONDOWN", [&] { return Send(*t.probe, WM_RBUTTONDOWN, 0, at); },
            {"probe onRightMouseDown 3,-4"}),
        row("WM_RBUTTONUP", [&] { return Send(*t.probe, WM_RBUTTONUP, 0, at); }, {"probe onRightMouseUp 3,-4"}),
        row("WM_RBUTTONDBLCLK", [&] { return Send(*t.probe, WM_RBUTTONDBLCLK, 0, at); },
            {"probe onRightDoubleClick 3,-4"}),
        rowWithResult("WM_MOUSEWHEEL over a panel",
                      [&] {
                          ::SetScrollPos(t.panel->windowHandle, SB_VERT, 50, FALSE);
                          return Send(*t.panel, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA));
                      },
                      {"panel onVScroll 10"}, 0),
        row("WM_MOUSEHOVER", [&] { return Send(*t.probe, WM_MOUSEHOVER); }, {"probe onMouseHover"}),
        row("WM_MOUSELEAVE", [&] { return Send(*t.probe, WM_MOUSELEAVE); }, {"probe onMouseLeave"}),
        row("WM_HOTKEY", [&] { return Send(t.form, WM_HOTKEY, 1); }, {"form hot key 75"}),
        row("WM_HOTKEY of an id past the list", [&] { return Send(t.form, WM_HOTKEY, 2); }, {}),
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.message);
        // Clearing the log before each send leaves only the current row's events to compare.
        events.clear();
        const LRESULT result = r.send();
        EXPECT_EQ(events, r.expected);
        if (r.checkResult) {
            EXPECT_EQ(result, r.result);
        }
    }
    ::ReleaseDC(t.button->windowHandle, buttonDc);
    // Checked after the loop: the refused close must not have destroyed the probe.
    EXPECT_TRUE(::IsWindow(t.probe->windowHandle)) << "the close was answered no";
    EXPECT_EQ(activeForm, &t.form);
}

TEST(Dispatch, DestroyingAWindowThatIsNotTheMainOnePostsNoQuit)
{
    // Drains messages left over from earlier tests before the WM_QUIT checks.
    PumpMessages();
    RecordingForm main;
    // Cleared before main is created. The test then expects main's destruction, and not the other
    // form's, to post WM_QUIT.
    mainWindowHandle = nullptr;
    main.Create();
    auto other = std::make_unique<RecordingForm>();
    other->Create();
    // The counter is static so a captureless callback can reach it. It is reset because a static
    // keeps its value across runs.
    static int destroyed;
    destroyed = 0;
    other->onDestroy = [](GUIElement*) { return ++destroyed; };
    ::DestroyWindow(other->windowHandle);
    EXPECT_EQ(destroyed, 1);
    MSG quit;
    EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    ::DestroyWindow(main.windowHandle);
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the main window's does";
    // Cleared again so that later tests do not see the handle of a window that is gone.
    mainWindowHandle = nullptr;
}

namespace {

// An element whose memory is spoilt the moment it is freed, so that any later use of it
// crashes instead of passing by chance.
template <typename Base>
class Poisoned : public Base {
public:
    using Base::Base;
    // The sized class delete receives the object's full size, so the entire object is overwritten
    // with a fixed byte before its memory is released.
    static void operator delete(void* memory, std::size_t size)
    {
        std::memset(memory, 0xDD, size);
        ::operator delete(memory);
    }
};

using DoomedProbe = Poisoned<NativeControl>;
using DoomedPanel = Poisoned<PanelChildren>;
using DoomedCell = Poisoned<CellControl>;
using DoomedSlider = Poisoned<Slider>;
using DoomedForm = Poisoned<RecordingForm>;

// The element the running case frees from inside one of its callbacks.
GUIElement* doomed = nullptr;
// Kept apart from the element so the window can still be queried and destroyed after the element
// is freed.
HWND doomedWindow = nullptr;

void Free(GUIElement* element)
{
    // Frees only the element the current case has marked. Setting doomed to null is how the test
    // sees that the callback ran.
    if (element == doomed) {
        delete element;
        doomed = nullptr;
    }
}

// Adapters matching each callback signature, so one freeing routine serves the mouse, key, notice
// and plain callbacks.
int FreeInMouse(GUIElement* element, HWND, int, int)
{
    Free(element);
    return 0;
}

int FreeInKey(GUIElement* element, int)
{
    Free(element);
    return 0;
}

int FreeInNotice(GUIElement* element)
{
    Free(element);
    return 0;
}

void FreeInPlain(GUIElement* element)
{
    Free(element);
}

// One row for each callback: how to install it, and the message that raises it.
struct LiveControlCase {
    const char* callback;
    void (*install)(GUIElement&);
    UINT message;
    WPARAM wParam;
};

} // namespace

TEST(Dispatch, ACallbackMayDestroyTheControlThatRaisedIt)
{
    RecordingForm form;
    form.SetSize(300, 200);
    form.Create();
    const LiveControlCase cases[] = {
        {"onMouseUp", [](GUIElement& e) { e.onMouseUp = FreeInMouse; }, WM_LBUTTONUP, 0},
        {"onMouseDown", [](GUIElement& e) { e.onMouseDown = FreeInMouse; }, WM_LBUTTONDOWN, 0},
        {"onDoubleClick", [](GUIElement& e) { e.onDoubleClick = FreeInMouse; }, WM_LBUTTONDBLCLK, 0},
        {"onRightMouseUp", [](GUIElement& e) { e.onRightMouseUp = FreeInMouse; }, WM_RBUTTONUP, 0},
        {"onRightMouseDown", [](GUIElement& e) { e.onRightMouseDown = FreeInMouse; }, WM_RBUTTONDOWN, 0},
        {"onRightDoubleClick", [](GUIElement& e) { e.onRightDoubleClick = FreeInMouse; }, WM_RBUTTONDBLCLK, 0},
        {"onKeyUp", [](GUIElement& e) { e.onKeyUp = FreeInKey; }, WM_KEYUP, 'A'},
        {"onKeyDown", [](GUIElement& e) { e.onKeyDown = FreeInKey; }, WM_KEYDOWN, 'A'},
        {"onChar", [](GUIElement& e) { e.onChar = [](GUIElement* el, int) { Free(el); return true; }; }, WM_CHAR, 'a'},
        {"onMove", [](GUIElement& e) { e.onMove = FreeInNotice; }, WM_MOVE, 0},
        {"onResize", [](GUIElement& e) { e.onResize = FreeInNotice; }, WM_SIZE, 0},
        {"onPaint", [](GUIElement& e) { e.onPaint = FreeInPlain; }, WM_PAINT, 0},
        {"onClose", [](GUIElement& e) { e.onClose = [](GUIElement* el) { Free(el); return false; }; }, WM_CLOSE, 0},
        {"onGotFocus", [](GUIElement& e) { e.onGotFocus = FreeInNotice; }, WM_SETFOCUS, 0},
        {"onLostFocus", [](GUIElement& e) { e.onLostFocus = FreeInPlain; }, WM_KILLFOCUS, 0},
        {"onValueChanged",
         [](GUIElement& e) {
             // The focus text differs from the control's text "after", so WM_KILLFOCUS sees a
             // change and raises onValueChanged.
             e.focusText = L"before";
             e.onValueChanged = FreeInNotice;
         },
         WM_KILLFOCUS, 0},
        {"onMouseMove", [](GUIElement& e) { e.onMouseMove = [](GUIElement* el, int, int) { Free(el); return 0; }; },
         WM_MOUSEMOVE, 0},
        {"onMouseHover", [](GUIElement& e) { e.onMouseHover = FreeInNotice; }, WM_MOUSEHOVER, 0},
        {"onMouseLeave", [](GUIElement& e) { e.onMouseLeave = FreeInNotice; }, WM_MOUSELEAVE, 0},
        {"onDestroy", [](GUIElement& e) { e.onDestroy = FreeInNotice; }, WM_DESTROY, 0},
    };
    for (const LiveControlCase& c : cases) {
        SCOPED_TRACE(c.callback);
        // Reset for each case, so the final check sees only tracking that this case asked for.
        mouseTracking = false;
        // Made with new because the callback deletes it. Poisoning makes any later use of the
        // element crash at once.
        auto* probe = new DoomedProbe(&form, L"static", SS_NOTIFY);
        probe->SetText("after");
        probe->Create();
        c.install(*probe);
        doomed = probe;
        doomedWindow = probe->windowHandle;
        // Read before sending, since the element can no longer be read once the callback has freed
        // it.
        const auto previousProc = probe->previousWindowProc;
        // WM_DESTROY must come from DestroyWindow itself, not from a bare sent message.
        if (c.message == WM_DESTROY)
            ::DestroyWindow(doomedWindow);
        else
            ::SendMessageW(doomedWindow, c.message, c.wParam, MAKELPARAM(2, 2));
        EXPECT_EQ(doomed, nullptr) << "the callback ran and freed the element";
        // The control's id must no longer find any element.
        EXPECT_EQ(FindElementById(static_cast<std::int32_t>(::GetDlgCtrlID(doomedWindow))), nullptr);
        // If the window outlives its element, it must run its own procedure again and still behave
        // as a plain static.
        if (::IsWindow(doomedWindow)) {
            EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(doomedWindow, GWLP_WNDPROC)), previousProc)
                << "the control has its own procedure back";
            ::SendMessageW(doomedWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"still a static"));
            wchar_t text[32] = {};
            ::GetWindowTextW(doomedWindow, text, 32);
            EXPECT_STREQ(text, L"still a static");
            ::DestroyWindow(doomedWindow);
        }
        EXPECT_FALSE(mouseTracking) << "no tracking was asked for a freed element";
        // Frees the probe if its callback never ran, so the next case starts clean.
        if (doomed) {
            delete doomed;
            doomed = nullptr;
        }
    }
}

TEST(Dispatch, AFocusCallbackMayDestroyTheSenderOfATab)
{
    RecordingForm form;
    form.Create();
    ::SetForegroundWindow(form.windowHandle);
    // The first edit box is freed by its own onLostFocus while the Tab key moves the focus to the
    // second box.
    auto* first = new DoomedProbe(&form, L"edit", WS_TABSTOP);
    first->Create();
    NativeControl second(&form, L"edit", WS_TABSTOP);
    second.SetPosition(0, 40);
    second.Create();
    static int keyDowns;
    keyDowns = 0;
    first->onKeyDown = [](GUIElement*, int) { return ++keyDowns; };
    first->onLostFocus = FreeInPlain;
    ::SetFocus(first->windowHandle);
    doomed = first;
    // Kept because first is freed during the send.
    const HWND window = first->windowHandle;
    ::SendMessageW(window, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(::GetFocus(), second.windowHandle);
    // onKeyDown must not run for this Tab, either before or after the element is freed.
    EXPECT_EQ(keyDowns, 0) << "the freed sender hears nothing more";
    ::DestroyWindow(window);
}

TEST(Dispatch, ACallbackMayDestroyThePanelOrCellThatRaisedIt)
{
    RecordingForm form;
    form.Create();
    {
        auto* panel = new DoomedPanel(&form);
        panel->Create();
        panel->onMouseDown = FreeInMouse;
        doomed = panel;
        ::SendMessageW(panel->windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        EXPECT_EQ(doomed, nullptr);
        // The panel global must forget a panel once it is freed.
        EXPECT_EQ(lastPanel, nullptr) << "a freed panel is not the last panel";
    }
    {
        auto* cell = new DoomedCell(&form);
        cell->SetBackColor(RGB(255, 255, 0));
        cell->SetPosition(10, 10);
        cell->Create();
        // The colour changes after Create, and the invalidation that follows gives the cell a
        // paint to deliver.
        cell->SetBackColor(RGB(255, 0, 0));
        cell->onPaint = FreeInPlain;
        doomed = cell;
        const HWND window = cell->windowHandle;
        ::InvalidateRect(window, nullptr, TRUE);
        RECT pending{};
        // Confirms a paint is pending, so the pump below is sure to deliver WM_PAINT.
        EXPECT_TRUE(::GetUpdateRect(window, &pending, FALSE));
        EXPECT_TRUE(VantorTest::PumpUntil([] { return doomed == nullptr; })) << "its paint callback ran and freed it";
        ::DestroyWindow(window);
    }
    {
        auto* panel = new DoomedPanel(&form);
        panel->vScrollBar = true;
        // The panel is freed during its own Create, and Create must return without touching it.
        panel->onCreate = [](GUIElement* element, HWND) { Free(element); };
        doomed = panel;
        panel->Create();
        EXPECT_EQ(doomed, nullptr);
    }
    {
        auto* panel = new DoomedPanel(&form);
        panel->vScrollBar = true;
        panel->Create();
        panel->onVScroll = [](GUIElement* element, int) { Free(element); };
        doomed = panel;
        // The procedure still answers 0 for the scroll after its panel is freed.
        EXPECT_EQ(::SendMessageW(panel->windowHandle, WM_VSCROLL, SB_LINEDOWN, 0), 0);
        EXPECT_EQ(doomed, nullptr);
    }
    {
        // Freed while its own window is being destroyed: the destruction under way is left to end.
        auto* panel = new DoomedPanel(&form);
        panel->Create();
        panel->onDestroy = FreeInNotice;
        doomed = panel;
        const HWND window = panel->windowHandle;
        EXPECT_TRUE(::DestroyWindow(window));
        EXPECT_EQ(doomed, nullptr);
        EXPECT_FALSE(::IsWindow(window));
    }
    {
        auto* floating = new DoomedPanel(&form);
        // A floating panel is activated like a top-level window. Freeing it in onActivate must
        // also leave its window destroyed.
        floating->floating = true;
        floating->Create();
        floating->onActivate = FreeInNotice;
        doomed = floating;
        const HWND window = floating->windowHandle;
        ::ShowWindow(window, SW_SHOW);
        ::SetForegroundWindow(window);
        EXPECT_TRUE(VantorTest::PumpUntil([] { return doomed == nullptr; })) << "freed by its activation";
        EXPECT_FALSE(::IsWindow(window));
    }
}

// A freed panel's window must not live on: its messages would reach whichever element the
// lookup finds next, such as the newest element while it has no window yet.
TEST(Dispatch, TheWindowOfAFreedPanelReachesNoOtherElement)
{
    RecordingForm form;
    form.SetSize(300, 200);
    form.Create();
    struct Case {
        const char* name;
        // Makes one of three PanelChildren kinds, so a single loop checks each of them.
        PanelChildren* (*make)(GUIElement* container);
    };
    const Case cases[] = {
        {"panel", [](GUIElement* container) -> PanelChildren* { return new DoomedPanel(container); }},
        {"cell", [](GUIElement* container) -> PanelChildren* { return new DoomedCell(container); }},
        {"card view",
         [](GUIElement* container) -> PanelChildren* { return new Poisoned<ImageFrame>(container, nullptr, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelChildren* panel = c.make(&form);
        panel->SetSize(60, 30);
        panel->SetPosition(10, 10);
        panel->Create();
        panel->onMouseDown = FreeInMouse;
        doomed = panel;
        const HWND window = panel->windowHandle;
        ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        // The remaining steps make sense only if the panel really was freed.
        ASSERT_EQ(doomed, nullptr) << "freed by its own callback";

        // Static so that the captureless callback can count presses. Reset for each case.
        static int newcomerPresses;
        newcomerPresses = 0;
        // Built but never created: the newest element in the list, with no window of its own.
        CellControl newcomer(&form); // the newest element, not created yet
        newcomer.onMouseDown = [](GUIElement*, HWND, int, int) { return ++newcomerPresses; };
        ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PumpMessages();
        EXPECT_EQ(newcomerPresses, 0) << "a press on the freed panel's window reached the newcomer";
        // The freed panel's window must be gone, or at least no longer run WindowProcedure.
        EXPECT_FALSE(::IsWindow(window) &&
                     ::GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProcedure))
            << "the window still runs the toolkit's procedure";
        ::DestroyWindow(window);
    }
}

// Creating a panel raises its callbacks while the window is being made (onMove and onResize
// inside CreateWindowExW, onPaint while it is first updated); each may free the panel, and
// Create must then leave both the freed element and the window alone.
TEST(Dispatch, ACallbackDuringItsCreationMayFreeThePanel)
{
    RecordingForm form;
    form.SetSize(300, 200);
    form.Create();
    PumpMessages();
    struct Case {
        const char* callback;
        void (*install)(GUIElement&);
    };
    const Case cases[] = {
        {"onResize", [](GUIElement& e) { e.onResize = FreeInNotice; }},
        {"onMove", [](GUIElement& e) { e.onMove = FreeInNotice; }},
        {"onPaint", [](GUIElement& e) { e.onPaint = FreeInPlain; }},
    };
    for (const Case& c : cases) {
        for (const bool cell : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.callback << (cell ? " of a cell" : " of a panel"));
            // Counting the thread's windows shows whether the freed panel left its window behind.
            const int windowsBefore = VantorTest::CountThreadWindows();
            // Each callback is tried on both a plain panel and a cell.
            PanelChildren* panel = cell ? static_cast<PanelChildren*>(new DoomedCell(&form)) : new DoomedPanel(&form);
            panel->SetSize(60, 30);
            c.install(*panel);
            doomed = panel;
            panel->Create();
            EXPECT_EQ(doomed, nullptr) << "the callback ran and freed the panel";
            PumpMessages();
            EXPECT_EQ(VantorTest::CountThreadWindows(), windowsBefore) << "the freed panel's window is left over";
            // Frees the panel if the callback never ran, so the next case starts clean.
            if (doomed) {
                delete doomed;
                doomed = nullptr;
            }
        }
    }
}

TEST(Dispatch, AFormFreedByItsOwnOnCreateTakesItsWindowWithIt)
{
    PumpMessages();
    // A form freed in its own onCreate must take its window with it. The count of the thread's
    // windows must come back to this value.
    const int windowsBefore = VantorTest::CountThreadWindows();
    auto* form = new DoomedForm;
    form->onCreate = [](GUIElement* element, HWND) { Free(element); };
    doomed = form;
    form->Create();
    ASSERT_EQ(doomed, nullptr) << "onCreate ran and freed the form";
    PumpMessages();
    EXPECT_EQ(VantorTest::CountThreadWindows(), windowsBefore) << "the freed form's window is left over";
}

TEST(Dispatch, ASliderFreedByItsPositionNoticeRaisesNothingMore)
{
    RecordingForm form;
    form.Create();
    auto* slider = new DoomedSlider(&form);
    slider->Create();
    static int valueChanges;
    valueChanges = 0;
    slider->onPositionChange = [](GUIElement* element, int) { Free(element); };
    slider->onValueChanged = [](GUIElement*) { return ++valueChanges; };
    doomed = slider;
    const HWND window = slider->windowHandle;
    ::SendMessageW(form.windowHandle, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(window));
    // The panel is freed in onPositionChange. The onValueChanged that the same message would raise
    // next must never run.
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(valueChanges, 0);
}

// The window is kept (only the element goes): Wine does not survive a window destroyed in the
// middle of its own activation.
int FreeFormElementOnly(GUIElement* element)
{
    // Only the marked form is freed. Any other form activated on the way is left alone.
    if (element == doomed) {
        element->created = false; // the destructor leaves the window alone
        Free(element);
    }
    // The result is ignored here. Returning 0 matches the other activation callbacks.
    return 0;
}

TEST(Dispatch, AnActivationCallbackMayDestroyTheForm)
{
    RecordingForm other;
    other.Create();
    auto* form = new DoomedForm;
    form->Create();
    const HWND formWindow = form->windowHandle;
    ::SetForegroundWindow(other.windowHandle);
    // Makes another form active first, so the next foreground change really activates this form.
    ASSERT_TRUE(VantorTest::PumpUntil([&] { return activeForm == &other; }));
    form->onActivate = FreeFormElementOnly;
    doomed = form;
    ::SetForegroundWindow(formWindow);
    EXPECT_TRUE(VantorTest::PumpUntil([] { return doomed == nullptr; }));
    // activeForm must never have pointed at the freed form.
    EXPECT_NE(activeForm, static_cast<Form*>(form)) << "the freed form never became the active form";

    auto* leaving = new DoomedForm;
    leaving->Create();
    const HWND leavingWindow = leaving->windowHandle;
    ::SetForegroundWindow(leavingWindow);
    ASSERT_TRUE(VantorTest::PumpUntil([&] { return activeForm == leaving; }));
    // This form is freed while it loses activation to the other form.
    leaving->onDeactivate = FreeFormElementOnly;
    doomed = leaving;
    ::SetForegroundWindow(other.windowHandle);
    EXPECT_TRUE(VantorTest::PumpUntil([] { return doomed == nullptr; }));
    // The pump result is not asserted here, because the check below reports the same condition
    // with a message.
    VantorTest::PumpUntil([&] { return activeForm == &other; });
    EXPECT_EQ(activeForm, &other) << "the form taking over is active although the other was freed on the way";
    ::DestroyWindow(formWindow);
    ::DestroyWindow(leavingWindow);
}
