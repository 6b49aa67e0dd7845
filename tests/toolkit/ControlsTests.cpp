// Label, Image and TextBox on real windows: styles from the options, pictures at their own
// size, typing limits, the password character, and what a control does when its window
// could not be made.
#include "Controls.h"
#include "MessagePump.h"
#include "Panels.h"
#include "Pixels.h"
#include "ResourceIds.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <string>

using namespace VantorUtility;
using VantorTest::PumpMessages;
using VantorTest::RecordingForm;

namespace {

// Reads the window's style bits. They fit in 32 bits, so the cast to DWORD loses nothing.
DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
}

// Same read as StyleOf, for the extended styles. WS_EX_CLIENTEDGE is one of these, which is why
// the border checks read both words.
DWORD ExtendedStyleOf(HWND window)
{
    return static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
}

SIZE ClientSize(HWND window)
{
    // A client rectangle always starts at 0,0, so its right and bottom edges are the width and
    // height.
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

std::wstring WindowText(HWND window)
{
    // Reads at most 127 characters plus the terminator. The zeroed buffer makes a failed read come
    // back as an empty string.
    wchar_t buffer[128] = {};
    ::GetWindowTextW(window, buffer, 128);
    return buffer;
}

} // namespace

// Each case builds a fresh label on the same form, so the options of one case cannot leak into the
// next.
TEST(Label, AlignmentAndBorderFollowTheOptions)
{
    RecordingForm form;
    form.Create();
    struct Case {
        bool right;
        bool centre;
        bool border;
        DWORD alignment;
    };
    const Case cases[] = {
        {false, false, false, SS_LEFT},
        {false, true, false, SS_CENTER},
        {true, false, true, SS_RIGHT},
        {true, true, false, SS_RIGHT}, // right wins over centre
    };
    for (const Case& c : cases) {
        // Names the failing combination, because the four cases differ only in booleans.
        SCOPED_TRACE(testing::Message() << "right " << c.right << " centre " << c.centre);
        Label label(&form, "Punteggio: 0");
        label.alignRight = c.right;
        label.alignCentre = c.centre;
        label.border = c.border;
        label.Create();
        const DWORD style = StyleOf(label.windowHandle);
        // The alignment is a value held in the low bits, not a set of flags. SS_LEFT is zero, so
        // the masked value is compared whole.
        EXPECT_EQ(style & SS_TYPEMASK, c.alignment);
        EXPECT_TRUE(style & SS_NOTIFY) << "clicks reach its mouse callbacks";
        // A border needs both WS_BORDER and the sunken client edge. A label without a border must
        // have neither.
        EXPECT_EQ((style & WS_BORDER) != 0, c.border);
        EXPECT_EQ((ExtendedStyleOf(label.windowHandle) & WS_EX_CLIENTEDGE) != 0, c.border);
        EXPECT_EQ(WindowText(label.windowHandle), L"Punteggio: 0");
    }
}

// SetSize asks for 100 by 30, but the picture decides: the client area must come out at the
// bitmap's 286 by 76.
TEST(Image, ResourcePictureShowsAtTheBitmapsOwnSize)
{
    RecordingForm form;
    form.SetSize(400, 200);
    form.Create();
    Image image(&form, IDB_PAY_TABLE);
    image.SetSize(100, 30);
    image.SetPosition(5, 5);
    image.Create();
    ASSERT_NE(image.picture, nullptr);
    const SIZE shown = ClientSize(image.windowHandle);
    EXPECT_EQ(shown.cx, 286);
    EXPECT_EQ(shown.cy, 76);
    // The control must hold the very handle that Image keeps in picture, not a copy of it.
    EXPECT_EQ(reinterpret_cast<HBITMAP>(::SendMessageW(image.windowHandle, STM_GETIMAGE, IMAGE_BITMAP, 0)),
              image.picture);

    // What the control shows is the bitmap itself.
    ::UpdateWindow(image.windowHandle);
    // UpdateWindow and the pump let the control paint before its pixels are sampled.
    PumpMessages();
    // A memory DC with the bitmap selected gives the source pixels. The three sample points all
    // lie inside the 286 by 76 picture.
    HDC memory = ::CreateCompatibleDC(nullptr);
    // The previous object is put back before DeleteDC, so the bitmap is not left selected into a
    // DC that is being freed.
    HGDIOBJ previous = ::SelectObject(memory, image.picture);
    for (const POINT p : {POINT{10, 10}, POINT{143, 38}, POINT{280, 70}})
        EXPECT_EQ(VantorTest::ClientPixel(image.windowHandle, p.x, p.y), ::GetPixel(memory, p.x, p.y));
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
}

