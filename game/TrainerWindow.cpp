/*
 * Gives the trainer's statistics and analysis windows their shared behaviour: a fixed size worked
 * out from the wanted client area, placement beside the game window, a read-only text box in the
 * system's window colours, and Escape closing the window. The constructor sizes and places the
 * form before any window exists. Once the window is created, TakeOwnerAndMeasure hands it to the
 * game window as owner. Characters from any element reach TrainerWindowRouteChar, which finds the
 * TrainerWindow and lets its OnChar decide.
 */
#include "TrainerWindow.h"

#include <algorithm>

namespace MyGame {

using namespace VantorUtility;

namespace {

// The character code that WM_CHAR delivers for the Escape key.
constexpr int escapeKey = 27;

} // namespace

void PlaceBesideOwner(Form& window, const Form* owner)
{
    RECT ownerPlace{};
    RECT work{};
    // Centring is the fallback in every failing case: no owner, an owner without a window, or
    // either system query failing.
    if (!owner || !owner->HasWindow() || !::GetWindowRect(owner->windowHandle, &ownerPlace) ||
        !::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        window.CenterOnScreen();
        return;
    }
    // Example: work area 0..1920 and a window 500 wide. With the owner at 400..1200, roomRight is
    // 720, so left = 1200. With the owner at 1000..1800, roomRight is 120 and roomLeft is 1000, so
    // left = 500.
    const int roomRight = work.right - ownerPlace.right;
    const int roomLeft = ownerPlace.left - work.left;
    // This stays as the result only when neither side fits and the left has more room.
    int left = work.left;
    if (roomRight >= window.width)
        left = ownerPlace.right;
    else if (roomLeft >= window.width)
        left = ownerPlace.left - window.width;
    else if (roomRight >= roomLeft)
        left = work.right - window.width;
    // The top is level with the owner, raised so that the bottom fits. If the window is taller
    // than the work area, the work area's top wins.
    const int top = std::max<int>(work.top, std::min<int>(ownerPlace.top, work.bottom - window.height));
    // A window wider than the work area would get a left edge before work.left; the clamp keeps
    // its left edge in view.
    window.SetPosition(std::max<int>(work.left, left), top);
}

std::wstring JoinLines(const std::vector<std::wstring>& lines)
{
    std::wstring joined;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            joined += L"\r\n";
        joined += lines[index];
    }
    return joined;
}

TrainerWindow::TrainerWindow(Form* owner, const std::wstring& caption, int clientWidth, int clientHeight)
    : Form(owner->instance), ownerForm(owner), clientSize{clientWidth, clientHeight}
{
    // Made at its final size: the window is laid out once.
    const SIZE frame = FrameSizeFor(clientWidth, clientHeight, WS_CAPTION | WS_SYSMENU, false);
    // The size must be set first, because PlaceBesideOwner reads width and height.
    SetSize(frame.cx, frame.cy);
    PlaceBesideOwner(*this, ownerForm);
    SetTextW(caption);
    minimizeBox = false;
    resizable = false;
    onCreate = RouteCreated;
    onChar = TrainerWindowRouteChar;
}

// On a top-level window, GWLP_HWNDPARENT sets the owner, not a parent. If there is no handle or
// the query fails, the size asked for in the constructor is returned.
SIZE TrainerWindow::TakeOwnerAndMeasure()
{
    // Owned by the game window: always above it, hidden while it is minimized, gone with it.
    if (ownerForm && ownerForm->HasWindow())
        ::SetWindowLongPtrW(windowHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerForm->windowHandle));
    RECT client{};
    if (windowHandle && ::GetClientRect(windowHandle, &client))
        return {client.right, client.bottom};
    return clientSize;
}

void TrainerWindow::HandleDestroy()
{
    created = false;
    Form::HandleDestroy();
}

HBRUSH TrainerWindow::HandleControlColor(HDC deviceContext)
{
    const TextBox* box = TextBoxOnWhite();
    // Only the text box's own device context gets the window colours; for any other control this
    // returns null.
    if (!box || !box->windowHandle || ::WindowFromDC(deviceContext) != box->windowHandle)
        return nullptr;
    ::SetBkColor(deviceContext, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(deviceContext, ::GetSysColor(COLOR_WINDOWTEXT));
    return ::GetSysColorBrush(COLOR_WINDOW); // the system's: never deleted
}

bool TrainerWindow::IsOpen() const
{
    return HasWindow() && ::IsWindow(windowHandle);
}

void TrainerWindow::BringForward()
{
    if (IsOpen())
        ::SetForegroundWindow(windowHandle);
}

bool TrainerWindow::OnChar(int character)
{
    if (character != escapeKey)
        return true;
    ::SendMessageW(windowHandle, WM_CLOSE, 0, 0);
    return false;
}

bool TrainerWindowRouteChar(GUIElement* element, int character)
{
    // A child's window is its parent; the window itself has none above it.
    GUIElement* window = dynamic_cast<Child*>(element) ? element->parent : element;
    auto* trainerWindow = dynamic_cast<TrainerWindow*>(window);
    return trainerWindow ? trainerWindow->OnChar(character) : true;
}

} // namespace MyGame
