// Push buttons: the owner drawing read back pixel by pixel, the picture and icon at the left,
// commands from real clicks, and the platform-drawn variant.
#include "Button.h"
#include "MessagePump.h"
#include "Pixels.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace VantorTest;
using namespace VantorUtility;

namespace {

// Red's complement, channel by channel: 255 - 255, 255 - 0, 255 - 0 gives 0, 255, 255.
constexpr COLORREF cyan = RGB(0, 255, 255);
constexpr COLORREF green = RGB(0, 160, 0);
// These greys are fixed. The disabled test expects them whatever text and background colours the
// parent answers.
constexpr COLORREF disabledText = RGB(150, 150, 150);
constexpr COLORREF disabledOutline = RGB(105, 105, 105);
// Every pixel coordinate the tests read is derived from these two sizes, for example the outline's
// left edge sampled at 0, 20.
constexpr int buttonWidth = 120;
constexpr int buttonHeight = 40;

// A form answering red on yellow, with one owner-drawn button on it.
struct OwnerDrawnButton {
    // Answers red text on a yellow background and counts the colour requests, which the
    // constructor waits on.
    ColouringForm form{red, yellow};
    std::unique_ptr<Button> button;

    explicit OwnerDrawnButton(const char* caption, HBITMAP picture = nullptr, int height = buttonHeight,
                              FontSpec* font = nullptr)
    {
        form.SetSize(300, 200);
        form.Create();
        button = std::make_unique<Button>(&form, caption);
        button->ownerDraw = true;
        button->picture = picture;
        button->SetSize(buttonWidth, height);
        button->SetPosition(20, 20);
        // A null font leaves the button on its default font; the text-top test passes its own font
        // here.
        button->SetFont(font);
        button->Create();
        // The parent's colour answer comes just before the button draws itself.
        EXPECT_TRUE(PumpUntil([&] { return form.colourRequests > 0; })) << "the button was never drawn";
    }

    // RDW_UPDATENOW paints before returning, so the capture shows the state just set, such as a
    // disabled button or a new text.
    WindowPixels Pixels()
    {
        ::RedrawWindow(button->windowHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return WindowPixels(button->windowHandle);
    }
};

// The inked box of a colour inside the outline of the button.
VantorTest::PixelBox Ink(const WindowPixels& pixels, COLORREF color)
{
    // One pixel is kept off every side, so the outline, drawn in the same red as the text, is
    // never counted as text ink.
    return pixels.Find(color, 1, 1, pixels.Width() - 2, pixels.Height() - 2);
}

// A 20 x 10 picture: green with a pure black hole in its left half.
HBITMAP MakePicture()
{
    // The screen DC is used only to make a bitmap of its format. The memory DC is released first
    // and the bitmap is returned unselected; the caller deletes it.
    HDC screen = ::GetDC(nullptr);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, 20, 10);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ previous = ::SelectObject(memory, picture);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            ::SetPixel(memory, x, y, x < 6 ? black : green);
    }
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

} // namespace

TEST(Button, OwnerDrawnTextIsCentredInTheColoursTheParentAnswered)
{
    OwnerDrawnButton live("GIOCA");
    ASSERT_TRUE(::GetWindowLongPtrW(live.button->windowHandle, GWL_STYLE) & BS_OWNERDRAW);
    const WindowPixels pixels = live.Pixels();
    EXPECT_GT(live.form.colourRequests, 0);
    EXPECT_EQ(pixels.At(3, 3), yellow) << "filled with the background colour";
    EXPECT_EQ(pixels.At(0, buttonHeight / 2), red) << "outlined in the text colour";
    EXPECT_EQ(pixels.At(buttonWidth - 1, buttonHeight / 2), red);
    EXPECT_EQ(pixels.At(buttonWidth / 2, buttonHeight - 1), red);

    // A red box means text was drawn. Its left and right margins are compared, for example 40
    // against 41, allowing 2 pixels for rounding.
    const auto text = Ink(pixels, red);
    ASSERT_FALSE(text.Empty());
    const int leftMargin = text.left;
    const int rightMargin = buttonWidth - 1 - text.right;
    EXPECT_LE(std::abs(leftMargin - rightMargin), 2) << "centred: " << leftMargin << " vs " << rightMargin;
}

