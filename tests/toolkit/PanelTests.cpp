// Panels, card views and cells on real windows: class names and brushes, cells of a sheet,
// erasing repaints, vertically centred text, scroll and wheel requests, and the colours and
// brush a panel hands to the controls inside it.
#include "Census.h"
#include "Controls.h"
#include "GdiObjectCount.h"
#include "MessagePump.h"
#include "Panels.h"
#include "Pixels.h"
#include "ResourceIds.h"
#include "TestElements.h"
#include "WindowProcedure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace VantorTest;
using namespace VantorUtility;

namespace {

constexpr COLORREF green = RGB(0, 160, 0);

// Gives each test a 400 × 300 form with a live window; the form is destroyed when the object
// leaves scope.
struct LiveForm {
    RecordingForm form;
    LiveForm()
    {
        form.SetSize(400, 300);
        form.Create();
    }
};

HBITMAP LoadCardSheet()
{
    // LoadImageW returns null if the resource is missing; the callers check for that and delete
    // the bitmap themselves.
    return static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CARD_SHEET),
                                             IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// A sheet of two 10 x 10 cells: green, then pure black.
HBITMAP MakeTwoCellSheet()
{
    HDC screen = ::GetDC(nullptr);
    // The bitmap is made compatible with the screen DC, not with the memory DC, which would start
    // out with a monochrome 1 × 1 bitmap.
    HBITMAP sheet = ::CreateCompatibleBitmap(screen, 20, 10);
    HDC memory = ::CreateCompatibleDC(screen);
    HGDIOBJ previous = ::SelectObject(memory, sheet);
    RECT greenCell{0, 0, 10, 10};
    RECT blackCell{10, 0, 20, 10};
    HBRUSH greenBrush = ::CreateSolidBrush(green);
    ::FillRect(memory, &greenCell, greenBrush);
    ::FillRect(memory, &blackCell, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::DeleteObject(greenBrush);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return sheet;
}

COLORREF SheetPixel(HBITMAP sheet, int x, int y)
{
    // Reading straight from the bitmap gives the expected colour without depending on any window.
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(memory, sheet);
    const COLORREF color = ::GetPixel(memory, x, y);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    return color;
}

// Paints whatever the element and the windows inside it have pending, now.
void Repaint(GUIElement& element)
{
    ::RedrawWindow(element.windowHandle, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // RDW_UPDATENOW paints only what is already invalid; the pump then handles whatever was
    // posted.
    PumpMessages();
}

COLORREF ClassBrushColour(HWND window)
{
    LOGBRUSH description{};
    ::GetObjectW(reinterpret_cast<HBRUSH>(::GetClassLongPtrW(window, GCLP_HBRBACKGROUND)), sizeof(description),
                 &description);
    return description.lbColor;
}

} // namespace

TEST(Panel, ClassNameAndIdComeFromTheElementCounter)
{
    // The counter is shared by every element, so it is saved here and restored at the end.
    const std::int32_t saved = nextElementId;
    // A class of this name left over from earlier would make the registration checks meaningless.
    ASSERT_FALSE(IsClassRegistered(L"PanelChildren5")) << "a class of this name is still registered";
    {
        LiveForm live;
        // With the counter at 5, the class is named "PanelChildren5" and the panel's id is 6.
        nextElementId = 5;
        PanelChildren panel(&live.form);
        panel.Create();
        EXPECT_EQ(VantorTest::ClassNameOf(panel.windowHandle), L"PanelChildren5");
        EXPECT_EQ(panel.id, 6);
        EXPECT_EQ(::GetDlgCtrlID(panel.windowHandle), 6);
        EXPECT_EQ(panel.kind, "panel");
        EXPECT_EQ(::GetParent(panel.windowHandle), live.form.windowHandle);
        EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtrW(panel.windowHandle, GCLP_HBRBACKGROUND)),
                  ::GetSysColorBrush(COLOR_BTNFACE))
            << "no colour of its own: the button face";
        EXPECT_TRUE(IsClassRegistered(L"PanelChildren5"));
    }
    // Pumping after the scope ends lets the destruction finish before unregistration is checked.
    PumpMessages();
    EXPECT_FALSE(IsClassRegistered(L"PanelChildren5")) << "released once its window is gone";
    // Restores the counter but never moves it below ids already handed out.
    nextElementId = std::max(saved, nextElementId);
}

