#include "WindowProcedure.h"

#include "Button.h"
#include "Command.h"
#include "Form.h"
#include "Menus.h"
#include "Panels.h"
#include "Slider.h"
#include "Timer.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace VantorUtility {

bool mouseTracking = false;
Form* activeForm = nullptr;
PanelChildren* activePanel = nullptr;
PanelChildren* lastPanel = nullptr;

namespace {

HCURSOR waitCursorHandle = nullptr;
HCURSOR handCursorHandle = nullptr;

// A window class the toolkit registered, until it is unregistered again.
struct OwnWindowClass {
    std::wstring name;
    HINSTANCE instance;
    bool windowGone;
};

std::vector<OwnWindowClass> ownWindowClasses;
bool classesToRelease = false;
// The window whose WM_DESTROY is being handled, if any.
HWND windowInDestruction = nullptr;

// Mouse positions arrive as two signed 16-bit values in lParam.
struct MousePoint {
    int x;
    int y;
};

MousePoint UnpackMousePoint(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

void LoadCursors()
{
    if (!waitCursorHandle)
        waitCursorHandle = ::LoadCursorW(nullptr, IDC_WAIT);
    if (!handCursorHandle)
        handCursorHandle = ::LoadCursorW(nullptr, IDC_HAND);
}

bool IsForeground(HWND window)
{
    return ::GetForegroundWindow() == window;
}

// Tab and Shift+Tab move the focus through the tab stops of the container, in z-order. From
// the container itself (the focus on the form, or on no window) Tab goes to the first tab
// stop and Shift+Tab to the last.
void NavigateTab(GUIElement* element, HWND window)
{
    HWND container = window;
    if (element && dynamic_cast<Child*>(element) && element->parent)
        container = element->parent->windowHandle;
    const bool backwards = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HWND next = nullptr;
    if (window != container) {
        next = ::GetNextDlgTabItem(container, window, backwards);
    } else {
        // With no control to start from, the system looks forwards only.
        next = ::GetNextDlgTabItem(container, nullptr, FALSE);
        if (next && backwards)
            next = ::GetNextDlgTabItem(container, next, TRUE);
    }
    if (next) {
        if (GUIElement* target = FindElementByWindow(next))
            target->Focus();
    }
}

// Asks for one hover and one leave notice per entry into a window.
void TrackMouse(HWND window)
{
    if (mouseTracking)
        return;
    TRACKMOUSEEVENT request{};
    request.cbSize = sizeof(request);
    request.dwFlags = TME_HOVER | TME_LEAVE;
    request.hwndTrack = window;
    request.dwHoverTime = HOVER_DEFAULT;
    mouseTracking = ::TrackMouseEvent(&request) != FALSE;
}

// The active form is the one in the foreground; only it holds its hot keys. Every callback
// raised here may destroy the form, so it is looked at again only while it is alive.
void ActivateForm(Form* form, HWND window)
{
    lastPanel = nullptr;
    if (!IsForeground(window)) {
        form->UnregisterHotKeys();
        form->HandleDeactivate();
        return;
    }
    if (Form* previous = activeForm) {
        previous->UnregisterHotKeys();
        previous->HandleDeactivate();
        if (!IsElementAlive(form, window))
            return;
    }
    if (PanelChildren* panel = activePanel) {
        activePanel = nullptr;
        panel->HandleDeactivate();
        if (!IsElementAlive(form, window))
            return;
    }
    form->RegisterHotKeys();
    form->HandleActivate();
    if (!IsElementAlive(form, window))
        return;
    activeForm = form;
    Form* companion = form->companionForm;
    if (companion && companion->HasWindow())
        ::SetWindowPos(companion->windowHandle, window, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

// A floating panel is activated and deactivated like a form.
void ActivatePanel(PanelChildren* panel, HWND window)
{
    if (!IsForeground(window)) {
        panel->HandleDeactivate();
        return;
    }
    if (PanelChildren* previous = activePanel) {
        previous->HandleDeactivate();
        if (!IsElementAlive(panel, window))
            return;
    }
    panel->HandleActivate();
    if (IsElementAlive(panel, window))
        activePanel = panel;
}

// A hot key goes to the form in the foreground: this one, or the first matching entry of another.
void DispatchHotKey(Form* form, WPARAM hotKeyId)
{
    if (hotKeyId < 1 || hotKeyId > form->hotKeys.size())
        return;
    const HotKey entry = form->hotKeys[hotKeyId - 1];
    if (IsForeground(form->windowHandle)) {
        if (entry.handler)
            entry.handler(form, entry.modifiers, entry.key);
        return;
    }
    auto* foreground = dynamic_cast<Form*>(FindElementByWindow(::GetForegroundWindow()));
    if (!foreground)
        return;
    for (const HotKey& candidate : foreground->hotKeys) {
        if (candidate.modifiers == entry.modifiers && candidate.key == entry.key) {
            if (candidate.handler)
                candidate.handler(foreground, candidate.modifiers, candidate.key);
            return;
        }
    }
}

// A menu choice: a checkable entry changes its mark first, then its command runs.
void RouteMenuChoice(std::int32_t itemId)
{
    SubMenu* item = FindMenuItemById(itemId);
    if (!item)
        return;
    if (item->checkable && item->radio) {
        item->SelectRadio();
    } else if (item->checkable) {
        item->checked = !item->IsChecked();
        if (item->created)
            item->ApplyCheck();
    }
    if (item->onCommand)
        item->onCommand(item);
}

// A notice from a control goes to the command callback of the control's element.
void RouteControlCommand(HWND control)
{
    GUIElement* element = FindElementByWindow(control);
    auto* command = dynamic_cast<CommandElement*>(element);
    if (command && command->onCommand)
        command->onCommand(element);
}

// A scroll message: the end of a slider's drag, or a request to a panel's own scroll bar.
// True when a panel took it.
bool RouteScroll(GUIElement* element, bool vertical, WPARAM wParam, LPARAM lParam)
{
    const int code = LOWORD(wParam);
    GUIElement* target = element;
    if (code == TB_ENDTRACK && lParam > 0)
        target = FindElementByWindow(reinterpret_cast<HWND>(lParam));
    if (!target)
        return false;
    if (target->kind == "slider") {
        if (auto* slider = dynamic_cast<Slider*>(target)) {
            slider->HandleEndTrack();
            return false;
        }
    }
    auto* panel = dynamic_cast<PanelChildren*>(target);
    if (!panel || !(vertical ? panel->vScrollBar : panel->hScrollBar))
        return false;
    if (vertical)
        lastPanel = panel;
    panel->ScrollRequest(vertical ? SB_VERT : SB_HORZ, code);
    return true;
}

// The wheel scrolls the panel under it, else the panel last clicked; true when one took it.
bool RouteWheel(GUIElement* element, WPARAM wParam)
{
    PanelChildren* panel = dynamic_cast<PanelChildren*>(element);
    if (!panel)
        panel = lastPanel;
    if (!panel || !panel->vScrollBar)
        return false;
    panel->WheelRequest(static_cast<short>(HIWORD(wParam)));
    return true;
}

// An owner-drawn item of a Button; true when the button drew it.
bool DrawButtonItem(WPARAM controlId, const DRAWITEMSTRUCT* item)
{
    auto* button = dynamic_cast<Button*>(FindElementById(static_cast<std::int32_t>(controlId)));
    if (!button || !item || item->CtlType != ODT_BUTTON)
        return false;
    button->DrawItem(*item);
    return true;
}

// A tick of a Timer comes to its form's window under its id. Controls keep timers of their own
// on their own windows, with small ids of their choosing, which may equal a Timer's.
void RouteTimer(HWND window, WPARAM timerId)
{
    auto* timer = dynamic_cast<Timer*>(FindElementById(static_cast<std::int32_t>(timerId)));
    if (timer && timer->parent && timer->parent->windowHandle == window)
        timer->Tick();
}

void RouteListNotice(const NMHDR* header)
{
    if (!header)
        return;
    GUIElement* sender = FindElementByWindow(header->hwndFrom);
    if (!sender)
        return;
    const auto* notice = reinterpret_cast<const NMHEADERW*>(header);
    switch (header->code) {
    case HDN_ITEMCHANGEDW:
        sender->HandleItemNotify(1, {notice->iItem, notice->pitem ? notice->pitem->cxy : 0}, {});
        break;
    case HDN_ITEMCLICKW:
        sender->HandleItemNotify(2, {notice->iItem}, {});
        break;
    case NM_RCLICK:
        sender->HandleItemNotify(3, {}, {});
        break;
    default:
        break;
    }
}

// The window of one of our classes is being destroyed: its class can go once it is gone.
void NoteWindowGone(HWND window)
{
    wchar_t name[256] = {};
    if (!::GetClassNameW(window, name, 256))
        return;
    for (OwnWindowClass& ownClass : ownWindowClasses) {
        if (ownClass.name == name) {
            ownClass.windowGone = true;
            classesToRelease = true;
        }
    }
}

} // namespace

void ForgetElement(GUIElement* element)
{
    if (activeForm == element)
        activeForm = nullptr;
    if (activePanel == element)
        activePanel = nullptr;
    if (lastPanel == element)
        lastPanel = nullptr;
}

void DestroyWindowOfFreedElement(const GUIElement* element, HWND window)
{
    if (!window || !::IsWindow(window) ||
        ::GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProcedure))
        return;
    for (const GUIElement* other : elementRegistry) {
        if (other != element && other->windowHandle == window)
            return;
    }
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcW));
    NoteWindowGone(window); // its WM_NCDESTROY no longer comes here
    // An element freed by its own onDestroy: the destruction under way ends by itself.
    if (window != windowInDestruction)
        ::DestroyWindow(window);
    ReleaseFinishedWindowClasses();
}

