#include "FormAbout.h"

#include <shellapi.h>

namespace VantorUtility {

namespace {

constexpr int boxWidth = 600;
constexpr int boxHeight = 300;
constexpr COLORREF linkBlue = RGB(0, 0, 255);
constexpr int enterKey = 13;
constexpr int escapeKey = 27;

// Restarted replacements that do not shorten the text may go on for ever (replacing "ab" by
// "bbaa" in "aab" does): past this many replacements, or this length of the result, the text
// is taken as such a case.
std::size_t RunawayLimit(const std::string& text, const std::string& replacement)
{
    return 4 * (text.size() + replacement.size()) + 4096;
}

FormAbout* BoxOf(GUIElement* element)
{
    if (auto* box = dynamic_cast<FormAbout*>(element))
        return box;
    if (dynamic_cast<Child*>(element))
        return dynamic_cast<FormAbout*>(element->parent);
    return nullptr;
}

std::unique_ptr<FontSpec> MakeArial(int height)
{
    return std::make_unique<FontSpec>("Arial", height);
}

std::string ReplaceEachOnce(const std::string& text, const std::string& find, const std::string& replacement)
{
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
        result.append(text, from, at - from).append(replacement);
        from = at + find.size();
    }
    return result.append(text, from, std::string::npos);
}

} // namespace

FormAbout::FormAbout(Form* owner) : Form(owner->instance, DialogWindow{}), ownerForm(owner)
{
    boxFont = MakeArial(14);
    titleFont = MakeArial(16);
    titleFont->bold = true;
    linkFont = MakeArial(16);
    linkFont->underline = true;
    font = boxFont.get();
    modalFrame = true;
    SetSize(boxWidth, boxHeight);
    CenterOnScreen();
    SetText("Info...");
    minimizeBox = false;
    resizable = false;
    onCreate = RouteCreated;
    onClose = RouteClose;
    onResize = RouteResize;
    onChar = AboutRouteChar;
    onKeyDown = AboutRouteKeyDown;
    onKeyUp = AboutRouteKeyUp;
    ownerForm->SetEnabled(false);
    ownerForm->companionForm = this;
}

FormAbout::~FormAbout()
{
    // Closed while still a FormAbout, so that OnCloseQuery releases the owner before the
    // elements and fonts the open window uses go away.
    DestroyOwnWindow();
    logoPanel.reset();
    copyrightLabel.reset();
    logoPicture.reset();
    titleLabel.reset();
    noticeBox.reset();
    okButton.reset();
    titleFont.reset();
    linkFont.reset();
    urlLink.reset();
    mailLink.reset();
    font = nullptr;
    boxFont.reset();
}

