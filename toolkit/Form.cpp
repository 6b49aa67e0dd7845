#include "Form.h"

#include "WindowProcedure.h"

#include <algorithm>

namespace VantorUtility {

HWND mainWindowHandle = nullptr;

namespace {

constexpr DWORD captionedStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX; // 0x10C90000

// The image of an icon resource made for the size the system uses for the given metrics
// (SM_CXICON/SM_CYICON or SM_CXSMICON/SM_CYSMICON), shared: the system owns it.
HICON LoadIconOfSize(HINSTANCE instance, std::int32_t resourceNumber, int widthMetric, int heightMetric)
{
    return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(resourceNumber), IMAGE_ICON,
                                           ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric),
                                           LR_SHARED));
}

} // namespace

Form::Form(HINSTANCE moduleInstance) : GUIElement(moduleInstance), dialogStyle(false)
{
    kind = "form";
}

Form::Form(HINSTANCE moduleInstance, DialogWindow) : GUIElement(moduleInstance), dialogStyle(true)
{
    kind = "form";
}

Form::~Form()
{
    iconHandle = nullptr; // icons loaded from resources are shared and never destroyed
    bigIconHandle = nullptr;
    DestroyOwnWindow();
    ReleaseFinishedWindowClasses();
}

void Form::DestroyOwnWindow()
{
    if (!HasWindow() || !::IsWindow(windowHandle))
        return;
    // Closing first gives onClose its say, as any other way of closing the window does.
    ::SendMessageW(windowHandle, WM_CLOSE, 0, 0);
    created = false;
    if (::IsWindow(windowHandle))
        ::DestroyWindow(windowHandle);
}

void Form::Create()
{
    if (created)
        return;

    const std::wstring className = L"Window" + FormatInt64Wide(nextElementId);
    id = DrawElementId();

    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instance;
    windowClass.hIcon = iconResource == 0
        ? ::LoadIconW(nullptr, IDI_APPLICATION)
        : ::LoadIconW(instance, MAKEINTRESOURCEW(iconResource));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = backColor == noColor ? ::GetSysColorBrush(COLOR_BTNFACE)
                                                     : ::CreateSolidBrush(backColor);
    windowClass.lpszMenuName = nullptr;
    windowClass.lpszClassName = className.c_str();
    // The caption and the taskbar's small buttons show the icon's own small image, not the
    // large one shrunk.
    RegisterOwnWindowClass(windowClass, iconResource == 0
                                            ? nullptr
                                            : LoadIconOfSize(instance, iconResource, SM_CXSMICON, SM_CYSMICON));

    DWORD extendedStyle = 0;
    DWORD style = 0;
    if (dialogStyle) {
        extendedStyle = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW;
        if (topMost)
            extendedStyle |= WS_EX_TOPMOST;
        style = captionedStyle;
        if (modalFrame)
            style |= 0x00000080;
    } else if (captioned) {
        style = captionedStyle;
        if (minimizeBox)
            style |= WS_MINIMIZEBOX;
        if (resizable)
            style |= WS_THICKFRAME;
    } else {
        style = WS_POPUP;
    }
    if (!resizable)
        style &= ~static_cast<DWORD>(WS_MAXIMIZEBOX);
    if (!minimizeBox)
        style &= ~static_cast<DWORD>(WS_MINIMIZEBOX);
    if (!enabled)
        style |= WS_DISABLED;

    // The creation message finds this form as the newest element without a window and
    // stores the handle there; onCreate builds the children before CreateWindowExW returns.
    const HWND window = ::CreateWindowExW(extendedStyle, className.c_str(), text.c_str(), style,
                                          left, top, width, height, nullptr, nullptr, instance, nullptr);
    // onCreate may have freed the form: nothing of it may be touched, and its window, which
    // the form's destructor could not yet know, must go too.
    if (!IsElementRegistered(this)) {
        DestroyWindowOfFreedElement(nullptr, window);
        return;
    }
    windowClass.lpszClassName = nullptr; // the name lived on the stack; the class keeps its own copy
    windowHandle = window;
    if (!mainWindowHandle)
        mainWindowHandle = window;
    HandleCreate(window);
    // Showing activates the window and painting paints it: their callbacks may destroy the form.
    ::ShowWindow(window, SW_SHOW);
    ::UpdateWindow(window);
    if (!IsElementRegistered(this))
        return;
    created = true;
    ApplyTooltipAndFont();
}

