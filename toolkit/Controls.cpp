/*
 * Implements three toolkit controls over standard windows: a label on a static, a picture on a
 * bitmap static and a text box on an edit control. Each Create returns at once when created is
 * set, builds a style from the element's flags, makes the window through CreateControlWindow and
 * marks it created (Image only when a window was made) before applying tooltip and font. Image
 * owns the single bitmap in picture and hands each new one to the control through ReplacePicture
 * and HandToControl, which decide what gets deleted. TextBox keeps its options as flags, and
 * ApplyStyle rewrites the live window's style from Style().
 */
#include "Controls.h"

#include "Drawing.h"

namespace VantorUtility {

namespace {

constexpr wchar_t passwordCharacter = L'*';

// A border gives a window both WS_BORDER here and WS_EX_CLIENTEDGE below, in each control of this
// file.
DWORD BorderStyle(bool border)
{
    return border ? WS_BORDER : 0;
}

DWORD BorderExtendedStyle(bool border)
{
    return border ? WS_EX_CLIENTEDGE : 0;
}

DWORD DisabledStyle(bool enabled)
{
    return enabled ? 0 : WS_DISABLED;
}

} // namespace

// Label

Label::Label(GUIElement* container, const std::string& caption) : Child(container)
{
    text = WidenText(caption);
    kind = "label";
    width = 80;
    height = 30;
}

void Label::Create()
{
    if (created)
        return;
    DWORD style = WS_CHILD | WS_VISIBLE | SS_NOTIFY | DisabledStyle(enabled) | BorderStyle(border);
    // Right alignment wins when both alignments are set.
    if (alignRight)
        style |= SS_RIGHT;
    else if (alignCentre)
        style |= SS_CENTER;
    CreateControlWindow(L"static", style, BorderExtendedStyle(border));
    created = true;
    ApplyTooltipAndFont();
}

// Image

Image::Image(GUIElement* container, std::int32_t resourceNumber) : Child(container), resourceId(resourceNumber)
{
    kind = "image";
}

Image::~Image()
{
    // The control may hold a copy of the picture; taking the picture back frees that too.
    if (HasWindow() && ::IsWindow(windowHandle))
        HandToControl(nullptr, picture);
    // Deleted only after the control has let go of it above.
    if (picture)
        ::DeleteObject(picture);
}

void Image::Create()
{
    if (created)
        return;
    const DWORD style =
        WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY | DisabledStyle(enabled) | BorderStyle(border);
    // When no window is made, created stays false and no picture is loaded, so a later Create
    // tries again.
    if (!CreateControlWindow(L"static", style, BorderExtendedStyle(border)))
        return;
    created = true;
    // A resourceId of -1 marks a file as the source; any other number goes to LoadResource, which
    // loads nothing for 0 or below.
    if (resourceId == -1)
        LoadFile(filePath);
    else
        LoadResource(resourceId);
    ApplyTooltipAndFont();
}

void Image::LoadFile(const std::string& path)
{
    // The source is recorded even without a window so that Create can load it later; an empty path
    // leaves the shown picture as it is.
    filePath = path;
    resourceId = -1;
    if (!HasWindow() || path.empty())
        return;
    ReplacePicture(LoadPictureFile(path));
}

void Image::LoadResource(std::int32_t resourceNumber)
{
    filePath.clear();
    resourceId = resourceNumber;
    if (!HasWindow() || resourceNumber <= 0)
        return;
    // Only the low 16 bits are used as the ordinal, so 0x10005 loads resource 5. A failed load
    // yields null, which clears the shown picture.
    ReplacePicture(static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr),
                                                     MAKEINTRESOURCEW(resourceNumber & 0xFFFF), IMAGE_BITMAP, 0,
                                                     0, LR_CREATEDIBSECTION)));
}

void Image::ShowPicture(HBITMAP made)
{
    filePath.clear();
    // resourceId 0 makes a later Create load nothing. Without a window the made bitmap is still
    // owned here and is deleted at once.
    resourceId = 0;
    if (!HasWindow()) {
        if (made)
            ::DeleteObject(made);
        return;
    }
    ReplacePicture(made);
}

void Image::ReplacePicture(HBITMAP loaded)
{
    // The control is told first, so that it never holds a picture that is already deleted.
    const HBITMAP shown = picture;
    picture = loaded;
    // Passing the old picture as owned keeps HandToControl from deleting it, so it is deleted
    // exactly once, just below.
    HandToControl(loaded, shown);
    if (shown)
        ::DeleteObject(shown);
}

