/*
 * Keeps every live GUIElement in one global registry, from construction until destruction, so that
 * the toolkit's shared window procedure can find the element behind a window or a control id and
 * call its Handle methods, which raise the element's callbacks when they are set. Setters store
 * their value first and touch the native window only while HasWindow is true, so an element can be
 * configured before Create builds its window. Child::CreateControlWindow makes a standard control
 * and subclasses it; the destructor gives the control its own procedure back and leaves the
 * registry. Text crosses between narrow and UTF-16 one byte per code unit.
 */
#include "Element.h"

#include "WindowProcedure.h"

#include <commctrl.h>

#include <algorithm>

namespace VantorUtility {

std::vector<GUIElement*> elementRegistry;
// Elements that never draw an id keep id 0; DrawElementId pre-increments, so the first id it hands
// out is 1.
std::int32_t nextElementId = 0;

namespace {

// Longest tip text handed to the tooltip control.
constexpr std::size_t maxTipLength = 2023;

// The tool is the window's whole client area, identified by the window handle in both hwnd and
// uId, so TTM_UPDATETIPTEXTW and TTM_NEWTOOLRECTW find the same tool again. lpszText points into
// `tip`, which must outlive the message that carries this record.
TOOLINFOW MakeToolInfo(HWND window, std::wstring& tip)
{
    TOOLINFOW info{};
    // The classic record size: the tooltip control accepts it from every version.
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    // TTF_SUBCLASS lets the tooltip watch the window's mouse messages itself.
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = window;
    info.uId = reinterpret_cast<UINT_PTR>(window);
    ::GetClientRect(window, &info.rect);
    info.lpszText = tip.data();
    return info;
}

} // namespace

FontSpec::FontSpec(const std::string& face, int fontHeight)
    : faceName(WidenText(face)), height(fontHeight)
{
}

FontSpec::~FontSpec()
{
    if (handle)
        ::DeleteObject(handle);
}

// Made once and reused: changing the members after the first call does not change the font already
// made.
HFONT FontSpec::GetHandle()
{
    if (!handle) {
        // Height goes to the platform unchanged: by GDI's rules a positive value matches the cell
        // height, a negative one the character height, and 0 takes a default size.
        handle = ::CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, underline, FALSE,
                               DEFAULT_CHARSET, OUT_OUTLINE_PRECIS, CLIP_DEFAULT_PRECIS,
                               CLEARTYPE_QUALITY, fixedPitch ? FIXED_PITCH : 0, faceName.c_str());
    }
    return handle;
}

GUIElement::GUIElement(HINSTANCE moduleInstance) : instance(moduleInstance)
{
    // Appended last, which FindElementByWindow relies on to find the newest element while its
    // window is being made.
    elementRegistry.push_back(this);
}

GUIElement::~GUIElement()
{
    // A control that outlives its element gets its own procedure back, so that it still sees
    // its last messages (WM_DESTROY, WM_NCDESTROY) and frees what it holds.
    if (previousWindowProc && windowHandle && ::IsWindow(windowHandle) &&
        ::GetWindowLongPtrW(windowHandle, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProcedure))
        ::SetWindowLongPtrW(windowHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc));
    ForgetElement(this);
    // Once erased, IsElementAlive reports false for this address.
    elementRegistry.erase(std::remove(elementRegistry.begin(), elementRegistry.end(), this),
                          elementRegistry.end());
}

void GUIElement::SetSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    if (HasWindow()) {
        ::SetWindowPos(windowHandle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
        // The tool rectangle is the client area, so it must follow the new size.
        UpdateTooltip();
        Redraw();
    }
}

void GUIElement::SetBackColor(COLORREF color)
{
    backColor = color;
    if (!HasWindow())
        return;
    // Paint at once rather than waiting for the next paint message; HandlePaint repeats it.
    ::InvalidateRect(windowHandle, nullptr, FALSE);
    // The InvalidateRect above made the whole client area the update region, so BeginPaint clips
    // to all of it and validates it again.
    RECT client{};
    ::GetClientRect(windowHandle, &client);
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(windowHandle, &paint);
    if (dc) {
        ::SetBkColor(dc, color);
        ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
    }
    ::EndPaint(windowHandle, &paint);
    backColorApplied = true;
}