void Form::OnCreate()
{
}

bool Form::OnCloseQuery()
{
    return true;
}

void Form::OnResize()
{
}

void Form::SetClientSize(int clientWidth, int clientHeight)
{
    if (!HasWindow())
        return;
    RECT bounds{};
    RECT client{};
    ::GetWindowRect(windowHandle, &bounds);
    ::GetClientRect(windowHandle, &client);
    width = bounds.right - bounds.left;
    height = bounds.bottom - bounds.top;
    const int extraWidth = std::max<int>(0, width - (client.right - client.left));
    const int extraHeight = std::max<int>(0, height - (client.bottom - client.top));
    GetPosition();
    SetSize(clientWidth + extraWidth, clientHeight + extraHeight);
}

void Form::CenterOnScreen()
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    if (HasWindow())
        GetSize();
    left = (screenWidth - width) / 2;
    top = (screenHeight - height) / 2;
    if (HasWindow()) {
        ::SetWindowPos(windowHandle, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Redraw();
    }
}

void Form::SetIcon(std::int32_t resourceNumber)
{
    iconResource = resourceNumber;
    if (!HasWindow())
        return;
    // The caption shows the small icon: the icon's own image at the small size.
    iconHandle = LoadIconOfSize(instance, resourceNumber, SM_CXSMICON, SM_CYSMICON);
    if (iconHandle)
        ::SendMessageW(windowHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(iconHandle));
    // Alt+Tab and the taskbar ask for the big icon; without one they show the class's.
    bigIconHandle = LoadIconOfSize(instance, resourceNumber, SM_CXICON, SM_CYICON);
    if (bigIconHandle)
        ::SendMessageW(windowHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIconHandle));
}

void Form::RegisterHotKeys()
{
    for (std::size_t i = 0; i < hotKeys.size(); ++i)
        ::RegisterHotKey(windowHandle, static_cast<int>(i + 1), hotKeys[i].modifiers, hotKeys[i].key);
}

void Form::UnregisterHotKeys()
{
    for (std::size_t i = 0; i < hotKeys.size(); ++i)
        ::UnregisterHotKey(windowHandle, static_cast<int>(i + 1));
}

SIZE FrameSizeFor(int clientWidth, int clientHeight, DWORD style, bool hasMenu)
{
    RECT frame{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, style, hasMenu ? TRUE : FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void RouteCreated(GUIElement* element, HWND)
{
    if (auto* form = dynamic_cast<Form*>(element))
        form->OnCreate();
}

bool RouteClose(GUIElement* element)
{
    auto* form = dynamic_cast<Form*>(element);
    return form ? form->OnCloseQuery() : true;
}

int RouteResize(GUIElement* element)
{
    if (auto* form = dynamic_cast<Form*>(element))
        form->OnResize();
    return 0;
}

bool PreviewKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return false;
    const WORD keyFlags = HIWORD(message.lParam);
    if ((keyFlags & (KF_ALTDOWN | KF_REPEAT)) || (::GetKeyState(VK_CONTROL) & 0x8000))
        return false;
    const HWND topLevel = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (!topLevel || topLevel != ::GetActiveWindow() || !::IsWindowEnabled(topLevel))
        return false;
    // A window of no element may find the newest element, which is then not this form's.
    auto* form = dynamic_cast<Form*>(FindElementByWindow(topLevel));
    if (!form || form->windowHandle != topLevel || !form->onKeyPreview)
        return false;
    return form->onKeyPreview(form, static_cast<int>(message.wParam));
}

void RunMessageLoop(Form* mainForm)
{
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (PreviewKey(message))
            continue;
        if (mainForm && mainForm->dialogStyle && ::IsDialogMessageW(mainForm->windowHandle, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

} // namespace VantorUtility
