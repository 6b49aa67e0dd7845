#include "FormAnalysis.h"

#include <algorithm>

namespace MyGame {

using namespace VantorUtility;

namespace {

// Room for the 32 holds and the cost line in the fixed-pitch font (15 pixels a line), each as
// wide as the longest: a value, five cards and "(la tua scelta)".
constexpr int clientWidth = 440;
constexpr int clientHeight = 570;
constexpr int margin = 10;
constexpr int noteHeight = 36;
constexpr int escapeKey = 27;

// The outer size of a window with a caption and no sizing border whose client area is
// width x height.
SIZE FrameSize(int width, int height)
{
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The FormAnalysis an element belongs to: a child's parent, or the element itself.
FormAnalysis* FormOf(GUIElement* element)
{
    if (dynamic_cast<Child*>(element))
        return dynamic_cast<FormAnalysis*>(element->parent);
    return dynamic_cast<FormAnalysis*>(element);
}

} // namespace

void PlaceBesideOwner(Form& window, const Form* owner)
{
    RECT ownerPlace{};
    RECT work{};
    if (!owner || !owner->HasWindow() || !::GetWindowRect(owner->windowHandle, &ownerPlace) ||
        !::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        window.CenterOnScreen();
        return;
    }
    const int roomRight = work.right - ownerPlace.right;
    const int roomLeft = ownerPlace.left - work.left;
    int left = work.left;
    if (roomRight >= window.width)
        left = ownerPlace.right;
    else if (roomLeft >= window.width)
        left = ownerPlace.left - window.width;
    else if (roomRight >= roomLeft)
        left = work.right - window.width;
    const int top = std::max<int>(work.top, std::min<int>(ownerPlace.top, work.bottom - window.height));
    window.SetPosition(std::max<int>(work.left, left), top);
}

void SizeAndPlaceBesideOwner(Form& window, const Form* owner, int clientWidth, int clientHeight)
{
    const SIZE frame = FrameSize(clientWidth, clientHeight);
    window.SetSize(frame.cx, frame.cy);
    PlaceBesideOwner(window, owner);
}

FormAnalysis::FormAnalysis(Form* owner)
    : Form(owner->instance), ownerForm(owner), noteFont(std::make_unique<FontSpec>("Arial", 15)),
      linesFont(std::make_unique<FontSpec>("Courier New", 15))
{
    linesFont->fixedPitch = true;
    font = noteFont.get();
    // Made at its final size: the window is laid out once.
    SizeAndPlaceBesideOwner(*this, ownerForm, clientWidth, clientHeight);
    SetTextW(L"Analisi della mano");
    minimizeBox = false;
    resizable = false;
    onCreate = RouteCreated;
    onChar = AnalysisRouteChar;
}

FormAnalysis::~FormAnalysis()
{
    // The window goes first, so that no element is asked anything once it is gone.
    DestroyOwnWindow();
    linesBox.reset();
    noteLabel.reset();
    font = nullptr;
    linesFont.reset();
    noteFont.reset();
}

void FormAnalysis::OnCreate()
{
    // Owned by the game window: always above it, hidden while it is minimized, gone with it.
    if (ownerForm && ownerForm->HasWindow())
        ::SetWindowLongPtrW(windowHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerForm->windowHandle));

    // Laid out for the client area the window is made with.
    int areaWidth = clientWidth;
    int areaHeight = clientHeight;
    RECT client{};
    if (windowHandle && ::GetClientRect(windowHandle, &client)) {
        areaWidth = client.right;
        areaHeight = client.bottom;
    }
    const int innerWidth = areaWidth - 2 * margin;

    noteLabel = std::make_unique<Label>(
        this, "Ogni modo di tenere le carte, dal migliore: la vincita media, in volte la puntata, e le carte tenute.");
    noteLabel->SetFont(font);
    noteLabel->SetPosition(margin, margin);
    noteLabel->SetSize(innerWidth, noteHeight);
    noteLabel->onChar = AnalysisRouteChar;
    noteLabel->Create();

    const int linesTop = margin + noteHeight + margin / 2;
    linesBox = std::make_unique<TextBox>(this, "");
    linesBox->multiline = true;
    linesBox->readOnly = true;
    linesBox->vScrollBar = true;
    linesBox->SetTextW(linesText);
    linesBox->SetFont(linesFont.get());
    linesBox->SetPosition(margin, linesTop);
    linesBox->SetSize(innerWidth, areaHeight - margin - linesTop);
    linesBox->onChar = AnalysisRouteChar;
    linesBox->Create();
    linesBox->Focus();
}

void FormAnalysis::HandleDestroy()
{
    created = false;
    Form::HandleDestroy();
}

HBRUSH FormAnalysis::HandleControlColor(HDC deviceContext)
{
    if (!linesBox || !linesBox->windowHandle || ::WindowFromDC(deviceContext) != linesBox->windowHandle)
        return nullptr;
    ::SetBkColor(deviceContext, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(deviceContext, ::GetSysColor(COLOR_WINDOWTEXT));
    return ::GetSysColorBrush(COLOR_WINDOW); // the system's: never deleted
}

void FormAnalysis::ShowLines(const std::vector<std::wstring>& lines)
{
    linesText.clear();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            linesText += L"\r\n";
        linesText += lines[index];
    }
    if (HasWindow())
        linesBox->SetTextW(linesText);
}

bool FormAnalysis::IsOpen() const
{
    return HasWindow() && ::IsWindow(windowHandle);
}

void FormAnalysis::BringForward()
{
    if (IsOpen())
        ::SetForegroundWindow(windowHandle);
}

bool FormAnalysis::OnChar(int character)
{
    if (character != escapeKey)
        return true;
    ::SendMessageW(windowHandle, WM_CLOSE, 0, 0);
    return false;
}

bool AnalysisRouteChar(GUIElement* element, int character)
{
    FormAnalysis* form = FormOf(element);
    return form ? form->OnChar(character) : true;
}

} // namespace MyGame