void RegisterOwnWindowClass(const WNDCLASSW& windowClass, HICON smallIcon)
{
    WNDCLASSEXW extended{};
    extended.cbSize = sizeof(extended);
    extended.style = windowClass.style;
    extended.lpfnWndProc = windowClass.lpfnWndProc;
    extended.cbClsExtra = windowClass.cbClsExtra;
    extended.cbWndExtra = windowClass.cbWndExtra;
    extended.hInstance = windowClass.hInstance;
    extended.hIcon = windowClass.hIcon;
    extended.hCursor = windowClass.hCursor;
    extended.hbrBackground = windowClass.hbrBackground;
    extended.lpszMenuName = windowClass.lpszMenuName;
    extended.lpszClassName = windowClass.lpszClassName;
    extended.hIconSm = smallIcon;
    if (!::RegisterClassExW(&extended)) {
        ::DeleteObject(windowClass.hbrBackground); // a system colour brush ignores this
        return;
    }
    // The class was registered under the calling module when no instance was given.
    const HINSTANCE instance = windowClass.hInstance ? windowClass.hInstance : ::GetModuleHandleW(nullptr);
    ownWindowClasses.push_back({windowClass.lpszClassName, instance, false});
}

void ReleaseFinishedWindowClasses()
{
    if (!classesToRelease)
        return;
    classesToRelease = false;
    const auto released = [](const OwnWindowClass& ownClass) {
        if (!ownClass.windowGone)
            return false;
        if (::UnregisterClassW(ownClass.name.c_str(), ownClass.instance))
            return true;
        // Refused while the system still holds the window: try again at the next message.
        classesToRelease = true;
        return false;
    };
    ownWindowClasses.erase(std::remove_if(ownWindowClasses.begin(), ownWindowClasses.end(), released),
                           ownWindowClasses.end());
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ReleaseFinishedWindowClasses();
    GUIElement* element = FindElementByWindow(window);
    LoadCursors();
    // Taken now: a callback below may destroy the element or close its window.
    const WNDPROC previous = element ? element->previousWindowProc : nullptr;
    const auto defaultProcessing = [&] {
        return previous ? ::CallWindowProcW(previous, window, message, wParam, lParam)
                        : ::DefWindowProcW(window, message, wParam, lParam);
    };

    switch (message) {
    case WM_CREATE:
        if (auto* form = dynamic_cast<Form*>(element))
            form->HandleCreate(window);
        break;
    case WM_DESTROY:
        if (element) {
            if (auto* form = dynamic_cast<Form*>(element)) {
                form->UnregisterHotKeys();
                if (activeForm == form)
                    activeForm = nullptr;
            }
            const HWND outerDestruction = windowInDestruction;
            windowInDestruction = window;
            element->HandleDestroy();
            windowInDestruction = outerDestruction;
        }
        if (window == mainWindowHandle)
            ::PostQuitMessage(0);
        break;
    case WM_NCDESTROY:
        NoteWindowGone(window);
        break;
    case WM_MOVE:
        if (element)
            element->HandleMove();
        break;
    case WM_SIZE:
        if (element)
            element->HandleResize();
        break;
    case WM_ACTIVATE:
        if (auto* form = dynamic_cast<Form*>(element))
            ActivateForm(form, window);
        else if (auto* panel = dynamic_cast<PanelChildren*>(element))
            ActivatePanel(panel, window);
        break;
    case WM_SETFOCUS:
        if (element)
            element->HandleGotFocus();
        break;
    case WM_KILLFOCUS:
        if (element)
            element->HandleLostFocus();
        break;
    case WM_PAINT:
        if (element)
            element->HandlePaint();
        // A window of one of our classes that has painted itself is done: DefWindowProc would
        // begin and end one more, empty paint (four wineserver requests under Wine). One that
        // left something unpainted, and a minimized one, still get the default paint.
        if (element && !previous && !::IsIconic(window) && !::GetUpdateRect(window, nullptr, FALSE))
            return 0;
        break;
    case WM_CLOSE:
        if (element && !element->HandleClose())
            return 1;
        break;
    case WM_SHOWWINDOW:
        if (element)
            element->HandleShow();
        break;
    case WM_SETCURSOR:
        if (element && LOWORD(lParam) == HTCLIENT) {
            if (element->GetHandCursor()) {
                ::SetCursor(handCursorHandle);
                return TRUE;
            }
            if (element->GetWaitCursor()) {
                ::SetCursor(waitCursorHandle);
                return TRUE;
            }
        }
        break;
    case WM_DRAWITEM:
        if (DrawButtonItem(wParam, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
            return TRUE;
        break;
    case WM_NOTIFY:
        RouteListNotice(reinterpret_cast<const NMHDR*>(lParam));
        break;
    case WM_KEYDOWN:
        // Moving the focus raises focus callbacks, which may destroy the element.
        if (wParam == VK_TAB)
            NavigateTab(element, window);
        if (element && IsElementAlive(element, window))
            element->HandleKeyDown(static_cast<int>(wParam));
        break;
    case WM_SYSKEYDOWN:
        // With no window focused, the active window gets its keys as system keys: Tab must
        // still bring the focus back to a control. Alt+Tab belongs to the system.
        if (wParam == VK_TAB && !(HIWORD(lParam) & KF_ALTDOWN)) {
            NavigateTab(element, window);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (element)
            element->HandleKeyUp(static_cast<int>(wParam));
        break;
    case WM_CHAR:
        if (element && !element->HandleChar(static_cast<int>(wParam)))
            return 1;
        break;
    case WM_COMMAND:
        if (lParam != 0)
            RouteControlCommand(reinterpret_cast<HWND>(lParam));
        else if (HIWORD(wParam) == 0)
            RouteMenuChoice(LOWORD(wParam));
        break; // notice 1 with no control, an accelerator: nothing
    case WM_TIMER:
        RouteTimer(window, wParam);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (RouteScroll(element, message == WM_VSCROLL, wParam, lParam))
            return 0;
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        if (element) {
            if (HBRUSH brush = element->HandleControlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_MOUSEMOVE:
        if (element) {
            const MousePoint point = UnpackMousePoint(lParam);
            element->HandleMouseMove(point.x, point.y);
            if (IsElementAlive(element, window))
                TrackMouse(window);
        }
        break;
    case WM_LBUTTONDOWN:
        if (element) {
            auto* panel = dynamic_cast<PanelChildren*>(element);
            const MousePoint point = UnpackMousePoint(lParam);
            element->HandleMouseDown(point.x, point.y);
            lastPanel = panel && IsElementAlive(panel, window) ? panel : nullptr;
        }
        break;
    case WM_LBUTTONUP:
        if (element) {
            const MousePoint point = UnpackMousePoint(lParam);
            element->HandleMouseUp(point.x, point.y);
        }
        break;
    case WM_LBUTTONDBLCLK:
        if (element) {
            const MousePoint point = UnpackMousePoint(lParam);
            element->HandleDoubleClick(point.x, point.y);
        }
        break;
    case WM_RBUTTONDOWN:
        if (element) {
            const MousePoint point = UnpackMousePoint(lParam);
            element->HandleRightMouseDown(point.x, point.y);
        }
        break;
    case WM_RBUTTONUP:
        if (element) {
            const MousePoint point = UnpackMousePoint(lParam);
            element->HandleRightMouseUp(point.x, point.y);
        }
        break;
    case WM_RBUTTONDBLCLK:
        if (element) {
            const MousePoint point = UnpackMousePoint(lParam);
            element->HandleRightDoubleClick(point.x, point.y);
        }
        break;
    case WM_MOUSEWHEEL:
        if (element && RouteWheel(element, wParam))
            return 0;
        break;
    case WM_MOUSEHOVER:
        if (element)
            element->HandleMouseHover();
        break;
    case WM_MOUSELEAVE:
        mouseTracking = false;
        if (element)
            element->HandleMouseLeave();
        break;
    case WM_HOTKEY:
        if (auto* form = dynamic_cast<Form*>(element))
            DispatchHotKey(form, wParam);
        break;
    default:
        break;
    }
    return defaultProcessing();
}

} // namespace VantorUtility