// Zero and negative numbers only change resourceId. The bitmap already shown stays loaded and
// shown. A later valid number loads again and resizes the control, here to a width of 163.
TEST(Image, ResourceNumbersBelowOneOnlyRecordTheNumber)
{
    RecordingForm form;
    form.Create();
    Image image(&form, IDB_LOGO);
    image.Create();
    const HBITMAP shown = image.picture;
    ASSERT_NE(shown, nullptr);
    for (const int number : {0, -5}) {
        image.LoadResource(number);
        EXPECT_EQ(image.resourceId, number);
        EXPECT_EQ(image.picture, shown) << "the live picture stays";
    }
    image.LoadResource(IDB_ABOUT_LOGO);
    EXPECT_NE(image.picture, nullptr);
    EXPECT_EQ(ClientSize(image.windowHandle).cx, 163);
}

// LoadFile sets resourceId to -1 and only records the path. The file is read by Create, and the
// control then takes the file's 200 by 50 size.
TEST(Image, FileRecordedBeforeCreationIsLoadedByCreate)
{
    RecordingForm form;
    form.Create();
    Image image(&form, IDB_LOGO);
    image.LoadFile(VANTOR_RESOURCE_DIR "/Logo.bmp");
    EXPECT_EQ(image.resourceId, -1);
    EXPECT_EQ(image.picture, nullptr) << "nothing is loaded before the window exists";
    image.Create();
    ASSERT_NE(image.picture, nullptr);
    EXPECT_EQ(ClientSize(image.windowHandle).cx, 200);
    EXPECT_EQ(ClientSize(image.windowHandle).cy, 50);
}

