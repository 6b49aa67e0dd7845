// Top-level windows: Form, the form routing functions and the message loop.
#pragma once

#include "Element.h"

#include <vector>

namespace VantorUtility {

class Form;

using HotKeyHandler = void (*)(Form* form, UINT modifiers, UINT key);
// Sees a key press meant for any window of the form before that window does; true when the
// form has acted on the key, which then goes no further.
using KeyPreviewHandler = bool (*)(Form* form, int key);

// One hot key of a form; entry n (from 1) is registered under id n while the form is active.
struct HotKey {
    UINT modifiers;
    UINT key;
    HotKeyHandler handler;
};

// Selects the dialog variant of the Form constructor.
struct DialogWindow {};

// A top-level window with a window class of its own. Its children are built from inside
// the creation message (onCreate), before the window is first shown.
class Form : public GUIElement {
public:
    Form* companionForm = nullptr;
    bool topMost = true;
    bool minimizeBox = true;
    bool resizable = true;
    bool captioned = true;
    bool dialogStyle;
    bool modalFrame = false;
    std::vector<HotKey> hotKeys;
    // The icon at the system's small size, for the caption.
    HICON iconHandle = nullptr;
    // The same icon at the system's large size. Both are shared: the system owns them.
    HICON bigIconHandle = nullptr;
    std::int32_t iconResource = 0;
    // Offered the form's keys by the message loop (PreviewKey); none at first.
    KeyPreviewHandler onKeyPreview = nullptr;

    // A main window.
    explicit Form(HINSTANCE moduleInstance);
    // A dialog window: tool-window frame, dialog keyboard handling in RunMessageLoop.
    Form(HINSTANCE moduleInstance, DialogWindow);
    ~Form() override;

    // Registers the form's class, makes the window (building the children), shows it.
    void Create() override;

    // The form's own operations that RouteCreated, RouteClose and RouteResize reach;
    // derived forms override them.
    virtual void OnCreate();
    virtual bool OnCloseQuery();
    virtual void OnResize();

    // Resizes the live window so that its client area is exactly clientWidth x clientHeight.
    void SetClientSize(int clientWidth, int clientHeight);
    // Centres the form on the primary screen (before creation only the fields change).
    void CenterOnScreen();
    // Sets the icon resource; on a live window loads its images at the system's small and large
    // icon sizes and sends them as the small and the big icon.
    void SetIcon(std::int32_t resourceNumber);
    void RegisterHotKeys();
    void UnregisterHotKeys();

protected:
    // Closes the live window the way the destructor does: WM_CLOSE first, so that onClose has
    // its say, then `created` is cleared and the window destroyed if it still exists.
    void DestroyOwnWindow();
};

// The outer size of a top-level window of this style, with a menu bar or not, whose client area
// is clientWidth x clientHeight: what a form is made with to be laid out once.
SIZE FrameSizeFor(int clientWidth, int clientHeight, DWORD style, bool hasMenu);

// The window of the first form made; its destruction ends RunMessageLoop.
extern HWND mainWindowHandle;

// Form callbacks that forward to the firing form's OnCreate, OnCloseQuery and OnResize.
void RouteCreated(GUIElement* element, HWND window);
bool RouteClose(GUIElement* element);
int RouteResize(GUIElement* element);

// The message loop's first look at a message: a key press with neither Alt nor Ctrl held, not
// a repeat of a held key, meant for a window of a form that is the active window and enabled,
// goes to that form's onKeyPreview. The press may come as WM_SYSKEYDOWN when no window has the
// focus. True when the form took the key: it is then neither translated nor dispatched. Keys
// of a menu being shown or of a modal box never come here: their own loops read them.
bool PreviewKey(const MSG& message);

// Runs the message loop until the quit message; every message passes PreviewKey first, and a
// dialog-style main form gets dialog keys.
void RunMessageLoop(Form* mainForm);

} // namespace VantorUtility