TEST(ImageFrame, ShowsTheViewSizedRectangleAtWidthTimesColumnHeightTimesRow)
{
    const HBITMAP sheet = LoadCardSheet();
    ASSERT_NE(sheet, nullptr);
    {
        LiveForm live;
        // A 90 × 127 view at cell (13, 0) shows the sheet starting at x = 13 × 90 = 1170. The 45 ×
        // 60 view at (2, 1) starts at x = 90, y = 60.
        ImageFrame card(&live.form, sheet, 13, 0);
        card.transparent = false;
        card.SetSize(90, 127);
        card.SetPosition(10, 10);
        ImageFrame quarter(&live.form, sheet, 2, 1);
        quarter.transparent = false;
        quarter.SetSize(45, 60);
        quarter.SetPosition(150, 10);
        card.Create();
        quarter.Create();
        EXPECT_FALSE(::GetWindowLongPtrW(card.windowHandle, GWL_STYLE) & WS_TABSTOP);
        Repaint(live.form);

        // The samples include both corners of the view, (0, 0) and (89, 126), so an offset of even
        // one pixel fails.
        const POINT samples[] = {{0, 0}, {45, 63}, {89, 126}, {12, 100}};
        for (const POINT p : samples)
            EXPECT_EQ(ClientPixel(card.windowHandle, p.x, p.y), SheetPixel(sheet, 13 * 90 + p.x, p.y)) << "back";
        // Cell (0, 3) moves the source to x = 0, y = 3 × 127 = 381.
        card.SetCell(0, 3); // the ace of hearts
        Repaint(card);
        for (const POINT p : samples)
            EXPECT_EQ(ClientPixel(card.windowHandle, p.x, p.y), SheetPixel(sheet, p.x, 3 * 127 + p.y)) << "ace";
        for (const POINT p : {POINT{0, 0}, POINT{30, 40}, POINT{44, 59}})
            EXPECT_EQ(ClientPixel(quarter.windowHandle, p.x, p.y), SheetPixel(sheet, 2 * 45 + p.x, 60 + p.y))
                << "not a scaled card: the view's own size at (45 x 2, 60 x 1)";
    }
    ::DeleteObject(sheet);
}

TEST(ImageFrame, TransparentViewShowsItsGroundThroughBlackAndErasesOnSetCell)
{
    const HBITMAP sheet = MakeTwoCellSheet();
    {
        LiveForm live;
        ImageFrame view(&live.form, sheet, 0, 0);
        view.SetBackColor(red); // before the window: the class brush
        view.SetSize(10, 10);
        view.Create();
        Repaint(view);
        EXPECT_EQ(ClientPixel(view.windowHandle, 5, 5), green);
        // SetCell invalidates the whole 10-pixel view for erasing, so the class brush runs before
        // the black cell is drawn.
        view.SetCell(1, 0);
        RECT pending{};
        EXPECT_TRUE(::GetUpdateRect(view.windowHandle, &pending, FALSE));
        EXPECT_EQ(pending.right - pending.left, 10) << "the whole view";
        Repaint(view);
        EXPECT_EQ(ClientPixel(view.windowHandle, 5, 5), red)
            << "erased with the red class brush, which shows through the black cell";
    }
    {
        // The card sheet's corners are pure black: on red they show red.
        const HBITMAP cards = LoadCardSheet();
        LiveForm live;
        ImageFrame card(&live.form, cards, 0, 0);
        card.SetBackColor(red);
        card.SetSize(90, 127);
        card.Create();
        Repaint(card);
        // This precondition on the sheet itself makes the red check below mean something.
        ASSERT_EQ(SheetPixel(cards, 0, 0), black);
        EXPECT_EQ(ClientPixel(card.windowHandle, 0, 0), red);
        EXPECT_EQ(ClientPixel(card.windowHandle, 45, 60), SheetPixel(cards, 45, 60));
        ::DeleteObject(cards);
    }
    ::DeleteObject(sheet);
}