void FormAbout::HandleShow()
{
    if (HasWindow()) {
        SetClientSize(boxWidth, boxHeight);
        return;
    }
    // The first show comes from inside CreateWindowExW, before `created` is set (so
    // SetClientSize would do nothing) and before the box is first painted; the creation message
    // has stored the handle, and the contents are laid out for a 600 x 300 client area already.
    RECT bounds{};
    RECT client{};
    if (!windowHandle || !::GetWindowRect(windowHandle, &bounds) || !::GetClientRect(windowHandle, &client))
        return;
    width = boxWidth + (bounds.right - bounds.left) - client.right;
    height = boxHeight + (bounds.bottom - bounds.top) - client.bottom;
    ::SetWindowPos(windowHandle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormAbout::OnCreate()
{
    int boxW = width;
    int boxH = height;
    RECT client{};
    if (HasWindow() && ::GetClientRect(windowHandle, &client)) {
        boxW = client.right;
        boxH = client.bottom;
    }

    logoPanel = std::make_unique<PanelChildren>(this);
    logoPanel->SetSize(logoWidth + 20, boxH - 20);
    logoPanel->SetPosition(10, 10);
    logoPanel->SetBorder(true);
    logoPanel->onChar = AboutRouteChar;
    logoPanel->Create();

    logoPicture = std::make_unique<Image>(logoPanel.get(), logoResource);
    logoPicture->SetSize(logoWidth, logoHeight);
    logoPicture->SetPosition(5, 5);
    logoPicture->onChar = AboutRouteChar;
    logoPicture->Create();

    const int columnLeft = logoWidth + 45;
    const int columnWidth = boxW - logoWidth - 55;

    titleLabel = std::make_unique<Label>(this, titleText);
    titleLabel->SetSize(columnWidth, 25);
    titleLabel->SetPosition(columnLeft, 10);
    titleLabel->SetFont(titleFont.get());
    titleLabel->onChar = AboutRouteChar;
    titleLabel->Create();

    copyrightLabel = std::make_unique<Label>(this, copyrightText);
    copyrightLabel->SetSize(columnWidth, 25);
    copyrightLabel->SetFont(font);
    copyrightLabel->SetPosition(columnLeft, 35);
    copyrightLabel->onChar = AboutRouteChar;
    copyrightLabel->Create();

    const auto makeLink = [&](const std::string& linkText, int linkLeft) {
        auto link = std::make_unique<CellControl>(this);
        link->SetTextColor(linkBlue);
        link->textAlign = 0;
        link->SetText(linkText);
        link->SetHandCursor(true);
        link->onMouseDown = AboutRouteLink;
        link->SetFont(linkFont.get());
        link->SetSize(150, 22);
        link->SetPosition(linkLeft, 55);
        link->onChar = AboutRouteChar;
        link->Create();
        return link;
    };
    urlLink = makeLink(homeUrl, columnLeft);
    mailLink = makeLink(ReplaceAll(homeUrl, "http://www.", "info@"), columnLeft + 160);

    noticeBox = std::make_unique<TextBox>(this, noticeText);
    noticeBox->SetSize(columnWidth, boxH - 145);
    noticeBox->SetPosition(columnLeft, 85);
    noticeBox->SetMultiline(true);
    noticeBox->SetReadOnly(true);
    noticeBox->SetVScrollBar(true);
    noticeBox->onChar = AboutRouteChar;
    noticeBox->Create();

    okButton = std::make_unique<Button>(this, "OK");
    okButton->SetSize(80, 25);
    const int buttonWidth = okButton->GetSize().width;
    okButton->SetPosition(columnLeft + columnWidth / 2 - buttonWidth / 2, boxH - 50);
    okButton->onCommand = AboutRouteOk;
    okButton->onChar = AboutRouteChar;
    okButton->Create();

    okButton->Focus();
}

bool FormAbout::OnCloseQuery()
{
    ownerForm->companionForm = nullptr;
    ownerForm->SetEnabled(true);
    return true;
}

void FormAbout::OnResize()
{
}

bool FormAbout::OnChar(int character)
{
    if (character != enterKey && character != escapeKey)
        return true;
    OnButtonClick(okButton.get());
    return false;
}

void FormAbout::OnKeyDown(int)
{
}

void FormAbout::OnKeyUp(int)
{
}

void FormAbout::OnButtonClick(GUIElement* button)
{
    if (!button || !okButton || button->id != okButton->id)
        return;
    ::SendMessageW(windowHandle, WM_CLOSE, 0, 0);
    created = false;
}

void FormAbout::OnLinkClick(GUIElement* cell, int, int)
{
    if (urlLink && cell->id == urlLink->id)
        ShellOpen(homeUrl);
    else if (mailLink && cell->id == mailLink->id)
        ShellOpen("mailto:" + mailLink->GetText());
}

bool AboutRouteChar(GUIElement* element, int character)
{
    FormAbout* box = BoxOf(element);
    return box ? box->OnChar(character) : true;
}

int AboutRouteLink(GUIElement* element, HWND, int x, int y)
{
    if (FormAbout* box = BoxOf(element))
        box->OnLinkClick(element, x, y);
    return 0;
}

void AboutRouteOk(GUIElement* element)
{
    if (FormAbout* box = BoxOf(element))
        box->OnButtonClick(element);
}

int AboutRouteKeyDown(GUIElement* element, int key)
{
    if (FormAbout* box = BoxOf(element))
        box->OnKeyDown(key);
    return 0;
}

int AboutRouteKeyUp(GUIElement* element, int key)
{
    if (FormAbout* box = BoxOf(element))
        box->OnKeyUp(key);
    return 0;
}

void ShellOpen(const std::string& target)
{
    ::ShellExecuteW(nullptr, L"open", WidenText(target).c_str(), nullptr, nullptr, SW_SHOW);
}

std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement)
{
    if (find.empty())
        return text;
    if (replacement.find(find) != std::string::npos)
        return ReplaceEachOnce(text, find, replacement);
    // A replacement shorter than the text it replaces makes the result shorter each time, so
    // the rule ends; otherwise the runaway limit watches it.
    const bool mayRunAway = replacement.size() >= find.size();
    const std::size_t limit = RunawayLimit(text, replacement);
    std::string result = text;
    std::size_t from = 0;
    std::size_t replacements = 0;
    for (std::size_t at = result.find(find); at != std::string::npos; at = result.find(find, from)) {
        result.replace(at, find.size(), replacement);
        // Nothing before `at` matched, so a match after this replacement starts no earlier
        // than find.size() - 1 characters before it: searching from there is the same as
        // searching from the beginning.
        from = at >= find.size() - 1 ? at - (find.size() - 1) : 0;
        if (mayRunAway && (++replacements > limit || result.size() > limit))
            return ReplaceEachOnce(text, find, replacement);
    }
    return result;
}

} // namespace VantorUtility