// The text's line starts half the height the font leaves spare down the button, and at the
// top when the font is taller than the button: its ink is where DrawTextW puts the same
// text's ink below that line.
TEST(Button, OwnerDrawnTextTopIsHalfTheSpareHeight)
{
    struct Case {
        int buttonHeight;
        int fontHeight;
    };
    // The last case has a font taller than the 20-pixel button: (20 - lineHeight) / 2 is negative,
    // so the line starts at 0.
    for (const Case c : {Case{40, 16}, Case{31, 16}, Case{25, 20}, Case{60, 13}, Case{20, 32}}) {
        SCOPED_TRACE(testing::Message() << "button " << c.buttonHeight << ", font " << c.fontHeight);
        FontSpec font("Arial", c.fontHeight);
        OwnerDrawnButton live("H", nullptr, c.buttonHeight, &font);
        const int lineHeight = FontLineHeight(font.GetHandle());
        const int lineTop = std::max(0, (c.buttonHeight - lineHeight) / 2);
        const VantorTest::PixelBox expected =
            DrawnTextInk(font.GetHandle(), L"H", buttonWidth, c.buttonHeight, DT_CENTER, red, yellow);
        const WindowPixels pixels = live.Pixels();
        const VantorTest::PixelBox text = pixels.Ink(yellow, 1, 1, buttonWidth - 2, c.buttonHeight - 2);
        ASSERT_FALSE(expected.Empty());
        ASSERT_FALSE(text.Empty());
        // The ink search starts at row 1, inside the outline, so the expected top is never less
        // than 1.
        EXPECT_EQ(text.top, std::max(1, lineTop + expected.top)) << "line height " << lineHeight;
        EXPECT_EQ(text.left, expected.left) << "centred on the whole width";
        EXPECT_EQ(text.right, expected.right);
    }
}

TEST(Button, DisabledIsGreyWhateverTheParentAnswers)
{
    OwnerDrawnButton live("Chiudi");
    // Disabling comes after creation, and Pixels repaints, so the grey drawing is the one
    // captured.
    live.button->SetEnabled(false);
    const WindowPixels pixels = live.Pixels();
    EXPECT_EQ(pixels.At(0, buttonHeight / 2), disabledOutline);
    EXPECT_EQ(pixels.At(buttonWidth / 2, 0), disabledOutline);
    EXPECT_FALSE(Ink(pixels, disabledText).Empty());
    EXPECT_TRUE(Ink(pixels, red).Empty()) << "no text in the parent's colour";
    EXPECT_EQ(pixels.At(3, 3), yellow) << "the parent's background still fills it";
}

TEST(Button, PressedOutlineIsTheComplementOfTheTextColour)
{
    OwnerDrawnButton live("GIOCA");
    ::SendMessageW(live.button->windowHandle, BM_SETSTATE, TRUE, 0);
    ::UpdateWindow(live.button->windowHandle);
    // Captured straight after UpdateWindow has painted the pressed state, without another forced
    // repaint.
    const WindowPixels pressed(live.button->windowHandle);
    EXPECT_EQ(pressed.At(0, buttonHeight / 2), cyan);
    EXPECT_EQ(pressed.At(buttonWidth / 2, buttonHeight - 1), cyan);
    EXPECT_FALSE(Ink(pressed, red).Empty()) << "the text keeps its colour and place";

    ::SendMessageW(live.button->windowHandle, BM_SETSTATE, FALSE, 0);
    ::UpdateWindow(live.button->windowHandle);
    EXPECT_EQ(WindowPixels(live.button->windowHandle).At(0, buttonHeight / 2), red);
}

TEST(Button, DrawsTheTextItsWindowHoldsNow)
{
    OwnerDrawnButton live("W");
    const auto first = Ink(live.Pixels(), red);
    const int narrow = first.right - first.left;
    ::SetWindowTextW(live.button->windowHandle, L"WWWWWW"); // behind the element's back
    const auto wide = Ink(live.Pixels(), red);
    // Six W's must ink more than three times the width of one.
    EXPECT_GT(wide.right - wide.left, narrow * 3);
}