void GUIElement::SetEnabled(bool on)
{
    enabled = on;
    if (HasWindow())
        ::EnableWindow(windowHandle, on);
}

void GUIElement::SetTextW(const std::wstring& newText)
{
    text = newText;
    if (HasWindow())
        ::SetWindowTextW(windowHandle, text.c_str());
}

void GUIElement::SetText(const std::string& newText)
{
    SetTextW(WidenText(newText));
}

void GUIElement::HandleMouseUp(int x, int y)
{
    if (onMouseUp)
        onMouseUp(this, windowHandle, x, y);
}

void GUIElement::HandleMouseDown(int x, int y)
{
    if (onMouseDown)
        onMouseDown(this, windowHandle, x, y);
}

void GUIElement::HandleDoubleClick(int x, int y)
{
    if (onDoubleClick)
        onDoubleClick(this, windowHandle, x, y);
}

void GUIElement::HandleRightMouseUp(int x, int y)
{
    if (onRightMouseUp)
        onRightMouseUp(this, windowHandle, x, y);
}

void GUIElement::HandleRightMouseDown(int x, int y)
{
    if (onRightMouseDown)
        onRightMouseDown(this, windowHandle, x, y);
}

void GUIElement::HandleRightDoubleClick(int x, int y)
{
    if (onRightDoubleClick)
        onRightDoubleClick(this, windowHandle, x, y);
}

void GUIElement::HandleKeyUp(int key)
{
    if (onKeyUp)
        onKeyUp(this, key);
}

void GUIElement::HandleKeyDown(int key)
{
    if (onKeyDown)
        onKeyDown(this, key);
}

bool GUIElement::HandleChar(int character)
{
    // With no callback every character passes.
    return onChar ? onChar(this, character) : true;
}

void GUIElement::HandleMouseMove(int x, int y)
{
    if (onMouseMove)
        onMouseMove(this, x, y);
}

void GUIElement::HandleMouseHover()
{
    if (onMouseHover)
        onMouseHover(this);
}

void GUIElement::HandleMouseLeave()
{
    if (onMouseLeave)
        onMouseLeave(this);
}

void GUIElement::Focus()
{
    if (HasWindow())
        ::SetFocus(windowHandle);
}

void GUIElement::HandleMove()
{
    // Refreshes left and top from the live window before the callback reads them.
    GetPosition();
    if (onMove)
        onMove(this);
}

void GUIElement::HandleResize()
{
    if (onResize)
        onResize(this);
}

void GUIElement::HandlePaint()
{
    // The background goes down first so that onPaint draws over it.
    if (backColorApplied)
        SetBackColor(backColor);
    if (onPaint)
        onPaint(this);
}

HBRUSH GUIElement::HandleControlColor(HDC)
{
    return nullptr;
}

bool GUIElement::HandleClose()
{
    return onClose ? onClose(this) : true;
}

void GUIElement::HandleDestroy()
{
    if (onDestroy)
        onDestroy(this);
}

void GUIElement::HandleGotFocus()
{
    // The text at focus time; HandleLostFocus compares against it to decide whether onValueChanged
    // fires.
    focusText = GetTextW();
    if (onGotFocus)
        onGotFocus(this);
}

void GUIElement::HandleLostFocus()
{
    if (onLostFocus) {
        // Kept before the callback, whose actions may destroy this element; afterwards only the
        // registry and this copy are consulted.
        const HWND window = windowHandle;
        onLostFocus(this);
        if (!IsElementAlive(this, window))
            return;
    }
    if (GetTextW() != focusText && onValueChanged)
        onValueChanged(this);
}

void GUIElement::HandleActivate()
{
    if (onActivate)
        onActivate(this);
}

void GUIElement::HandleDeactivate()
{
    if (onDeactivate)
        onDeactivate(this);
}