// A load that fails has already deleted the old picture: the control must then be told to
// show nothing, instead of keeping and painting a handle that is gone.
TEST(Image, AFailedLoadLeavesTheControlEmptyWithNoDeadHandle)
{
    RecordingForm form;
    form.SetSize(300, 120);
    form.Create();
    // The table holds captureless lambdas, which convert to plain function pointers, so a single
    // table covers both ways a load can fail.
    struct Case {
        const char* name;
        void (*load)(Image&);
    };
    const Case cases[] = {
        {"missing resource", [](Image& image) { image.LoadResource(4321); }},
        {"missing file", [](Image& image) { image.LoadFile(VANTOR_RESOURCE_DIR "/NoSuchPicture.bmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image(&form, IDB_LOGO);
        image.Create();
        const HBITMAP old = image.picture;
        ASSERT_NE(old, nullptr);
        c.load(image);
        EXPECT_EQ(image.picture, nullptr);
        // GetObjectType answers 0 for a handle that no longer names any GDI object.
        EXPECT_EQ(::GetObjectType(old), 0u) << "the old picture is deleted";
        // A result of 0 from STM_GETIMAGE means the control was handed no picture at all, so it
        // cannot paint the deleted one.
        EXPECT_EQ(::SendMessageW(image.windowHandle, STM_GETIMAGE, IMAGE_BITMAP, 0), 0)
            << "the control still holds the deleted picture";

        // A failed load does not leave the control stuck: the next good load is set on it again.
        image.LoadResource(IDB_ABOUT_LOGO);
        ASSERT_NE(image.picture, nullptr);
        EXPECT_EQ(reinterpret_cast<HBITMAP>(::SendMessageW(image.windowHandle, STM_GETIMAGE, IMAGE_BITMAP, 0)),
                  image.picture)
            << "a later load shows again";
    }
}

TEST(Image, StaysUncreatedWhenItsWindowCannotBeMade)
{
    // The form has no window, so the child window cannot be made. Image must then leave created
    // false and load nothing.
    RecordingForm form; // never created: no parent window for the child
    Image image(&form, IDB_LOGO);
    image.Create();
    EXPECT_FALSE(image.created);
    EXPECT_EQ(image.windowHandle, nullptr);
    EXPECT_EQ(image.picture, nullptr);
}

TEST(TextBox, StyleFollowsTheOptions)
{
    RecordingForm form;
    form.Create();
    struct Case {
        const char* name;
        void (*configure)(TextBox&);
        DWORD present;
        DWORD absent;
    };
    // In each row, the bits in present must all be set and the bits in absent must all be clear.
    // An absent of 0 checks nothing.
    const Case cases[] = {
        {"single line", [](TextBox&) {}, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, ES_MULTILINE},
        {"single line ignores word wrap", [](TextBox& box) { box.wordWrap = true; }, ES_AUTOHSCROLL, 0},
        {"multi-line", [](TextBox& box) { box.multiline = true; },
         ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_AUTOHSCROLL, 0},
        {"multi-line with word wrap",
         [](TextBox& box) {
             box.multiline = true;
             box.wordWrap = true;
         },
         ES_MULTILINE, ES_AUTOHSCROLL},
        {"upper wins over lower",
         [](TextBox& box) {
             box.uppercase = true;
             box.lowercase = true;
         },
         ES_UPPERCASE, ES_LOWERCASE},
        {"right wins over centre",
         [](TextBox& box) {
             box.alignRight = true;
             box.alignCentre = true;
         },
         ES_RIGHT, ES_CENTER},
        {"read-only digits with bars",
         [](TextBox& box) {
             box.readOnly = true;
             box.numeric = true;
             box.hScrollBar = true;
             box.vScrollBar = true;
             box.border = false;
         },
         ES_READONLY | ES_NUMBER | WS_HSCROLL | WS_VSCROLL, WS_BORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox box(&form, "testo");
        c.configure(box);
        box.Create();
        const DWORD style = StyleOf(box.windowHandle);
        EXPECT_EQ(style & c.present, c.present);
        EXPECT_EQ(style & c.absent, 0u);
        // The extended edge is compared with box.border as the configure step left it, so the last
        // row expects no client edge.
        EXPECT_EQ((ExtendedStyleOf(box.windowHandle) & WS_EX_CLIENTEDGE) != 0, box.border);
    }
}

TEST(TextBox, MaxLengthRefusesTheEleventhTypedCharacter)
{
    RecordingForm form;
    form.Create();
    TextBox box(&form, "");
    box.maxLength = 10;
    box.SetSize(200, 24);
    box.Create();
    // Sends 'a' through 'k', one character per message with a repeat count of 1. The box must keep
    // the first ten and drop 'k'.
    for (int i = 0; i < 11; ++i)
        ::SendMessageW(box.windowHandle, WM_CHAR, 'a' + i, 1);
    EXPECT_EQ(box.GetText(), "abcdefghij");
}

// Setting the password field before Create is not enough: the character is applied only by
// ApplyStyle, and SetPassword(false) removes it again.
TEST(TextBox, PasswordCharacterAppearsOnlyWithApplyStyle)
{
    RecordingForm form;
    form.Create();
    TextBox box(&form, "segreto");
    box.password = true;
    box.Create();
    EXPECT_EQ(::SendMessageW(box.windowHandle, EM_GETPASSWORDCHAR, 0, 0), 0) << "Create does not set it";
    box.ApplyStyle();
    EXPECT_EQ(::SendMessageW(box.windowHandle, EM_GETPASSWORDCHAR, 0, 0), '*');
    box.SetPassword(false);
    EXPECT_EQ(::SendMessageW(box.windowHandle, EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST(TextBox, SettersApplyTheOptionsToTheLiveControl)
{
    RecordingForm form;
    form.Create();
    TextBox box(&form, "avviso");
    box.Create();
    EXPECT_FALSE(StyleOf(box.windowHandle) & ES_READONLY);
    box.SetReadOnly(true);
    EXPECT_TRUE(StyleOf(box.windowHandle) & ES_READONLY);
    box.SetVScrollBar(true);
    EXPECT_TRUE(StyleOf(box.windowHandle) & WS_VSCROLL);
    ::SendMessageW(box.windowHandle, WM_CHAR, 'x', 1);
    EXPECT_EQ(box.GetText(), "avviso") << "read-only refuses typing";
}

// Every setter applies the whole style again; a box that was hidden stays hidden.
TEST(TextBox, SettersKeepAHiddenBoxHidden)
{
    RecordingForm form;
    form.Create();
    struct Case {
        const char* name;
        void (*set)(TextBox&);
    };
    const Case cases[] = {
        {"multiline", [](TextBox& box) { box.SetMultiline(true); }},
        {"horizontal bar", [](TextBox& box) { box.SetHScrollBar(true); }},
        {"vertical bar", [](TextBox& box) { box.SetVScrollBar(true); }},
        {"read-only", [](TextBox& box) { box.SetReadOnly(true); }},
        {"numeric", [](TextBox& box) { box.SetNumeric(true); }},
        {"password", [](TextBox& box) { box.SetPassword(true); }},
        {"lowercase", [](TextBox& box) { box.SetLowercase(true); }},
        {"uppercase", [](TextBox& box) { box.SetUppercase(true); }},
        {"align right", [](TextBox& box) { box.SetAlignRight(true); }},
        {"align centre", [](TextBox& box) { box.SetAlignCentre(true); }},
        {"border", [](TextBox& box) { box.SetBorder(false); }},
        {"word wrap", [](TextBox& box) { box.SetWordWrap(true); }},
        {"ApplyStyle", [](TextBox& box) { box.ApplyStyle(); }},
    };
    // Every setter runs on a fresh box that is created and then hidden. Visibility is checked
    // through both IsWindowVisible and the WS_VISIBLE bit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBox box(&form, "nascosto");
        box.Create();
        box.Hide();
        c.set(box);
        EXPECT_FALSE(::IsWindowVisible(box.windowHandle));
        EXPECT_FALSE(StyleOf(box.windowHandle) & WS_VISIBLE);
        // The same setter then runs on the shown box, so reapplying the style must not hide it
        // either.
        box.Show();
        c.set(box);
        EXPECT_TRUE(::IsWindowVisible(box.windowHandle)) << "a shown box stays shown";
    }
}

// A window whose creation failed may still be marked created (labels, buttons, text boxes and
// panels keep the flag); none of its operations may hand the platform a null window.
TEST(Controls, AFailedWindowIsNeverHandedToThePlatform)
{
    // A live text box holds the focus. A stray SetFocus on a null window would take the focus away
    // from it, and the test would see that.
    RecordingForm witness;
    witness.SetSize(200, 120);
    witness.Create();
    TextBox focused(&witness, "");
    focused.Create();
    focused.Focus();
    // Focus moves through messages, so the test pumps until the box really has it.
    ASSERT_TRUE(VantorTest::PumpUntil([&] { return ::GetFocus() == focused.windowHandle; }));

    // This form has no window, so the label and the cell get null handles. Their created flag is
    // still set.
    RecordingForm windowless; // never created
    Label label(&windowless, "x");
    CellControl cell(&windowless);
    label.Create();
    cell.Create();
    ASSERT_TRUE(label.created);
    ASSERT_TRUE(cell.created);
    ASSERT_EQ(label.windowHandle, nullptr);
    ASSERT_EQ(cell.windowHandle, nullptr);

    // Every GUIElement operation runs on both elements. Each must skip the platform call but keep
    // the value it was given.
    for (GUIElement* element : {static_cast<GUIElement*>(&label), static_cast<GUIElement*>(&cell)}) {
        element->SetBackColor(RGB(255, 0, 0));
        element->SetSize(50, 20);
        element->SetPosition(3, 3);
        element->SetText("y");
        element->SetEnabled(false);
        element->Redraw();
        element->Focus();
        element->Show();
        element->HandlePaint();
    }
    // SetTextColor is only on the cell, so it runs outside the shared loop.
    cell.SetTextColor(RGB(0, 0, 255));
    EXPECT_EQ(::GetFocus(), focused.windowHandle) << "SetFocus of none would take the focus away";
    EXPECT_EQ(label.GetText(), "y") << "the values are still stored";
    EXPECT_EQ(cell.width, 50);
}
