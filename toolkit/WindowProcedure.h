// The toolkit's one window procedure and the process-wide state it keeps.
#pragma once

#include "Element.h"

namespace VantorUtility {

class Form;
class PanelChildren;

// Class procedure of the toolkit's own windows and subclass procedure of every native
// control it makes: finds the element of the window and calls its Handle... operation.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A hover-and-leave tracking request is in force (one flag for all windows).
extern bool mouseTracking;
// The form that last became the foreground window.
extern Form* activeForm;
// The floating panel that last became the foreground window.
extern PanelChildren* activePanel;
// The panel that takes the mouse-wheel messages of windows that are not panels.
extern PanelChildren* lastPanel;

// Drops every reference the procedure keeps to an element that is going away.
void ForgetElement(GUIElement* element);

// Registers a window class of the toolkit's own (every form and every panel has one) and
// remembers it, so that it is unregistered once its window is gone; the system deletes the
// class's background brush with it. A brush of a class that could not be registered is
// deleted at once. smallIcon, when given, is the class's small icon; without one the system
// makes it from the class's icon.
void RegisterOwnWindowClass(const WNDCLASSW& windowClass, HICON smallIcon = nullptr);
// Destroys the window of one of our classes whose element is going away, after taking it from
// the window procedure: no message of it, not even its last ones, may reach another element
// (the lookup would hand it to the newest element still without a window). A window that
// another live element stands for, or that is no longer ours, is left alone. `element` is the
// element going away while it is still registered, none once it is gone.
void DestroyWindowOfFreedElement(const GUIElement* element, HWND window);
// Unregisters the remembered classes whose window has been destroyed. The window procedure
// calls it as messages arrive; form and panel destructors call it too.
void ReleaseFinishedWindowClasses();

} // namespace VantorUtility