void GUIElement::HandleCreate(HWND window)
{
    // Keeps the first handle: later creation messages, from windows a callback makes, do not
    // replace it.
    if (!windowHandle)
        windowHandle = window;
    if (!createNotified) {
        // Set first: a creation callback that makes further windows must not raise it again.
        createNotified = true;
        if (onCreate)
            onCreate(this, windowHandle);
    }
}

void GUIElement::Redraw()
{
    if (HasWindow())
        ::RedrawWindow(windowHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

bool GUIElement::GetWaitCursor()
{
    return waitCursor;
}

bool GUIElement::GetHandCursor()
{
    return handCursor;
}

void GUIElement::SetWaitCursor(bool on)
{
    waitCursor = on;
}

void GUIElement::SetHandCursor(bool on)
{
    handCursor = on;
}

void GUIElement::HandleShow()
{
}

void GUIElement::HandleItemNotify(int, const std::vector<std::int32_t>&, const std::vector<std::string>&)
{
}

void GUIElement::Show()
{
    // A failed creation still leaves created set, so Show does not retry; visible becomes true
    // either way.
    if (!created)
        Create();
    if (windowHandle)
        ::ShowWindow(windowHandle, SW_SHOWNA);
    visible = true;
}

void GUIElement::Hide()
{
    if (created) {
        if (windowHandle)
            ::ShowWindow(windowHandle, SW_HIDE);
        visible = false;
    }
}

void GUIElement::SetPosition(int newLeft, int newTop)
{
    left = newLeft;
    top = newTop;
    if (HasWindow()) {
        ::SetWindowPos(windowHandle, nullptr, left, top, width, height, SWP_NOSIZE | SWP_NOZORDER);
        Redraw();
    }
}

void GUIElement::SetFont(FontSpec* newFont)
{
    font = newFont;
    if (HasWindow() && font)
        ::SendMessageW(windowHandle, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetHandle()), TRUE);
}

ElementPosition GUIElement::GetPosition()
{
    RECT bounds{};
    // The window rectangle is in screen coordinates; with a parent its corner moves into the
    // parent's client coordinates. Example: parent client origin at screen (200, 150) and window
    // at (230, 170) give left 30, top 20. Without a window the stored values are returned.
    if (HasWindow() && ::GetWindowRect(windowHandle, &bounds)) {
        POINT corner{bounds.left, bounds.top};
        if (parent)
            ::ScreenToClient(parent->windowHandle, &corner);
        left = corner.x;
        top = corner.y;
    }
    return {left, top};
}

ElementSize GUIElement::GetSize()
{
    RECT bounds{};
    if (HasWindow() && ::GetWindowRect(windowHandle, &bounds)) {
        width = bounds.right - bounds.left;
        height = bounds.bottom - bounds.top;
    }
    return {width, height};
}

std::wstring GUIElement::GetTextW()
{
    if (HasWindow()) {
        const int length = ::GetWindowTextLengthW(windowHandle);
        // No text, or a failed length query, clears the cached text.
        if (length <= 0) {
            text.clear();
        } else {
            // One extra unit for the terminator GetWindowTextW writes.
            std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
            const int read = ::GetWindowTextW(windowHandle, buffer.data(), length + 1);
            // The count actually read is used, since it can be less than the length reported; a
            // read of zero leaves the cached text as it was.
            if (read > 0)
                text.assign(buffer.data(), static_cast<std::size_t>(read));
        }
    }
    return text;
}

std::string GUIElement::GetText()
{
    return NarrowText(GetTextW());
}

void GUIElement::InstallTooltip(HWND window)
{
    // Without tip text no tooltip window is made, and UpdateTooltip will try again on each call.
    if (tipText.empty() || !window)
        return;
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0xFF};
    ::InitCommonControlsEx(&controls);
    tipWindow = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, window,
                                  nullptr, nullptr, nullptr);
    if (!tipWindow)
        return;
    ::SetWindowPos(tipWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    // Cut in bytes before widening; widening keeps one code unit per byte, so the tip stays at
    // most maxTipLength units.
    std::wstring tip = WidenText(tipText.substr(0, maxTipLength));
    TOOLINFOW info = MakeToolInfo(window, tip);
    ::SendMessageW(tipWindow, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void GUIElement::UpdateTooltip()
{
    // The first call installs the tooltip instead of updating it.
    if (!tipWindow) {
        InstallTooltip(windowHandle);
        return;
    }
    std::wstring tip = WidenText(tipText.substr(0, maxTipLength));
    TOOLINFOW info = MakeToolInfo(windowHandle, tip);
    ::SendMessageW(tipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    ::SendMessageW(tipWindow, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void GUIElement::SubclassWindow()
{
    if (!windowHandle)
        return; // a failed creation leaves nothing to subclass; it is not reported
    // SetWindowLongPtrW returns the procedure it replaced, which the destructor puts back.
    previousWindowProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        windowHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
}

void GUIElement::ApplyTooltipAndFont()
{
    InstallTooltip(windowHandle);
    if (font && windowHandle)
        ::SendMessageW(windowHandle, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetHandle()), TRUE);
}

Child::Child(GUIElement* container) : GUIElement(nullptr)
{
    parent = container;
}

HWND Child::ParentWindow() const
{
    return parent ? parent->windowHandle : nullptr;
}

bool Child::CreateControlWindow(const wchar_t* platformClass, DWORD style, DWORD extendedStyle)
{
    // A new id is drawn on every call, even when creation then fails.
    id = DrawElementId();
    windowHandle = ::CreateWindowExW(extendedStyle, platformClass, text.c_str(), style, left, top, width,
                                     height, ParentWindow(),
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // Messages sent inside CreateWindowExW reach the control's own procedure only; the toolkit's
    // procedure sees messages from here on.
    SubclassWindow();
    return windowHandle != nullptr;
}

std::int32_t DrawElementId()
{
    return ++nextElementId;
}

GUIElement* FindElementByWindow(HWND window)
{
    for (GUIElement* element : elementRegistry) {
        if (element->windowHandle == window)
            return element;
    }
    // A window still being made: its creation messages belong to the newest element. One that
    // is created without a window (a menu entry) is making none.
    if (!elementRegistry.empty() && !elementRegistry.back()->windowHandle && !elementRegistry.back()->created)
        return elementRegistry.back();
    return nullptr;
}

bool IsElementRegistered(const GUIElement* element)
{
    return std::find(elementRegistry.begin(), elementRegistry.end(), element) != elementRegistry.end();
}

bool IsElementAlive(const GUIElement* element, HWND window)
{
    // Membership first: a destroyed element must not be read.
    return IsElementRegistered(element) && element->windowHandle == window;
}

GUIElement* FindElementById(std::int32_t elementId)
{
    // The first match wins; all elements without a drawn id share 0.
    for (GUIElement* element : elementRegistry) {
        if (element->id == elementId)
            return element;
    }
    return nullptr;
}

std::wstring WidenText(const std::string& narrow)
{
    std::wstring wide;
    wide.reserve(narrow.size());
    // Example: byte 0xE9 becomes code unit 0x00E9. Going through unsigned char keeps high bytes
    // from turning negative.
    for (char byte : narrow)
        wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
    return wide;
}

std::string NarrowText(const std::wstring& wide)
{
    std::string narrow;
    narrow.reserve(wide.size());
    // Round trips only for units below 256: 0x20AC, for instance, keeps just 0xAC.
    for (wchar_t unit : wide)
        narrow.push_back(static_cast<char>(static_cast<unsigned char>(unit & 0xFF)));
    return narrow;
}

std::wstring FormatInt64Wide(std::int64_t value)
{
    // Digits from the magnitude taken as unsigned, so the most negative value needs no special case.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // 32 slots hold the 20 digits of the largest magnitude.
    wchar_t digits[32];
    int count = 0;
    // A do loop so that 0 still writes one digit. Example: -305 stores 5, 0, 3 and emits "-305"
    // reading them backwards.
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    std::wstring result;
    if (value < 0)
        result.push_back(L'-');
    while (count > 0)
        result.push_back(digits[--count]);
    return result;
}

} // namespace VantorUtility