TEST(Button, PictureAtTheLeftStartsLeftAlignedTextAt28)
{
    const HBITMAP picture = MakePicture();
    {
        OwnerDrawnButton live("Carte", picture);
        const WindowPixels pixels = live.Pixels();
        const auto drawn = Ink(pixels, green);
        ASSERT_FALSE(drawn.Empty());
        // Picture columns 0..5 are black and let the yellow through, so green starts at 5 + 6 = 11
        // and ends at 5 + 19 = 24.
        EXPECT_EQ(drawn.left, 5 + 6) << "the picture starts at 5; its black columns let the yellow through";
        EXPECT_EQ(drawn.right, 5 + 19);
        // The 10-pixel picture is centred down the button: (40 - 10) / 2 = 15.
        EXPECT_EQ(drawn.top, (buttonHeight - 10) / 2);
        // Button x 6 is picture column 1, inside the black hole.
        EXPECT_EQ(pixels.At(6, buttonHeight / 2), yellow)
            << "black is transparent even on a context holding red text on yellow";

        const auto text = Ink(pixels, red);
        ASSERT_FALSE(text.Empty());
        EXPECT_GE(text.left, 28);
        EXPECT_LE(text.left, 31) << "left-aligned from x = 5 + 20 + 3";
    }
    ::DeleteObject(picture);
}

TEST(Button, DisabledStateDrawsItsOwnPictureOrIcon)
{
    const HBITMAP picture = MakePicture();
    {
        OwnerDrawnButton live("Carte");
        // Set after creation, and read when the button next paints.
        live.button->disabledPicture = picture;
        EXPECT_TRUE(Ink(live.Pixels(), green).Empty()) << "enabled, and no enabled picture";
        live.button->SetEnabled(false);
        EXPECT_FALSE(Ink(live.Pixels(), green).Empty());

        live.button->disabledPicture = nullptr;
        live.button->disabledIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
        Drawing drawing(live.button.get());
        RECT item{0, 0, buttonWidth, buttonHeight};
        // The icon follows the same rule as the picture, which puts text at 5 + 20 + 3 = 28: 5 +
        // 32 + 3 = 40.
        EXPECT_EQ(live.button->DrawPicture(drawing, item), 40) << "an icon is 32 wide, at 5, then a gap of 3";
    }
    ::DeleteObject(picture);
}

TEST(Button, OneClickRaisesOnCommandOnce)
{
    // Static, so the capture-free lambda can reach it; reset to 0 because a static keeps its value
    // across runs.
    static int commands;
    commands = 0;
    OwnerDrawnButton live("GIOCA");
    live.button->onCommand = [](GUIElement*) { ++commands; };
    const LPARAM centre = MAKELPARAM(buttonWidth / 2, buttonHeight / 2);
    ::SendMessageW(live.button->windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessageW(live.button->windowHandle, WM_LBUTTONUP, 0, centre);
    // The command is raised by what the click sends, so the pump lets any queued part of it arrive
    // before counting.
    PumpMessages();
    EXPECT_EQ(commands, 1);
}

TEST(Button, PlatformDrawnButtonIsAStandardTabStop)
{
    ColouringForm form(red, yellow);
    form.Create();
    Button button(&form, "OK");
    // These are the defaults before anything is set: kind "button" and an 80 x 30 size.
    EXPECT_EQ(button.kind, "button");
    EXPECT_EQ(button.width, 80);
    EXPECT_EQ(button.height, 30);
    // Disabled before Create, so the window must be made with WS_DISABLED already in its style.
    button.SetEnabled(false);
    button.Create();
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(button.windowHandle, GWL_STYLE));
    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_TRUE(style & WS_DISABLED);
    // The element's id must be the control id of its window.
    EXPECT_EQ(::GetDlgCtrlID(button.windowHandle), button.id);
    EXPECT_NE(button.previousWindowProc, nullptr) << "subclassed, keeping the button's own procedure";
}