TEST(CellControl, ClassBrushShowsWheneverNoColourIsAppliedToTheLiveCell)
{
    LiveForm live;
    CellControl cell(&live.form);
    cell.SetBackColor(silver);
    cell.SetText("Blocca");
    cell.SetSize(90, 30);
    cell.SetBorder(true);
    cell.Create();
    Repaint(cell);
    EXPECT_EQ(ClassBrushColour(cell.windowHandle), silver);
    // The stored colour becomes the class brush, and no colour is yet applied to the live cell.
    EXPECT_FALSE(cell.backColorApplied) << "a colour given before the window is only stored";
    EXPECT_EQ(ClientPixel(cell.windowHandle, 4, 4), silver);

    cell.SetBackColor(yellow);
    EXPECT_TRUE(cell.backColorApplied);
    EXPECT_EQ(ClientPixel(cell.windowHandle, 4, 4), yellow) << "painted at once";
    cell.SetText("Blocca");
    Repaint(cell);
    EXPECT_EQ(ClientPixel(cell.windowHandle, 4, 4), yellow) << "and at every paint";

    // Clearing the flag and invalidating with erase brings back the class brush, silver.
    cell.backColorApplied = false;
    ::InvalidateRect(cell.windowHandle, nullptr, TRUE);
    Repaint(cell);
    EXPECT_EQ(ClientPixel(cell.windowHandle, 4, 4), silver);
}

TEST(CellControl, TextIsVerticallyCentredInItsColour)
{
    LiveForm live;
    CellControl cell(&live.form);
    cell.SetBackColor(black);
    cell.SetTextColor(yellow);
    cell.SetText("X 250");
    cell.SetSize(90, 40);
    cell.Create();
    Repaint(cell);
    WindowPixels pixels(cell.windowHandle);
    EXPECT_FALSE(pixels.Find(yellow, 60).Empty()) << "in the text colour, smoothed by the host's font";
    const auto text = pixels.Ink(black);
    ASSERT_FALSE(text.Empty());
    // For a cell 40 pixels high the middle line is y = 20. The tolerances of 4 and 3 pixels allow
    // for smoothed glyph edges.
    EXPECT_LE(std::abs((text.top + text.bottom) / 2 - 20), 4) << "ink centred around the middle line";
    // Centred means the left margin equals the right one, 89 − right, where 89 is the last column
    // of a 90-wide cell.
    EXPECT_LE(std::abs(text.left - (89 - text.right)), 3) << "centred by textAlign 2";

    cell.textAlign = 0;
    cell.SetText("X 250");
    Repaint(cell);
    EXPECT_LE(WindowPixels(cell.windowHandle).Ink(black).left, 2) << "left-aligned";

}

// The mark "*" is centred along the top of the square of one line height in the cell's lower
// right corner, in the font the text uses.
TEST(CellControl, MarkIsCentredInTheLowerRightSquareOfOneLineHeight)
{
    LiveForm live;
    struct Case {
        int width;
        int height;
        int fontHeight;
    };
    // The three cases vary the width, the height and the font, so the square's side follows the
    // font, not the cell.
    for (const Case c : {Case{90, 40, 14}, Case{90, 40, 24}, Case{61, 33, 18}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", font " << c.fontHeight);
        FontSpec font("Arial", c.fontHeight);
        CellControl cell(&live.form);
        cell.SetBackColor(black);
        cell.SetTextColor(yellow);
        cell.SetFont(&font);
        cell.showMark = true;
        cell.SetSize(c.width, c.height);
        cell.Create();
        Repaint(cell);
        const int side = FontLineHeight(font.GetHandle());
        // The expected ink comes from drawing "*" alone into a side × side square, centred, in the
        // same font and colours.
        const PixelBox alone = DrawnTextInk(font.GetHandle(), L"*", side, side, DT_CENTER, yellow, black);
        ASSERT_FALSE(alone.Empty());
        const PixelBox mark = WindowPixels(cell.windowHandle).Ink(black);
        ASSERT_FALSE(mark.Empty()) << "the mark draws without a text";
        // For a 90 × 40 cell with a line height of 16, the square starts at (74, 24), and the
        // mark's ink is offset from there.
        const int squareLeft = c.width - side;
        const int squareTop = c.height - side;
        EXPECT_EQ(mark.left, squareLeft + alone.left) << "square of side " << side;
        EXPECT_EQ(mark.right, squareLeft + alone.right);
        EXPECT_EQ(mark.top, squareTop + alone.top);
        EXPECT_EQ(mark.bottom, squareTop + alone.bottom);
    }
}