void Image::HandToControl(HBITMAP bitmap, HBITMAP owned)
{
    // A static of common controls 6 keeps a copy of a 32-bit picture with alpha and hands the
    // copy back at the next change: nobody but the caller will ever delete it.
    const auto previous = reinterpret_cast<HBITMAP>(
        ::SendMessageW(windowHandle, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    // Only a bitmap that the caller neither owns nor just passed in is deleted, so no bitmap is
    // deleted twice.
    if (previous && previous != owned && previous != bitmap)
        ::DeleteObject(previous);
}

// TextBox

TextBox::TextBox(GUIElement* container, const std::string& initialText) : Child(container)
{
    text = WidenText(initialText);
    kind = "textbox";
    width = 80;
    height = 30;
}

DWORD TextBox::Style() const
{
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | DisabledStyle(enabled) | BorderStyle(border);
    if (hScrollBar)
        style |= WS_HSCROLL;
    if (vScrollBar)
        style |= WS_VSCROLL;
    if (numeric)
        style |= ES_NUMBER;
    // A multiline box without word wrap scrolls sideways instead of wrapping; a single-line box
    // always scrolls sideways.
    if (multiline) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (!wordWrap)
            style |= ES_AUTOHSCROLL;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (readOnly)
        style |= ES_READONLY;
    // Uppercase wins over lowercase when both are set.
    if (uppercase)
        style |= ES_UPPERCASE;
    else if (lowercase)
        style |= ES_LOWERCASE;
    if (alignRight)
        style |= ES_RIGHT;
    else if (alignCentre)
        style |= ES_CENTER;
    return style;
}

void TextBox::Create()
{
    if (created)
        return;
    CreateControlWindow(L"edit", Style(), BorderExtendedStyle(border));
    created = true;
    // A maxLength of -1 leaves the control's own limit in place.
    if (maxLength != -1 && windowHandle)
        ::SendMessageW(windowHandle, EM_LIMITTEXT, static_cast<WPARAM>(maxLength), 0);
    ApplyTooltipAndFont();
}

void TextBox::ApplyStyle()
{
    if (!HasWindow())
        return;
    // The window keeps whatever visibility Show and Hide gave it.
    const auto current = static_cast<DWORD>(::GetWindowLongPtrW(windowHandle, GWL_STYLE));
    // Style() always includes WS_VISIBLE, so that bit is replaced by the window's current one: a
    // hidden box stays hidden.
    const DWORD style = (Style() & ~static_cast<DWORD>(WS_VISIBLE)) | (current & WS_VISIBLE);
    // A return of 0 is taken as failure and skips the rest. Otherwise read-only and the password
    // character are also set by message, and SWP_FRAMECHANGED makes border and scroll bar changes
    // show.
    if (::SetWindowLongPtrW(windowHandle, GWL_STYLE, static_cast<LONG_PTR>(style)) == 0)
        return;
    ::SendMessageW(windowHandle, EM_SETREADONLY, readOnly, 0);
    ::SendMessageW(windowHandle, EM_SETPASSWORDCHAR, password ? passwordCharacter : 0, 0);
    ::SetWindowPos(windowHandle, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TextBox::SetOption(bool& option, bool on)
{
    // Before the window exists, ApplyStyle returns at once and only the flag changes.
    option = on;
    ApplyStyle();
}

void TextBox::SetMultiline(bool on) { SetOption(multiline, on); }
void TextBox::SetHScrollBar(bool on) { SetOption(hScrollBar, on); }
void TextBox::SetVScrollBar(bool on) { SetOption(vScrollBar, on); }
void TextBox::SetReadOnly(bool on) { SetOption(readOnly, on); }
void TextBox::SetNumeric(bool on) { SetOption(numeric, on); }
void TextBox::SetPassword(bool on) { SetOption(password, on); }
void TextBox::SetLowercase(bool on) { SetOption(lowercase, on); }
void TextBox::SetUppercase(bool on) { SetOption(uppercase, on); }
void TextBox::SetAlignRight(bool on) { SetOption(alignRight, on); }
void TextBox::SetAlignCentre(bool on) { SetOption(alignCentre, on); }
void TextBox::SetBorder(bool on) { SetOption(border, on); }
void TextBox::SetWordWrap(bool on) { SetOption(wordWrap, on); }

} // namespace VantorUtility