TEST(CellControl, ElementFontWinsOverTheCellsOwnFont)
{
    LiveForm live;
    CellControl cell(&live.form);
    cell.SetBackColor(black);
    cell.SetTextColor(yellow);
    cell.SetText("MMMM");
    // fontHeight sizes the cell's own font while the element has no font set.
    cell.fontHeight = 10;
    cell.SetSize(200, 60);
    cell.Create();
    Repaint(cell);
    const auto small = WindowPixels(cell.windowHandle).Ink(black);

    FontSpec large("Arial", 40);
    cell.SetFont(&large);
    cell.fontHeight = 8; // ignored while the element has a font
    ::InvalidateRect(cell.windowHandle, nullptr, TRUE);
    Repaint(cell);
    const auto big = WindowPixels(cell.windowHandle).Ink(black);
    ASSERT_FALSE(small.Empty());
    ASSERT_FALSE(big.Empty());
    // The 40-high element font must give ink more than twice as tall as the 10-high own font; that
    // would fail if the later fontHeight of 8 were used.
    EXPECT_GT(big.bottom - big.top, 2 * (small.bottom - small.top));
}

TEST(Panel, ScrollRequestsMoveTheContentsAndReportTheRequestedChange)
{
    // The vector is static for the capture-less handler and cleared because it outlives each test
    // run.
    static std::vector<int> deltas;
    deltas.clear();
    LiveForm live;
    PanelChildren panel(&live.form);
    panel.vScrollBar = true;
    panel.SetSize(200, 150);
    panel.onVScroll = [](GUIElement*, int delta) { deltas.push_back(delta); };
    panel.Create();
    Label inside(&panel, "dentro");
    inside.SetPosition(10, 40);
    inside.Create();
    Label outside(&live.form, "fuori");
    outside.SetPosition(250, 10);
    outside.Create();
    const auto insideTop = [&] { return inside.GetPosition().top; };

    // At the top the position stays at 0, yet the request is still reported, as +1 for a line up;
    // downward requests come out negative.
    EXPECT_EQ(::SendMessageW(panel.windowHandle, WM_VSCROLL, SB_LINEUP, 0), 0);
    EXPECT_EQ(::GetScrollPos(panel.windowHandle, SB_VERT), 0);
    EXPECT_EQ(insideTop(), 40) << "nothing moves at the top";
    EXPECT_EQ(deltas, std::vector<int>({1})) << "but the line up is reported";
    EXPECT_EQ(lastPanel, &panel);

    ::SendMessageW(panel.windowHandle, WM_VSCROLL, SB_LINEDOWN, 0);
    // A line down moves the contents up one pixel: 40 becomes 39.
    EXPECT_EQ(insideTop(), 39);
    ::SendMessageW(panel.windowHandle, WM_VSCROLL, SB_PAGEDOWN, 0);
    // A page is 10: the position goes from 1 to 11 and the label from 39 to 29.
    EXPECT_EQ(::GetScrollPos(panel.windowHandle, SB_VERT), 11) << "a page is a tenth of 0..100";
    EXPECT_EQ(insideTop(), 29);
    ::SendMessageW(panel.windowHandle, WM_VSCROLL, SB_ENDSCROLL, 0);
    EXPECT_EQ(deltas, std::vector<int>({1, -1, -10})) << "end of scroll requests nothing";

    deltas.clear();
    ::SendMessageW(panel.windowHandle, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-3 * WHEEL_DELTA)), 0);
    EXPECT_EQ(::GetScrollPos(panel.windowHandle, SB_VERT), 21) << "one message, one page, whatever the rotation";
    // A wheel message on the outside label goes to the last panel pressed or scrolled, and one
    // page up brings 21 back to 11.
    EXPECT_EQ(::SendMessageW(outside.windowHandle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0), 0);
    EXPECT_EQ(::GetScrollPos(panel.windowHandle, SB_VERT), 11) << "the wheel of another element scrolls the last panel";
    EXPECT_EQ(deltas, std::vector<int>({-10, 10}));

    ::SendMessageW(outside.windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ::SendMessageW(outside.windowHandle, WM_LBUTTONUP, 0, 0);
    // After the press elsewhere, a wheel message outside scrolls nothing and the position stays at
    // 11.
    EXPECT_EQ(lastPanel, nullptr) << "a press elsewhere forgets the panel";
    ::SendMessageW(outside.windowHandle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(::GetScrollPos(panel.windowHandle, SB_VERT), 11);
    ::SendMessageW(panel.windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(lastPanel, &panel) << "a press on the panel makes it the last one";
}

TEST(Panel, ColoursItsControlsWithAtMostOneBrushAlive)
{
    { // warms up the system's caches of contexts
        LiveForm live;
        Label label(&live.form, "x");
        label.Create();
        Repaint(live.form);
    }
    PumpMessages();
    const int before = CountLiveGdiObjects();
    {
        LiveForm live;
        PanelChildren panel(&live.form);
        panel.SetBackColor(yellow);
        panel.childTextColor = red;
        panel.SetSize(200, 100);
        panel.Create();
        Label inside(&panel, "Puntata: 1");
        inside.Create();
        const auto askColours = [&](HDC dc) {
            return reinterpret_cast<HBRUSH>(::SendMessageW(panel.windowHandle, WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(inside.windowHandle)));
        };
        HDC dc = ::GetDC(inside.windowHandle);
        // A hundred colour requests return the one brush the panel keeps in childBrush.
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(askColours(dc), panel.childBrush);
        EXPECT_EQ(::GetBkColor(dc), yellow);
        EXPECT_EQ(::GetTextColor(dc), red);
        ::ReleaseDC(inside.windowHandle, dc);
        const int alive = CountLiveGdiObjects();
        for (int i = 0; i < 100; ++i) {
            HDC again = ::GetDC(inside.windowHandle);
            askColours(again);
            ::ReleaseDC(inside.windowHandle, again);
        }
        // Repeated requests with fresh DCs keep the live count flat, so each new brush replaces
        // the old one.
        EXPECT_EQ(CountLiveGdiObjects(), alive) << "each request replaces the one brush alive";

        // With colouring off the panel leaves the control to the default colours and does not
        // touch its kept brush.
        panel.colorChildren = false;
        const HBRUSH kept = panel.childBrush;
        HDC other = ::GetDC(inside.windowHandle);
        EXPECT_NE(askColours(other), kept) << "the system colours the control";
        EXPECT_EQ(::GetBkColor(other), ::GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(panel.childBrush, kept);
        ::ReleaseDC(inside.windowHandle, other);
    }
    PumpMessages();
    // Once the panel is gone the count is back at the baseline, so both its child brush and its
    // class brush were freed.
    EXPECT_EQ(CountLiveGdiObjects(), before) << "the child brush, and the class brush with the window";
}

TEST(Panel, BorderCanBeTurnedOnLiveAndFloatingPanelsStartHidden)
{
    LiveForm live;
    PanelChildren panel(&live.form);
    panel.Create();
    EXPECT_FALSE(::GetWindowLongPtrW(panel.windowHandle, GWL_STYLE) & WS_BORDER);
    panel.SetBorder(true);
    EXPECT_TRUE(::GetWindowLongPtrW(panel.windowHandle, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(::IsWindowVisible(panel.windowHandle));

    // The floating panel is held in a unique_ptr, so it can be destroyed in the middle of the
    // test.
    auto floating = std::make_unique<PanelChildren>(&live.form);
    floating->floating = true;
    floating->Create();
    const HWND window = floating->windowHandle;
    // A floating panel is a top-level tool window with no parent window.
    EXPECT_EQ(::GetParent(window), nullptr);
    EXPECT_FALSE(::IsWindowVisible(window)) << "hidden until the application shows it";
    EXPECT_TRUE(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    floating->Show();
    EXPECT_TRUE(::IsWindowVisible(window));
    // No parent window destroys it, so resetting the pointer has to destroy the window itself.
    floating.reset();
    EXPECT_FALSE(::IsWindow(window)) << "no parent takes it along: the panel does";
}
