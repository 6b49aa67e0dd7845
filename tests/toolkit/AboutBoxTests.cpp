// The about box on a real owner form: its layout, fonts and links, every way of closing it,
// the owner's enabled state, what the shell is handed, and ReplaceAll.
#include "Census.h"
#include "FormAbout.h"
#include "MessagePump.h"
#include "ResourceIds.h"
#include "ShellLog.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace VantorUtility;
using VantorTest::PumpMessages;
using VantorTest::RecordingForm;
using VantorTest::ShellLog;

namespace {

// Used three ways: as the box's home address, as the text the web link must show, and as one of
// the entries the shell log must record after the link is clicked.
const char* const homeAddress = "http://www.cartalba.example";

// A box with the game's texts and logo, its window not made yet.
std::unique_ptr<FormAbout> MakeBox(Form& owner)
{
    // The owner given here is the form the open-and-close tests later find disabled, with this box
    // as its companion form.
    auto box = std::make_unique<FormAbout>(&owner);
    box->logoResource = IDB_ABOUT_LOGO;
    // The layout test expects this picture 50 high and placed at 5,5 inside its logo panel.
    box->logoWidth = 164;
    box->logoHeight = 50;
    box->titleText = "VantorPoker 1.1.0.0";
    box->copyrightText = "Copyright";
    // Lines are split by CR LF, the break a multi-line edit keeps; the notice test reads back
    // exactly this text.
    box->noticeText = "Prima riga\r\nSeconda riga\r\nTerza riga";
    box->homeUrl = homeAddress;
    return box;
}

// Showing alone is not enough before a check: the pump dispatches what the show queued, so sizes,
// focus and the owner's state are read after it has been handled.
std::unique_ptr<FormAbout> OpenBox(Form& owner)
{
    auto box = MakeBox(owner);
    box->Show();
    PumpMessages();
    return box;
}

// GetClientRect always reports a left and top of 0, so right and bottom are the width and height.
SIZE ClientSize(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The element's window rectangle in the client coordinates of the given window.
RECT PlaceIn(HWND window, const GUIElement& element)
{
    // GetWindowRect gives screen coordinates. Mapping from the desktop (null) to the window
    // converts both corners, read as two POINTs, into that window's client coordinates.
    RECT place{};
    ::GetWindowRect(element.windowHandle, &place);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW FontOf(const GUIElement& element)
{
    LOGFONTW description{};
    // If the control has no font of its own, WM_GETFONT answers null. GetObjectW then fails, the
    // description stays all zero, and the size and weight checks fail rather than pass by chance.
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(element.windowHandle, WM_GETFONT, 0, 0));
    ::GetObjectW(font, sizeof(description), &description);
    return description;
}

// Each test declares it before any box, so the owner is destroyed after the box and its window
// exists while the box is open and closed.
struct OwnerForm {
    RecordingForm form;
    OwnerForm()
    {
        form.SetSize(640, 400);
        form.Create();
    }
};

} // namespace

TEST(AboutBox, ElementsLandWhereTheLayoutPutsThem)
{
    OwnerForm owner;
    auto box = OpenBox(owner.form);
    const HWND window = box->windowHandle;
    RECT client{};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 600) << "made 600 x 300 when shown";
    EXPECT_EQ(client.bottom, 300);
    // The system adds WS_CLIPSIBLINGS to every top-level window.
    EXPECT_EQ(::GetWindowLongPtrW(window, GWL_STYLE) & ~WS_CLIPSIBLINGS, 0x10C80080);
    // Only the low byte of the extended style is compared.
    EXPECT_EQ(::GetWindowLongPtrW(window, GWL_EXSTYLE) & 0xFF, 0x89);
    // rfind from position 0 returns 0 only when the class name begins with "Window".
    EXPECT_EQ(VantorTest::ClassNameOf(window).rfind(L"Window", 0), 0u);

    struct Expected {
        const char* name;
        const GUIElement* element;
        int left;
        int top;
        int width;
        int height;
    };
    // The margins come out as 10 all round. The panel spans 10..194 and 10..290 in the 600 x 300
    // client; the text column spans 209..590. The notice ends at 85 + 155 = 240, and OK starts at
    // 250 and ends at 250 + 25 = 275.
    const Expected layout[] = {
        {"logo panel", box->logoPanel.get(), 10, 10, 184, 280},
        {"title", box->titleLabel.get(), 209, 10, 381, 25},
        {"copyright", box->copyrightLabel.get(), 209, 35, 381, 25},
        {"web link", box->urlLink.get(), 209, 55, 150, 22},
        {"e-mail link", box->mailLink.get(), 369, 55, 150, 22},
        {"notice", box->noticeBox.get(), 209, 85, 381, 155},
        {"OK", box->okButton.get(), 359, 250, 80, 25},
    };
    for (const Expected& e : layout) {
        SCOPED_TRACE(e.name);
        const RECT place = PlaceIn(window, *e.element);
        EXPECT_EQ(place.left, e.left);
        EXPECT_EQ(place.top, e.top);
        EXPECT_EQ(place.right - place.left, e.width);
        EXPECT_EQ(place.bottom - place.top, e.height);
    }
    // The picture is measured in the panel's own client coordinates, not the box's.
    const RECT logo = PlaceIn(box->logoPanel->windowHandle, *box->logoPicture);
    EXPECT_EQ(logo.left, 5);
    EXPECT_EQ(logo.top, 5);
    EXPECT_EQ(logo.bottom - logo.top, 50);
    // Showing the box must leave the keyboard focus on OK, so Enter and Escape reach an element at
    // once.
    EXPECT_EQ(::GetFocus(), box->okButton->windowHandle);
    EXPECT_EQ(box->GetText(), "Info...");
}

// The opener may make the window with Create alone, show it through the element, or show it
// with the platform; the box is 600 x 300 inside in each case, laid out for that size, and
// nothing later changes it.
TEST(AboutBox, HasItsClientSizeHoweverItIsShown)
{
    OwnerForm owner;
    struct Case {
        const char* name;
        void (*open)(FormAbout&);
    };
    const Case cases[] = {
        {"Create", [](FormAbout& box) { box.Create(); }},
        {"Show", [](FormAbout& box) { box.Show(); }},
        {"Create then ShowWindow",
         [](FormAbout& box) {
             box.Create();
             ::ShowWindow(box.windowHandle, SW_SHOW);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = MakeBox(owner.form);
        // Each case opens a fresh box on the same owner, and the box is freed at the end of the
        // iteration before the next one opens.
        c.open(*box);
        const SIZE opened = ClientSize(box->windowHandle);
        EXPECT_EQ(opened.cx, 600);
        EXPECT_EQ(opened.cy, 300);
        // Anything the opening queued is handled here; the sizes read afterwards must equal those
        // read before, so no queued message resized the box.
        PumpMessages();
        const SIZE later = ClientSize(box->windowHandle);
        EXPECT_EQ(later.cx, opened.cx);
        EXPECT_EQ(later.cy, opened.cy);
        const RECT ok = PlaceIn(box->windowHandle, *box->okButton);
        EXPECT_EQ(ok.top, 250) << "laid out for a client area 300 high";
        const RECT logo = PlaceIn(box->windowHandle, *box->logoPanel);
        // The panel's bottom edge is 10 + 280 = 290, so the panel was laid out for a client 300
        // high too.
        EXPECT_EQ(logo.bottom, 290);
    }
}

TEST(AboutBox, TitleIsBoldAndTheLinksAreUnderlinedBlueWithAHandCursor)
{
    OwnerForm owner;
    auto box = OpenBox(owner.form);
    EXPECT_EQ(FontOf(*box->titleLabel).lfWeight, FW_BOLD);
    EXPECT_EQ(FontOf(*box->titleLabel).lfHeight, 16);
    EXPECT_EQ(FontOf(*box->copyrightLabel).lfHeight, 14);
    EXPECT_EQ(FontOf(*box->copyrightLabel).lfWeight, FW_NORMAL);
    for (const CellControl* link : {box->urlLink.get(), box->mailLink.get()}) {
        // If the link held another font, reading its handle would describe the wrong font, so the
        // test stops here.
        ASSERT_EQ(link->font, box->linkFont.get()) << "a cell draws with the element's font";
        LOGFONTW description{};
        ::GetObjectW(link->font->handle, sizeof(description), &description);
        EXPECT_TRUE(description.lfUnderline);
        EXPECT_EQ(description.lfHeight, 16);
        // The blue is set on the cell itself and does not come from the parent's colour answer.
        EXPECT_EQ(link->textColor, RGB(0, 0, 255));
        EXPECT_TRUE(link->handCursor);
        EXPECT_EQ(link->textAlign, 0);
    }
    EXPECT_EQ(box->urlLink->GetText(), homeAddress);
    EXPECT_EQ(box->mailLink->GetText(), "info@cartalba.example");
    const auto style = ::GetWindowLongPtrW(box->noticeBox->windowHandle, GWL_STYLE);
    EXPECT_TRUE(style & ES_MULTILINE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_EQ(box->noticeBox->GetText(), "Prima riga\r\nSeconda riga\r\nTerza riga");
}

TEST(AboutBox, LinksHandTheirAddressesToTheShell)
{
    ShellLog shell;
    OwnerForm owner;
    auto box = OpenBox(owner.form);
    ::SendMessageW(box->urlLink->windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageW(box->mailLink->windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    // Waits until the log holds two entries or gives up, so the size is checked before indexing.
    const std::vector<std::string> opened = shell.WaitForEntries(2);
    ASSERT_EQ(opened.size(), 2u);
    // The recorder runs once per address; they may finish in either order.
    EXPECT_TRUE((opened == std::vector<std::string>{homeAddress, "mailto:info@cartalba.example"}) ||
                (opened == std::vector<std::string>{"mailto:info@cartalba.example", homeAddress}))
        << opened[0] << " | " << opened[1];
    // Anything the title handed the shell would start its recorder before the witness's.
    ::SendMessageW(box->titleLabel->windowHandle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    ShellOpen("http://www.witness.example");
    const std::vector<std::string> after = shell.WaitForEntries(3);
    ASSERT_EQ(after.size(), 3u);
    // Only the third entry is checked. A title that acted as a link would have pushed the witness
    // to a fourth place.
    EXPECT_EQ(after[2], "http://www.witness.example") << "the title is no link";
}

TEST(AboutBox, EnterOrEscapeFromAnyElementClosesIt)
{
    OwnerForm owner;
    using Pick = std::function<GUIElement*(FormAbout&)>;
    // The box itself is one of the senders, so a key sent straight to the form must close it as
    // well.
    const std::vector<std::pair<const char*, Pick>> senders = {
        {"box", [](FormAbout& box) { return &box; }},
        {"logo panel", [](FormAbout& box) { return box.logoPanel.get(); }},
        {"title", [](FormAbout& box) { return box.titleLabel.get(); }},
        {"copyright", [](FormAbout& box) { return box.copyrightLabel.get(); }},
        {"web link", [](FormAbout& box) { return box.urlLink.get(); }},
        {"e-mail link", [](FormAbout& box) { return box.mailLink.get(); }},
        {"read-only notice", [](FormAbout& box) { return box.noticeBox.get(); }},
        {"OK", [](FormAbout& box) { return box.okButton.get(); }},
    };
    for (const auto& [name, pick] : senders) {
        for (const int key : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(testing::Message() << name << " key " << key);
            auto box = OpenBox(owner.form);
            const HWND window = box->windowHandle;
            GUIElement* sender = pick(*box);
            ::SendMessageW(sender->windowHandle, WM_CHAR, 'q', 1);
            EXPECT_TRUE(::IsWindow(window)) << "other keys pass";
            // No pump runs between the send and the IsWindow check. The box must therefore be
            // destroyed during the send itself, and the send must answer 1.
            EXPECT_EQ(::SendMessageW(sender->windowHandle, WM_CHAR, key, 1), 1) << "swallowed";
            EXPECT_FALSE(::IsWindow(window));
            // The owner must be enabled again as soon as the box is gone, with no pump in between.
            EXPECT_TRUE(::IsWindowEnabled(owner.form.windowHandle));
        }
    }
}

TEST(AboutBox, OwnerIsDisabledWhileItIsOpenHoweverItCloses)
{
    OwnerForm owner;
    using Close = std::function<void(std::unique_ptr<FormAbout>&)>;
    // The last way frees the box without closing its window first; the owner must still come back
    // enabled with no companion.
    const std::vector<std::pair<const char*, Close>> ways = {
        {"OK clicked",
         [](std::unique_ptr<FormAbout>& box) {
             const HWND ok = box->okButton->windowHandle;
             ::SendMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             ::SendMessageW(ok, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
         }},
        {"title-bar close", [](std::unique_ptr<FormAbout>& box) {
             ::SendMessageW(box->windowHandle, WM_SYSCOMMAND, SC_CLOSE, 0);
         }},
        {"Escape", [](std::unique_ptr<FormAbout>& box) {
             ::SendMessageW(box->okButton->windowHandle, WM_CHAR, VK_ESCAPE, 1);
         }},
        {"freed while open", [](std::unique_ptr<FormAbout>& box) { box.reset(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        auto box = OpenBox(owner.form);
        // The handle is saved before closing, because the "freed while open" case leaves box
        // empty.
        const HWND window = box->windowHandle;
        EXPECT_FALSE(::IsWindowEnabled(owner.form.windowHandle));
        EXPECT_EQ(owner.form.companionForm, box.get());
        close(box);
        // Closes that post follow-up messages finish here, before the window and the owner are
        // checked.
        PumpMessages();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_TRUE(::IsWindowEnabled(owner.form.windowHandle));
        // The element's own enabled flag must agree with the window's state, not only the
        // platform's.
        EXPECT_TRUE(owner.form.enabled);
        EXPECT_EQ(owner.form.companionForm, nullptr);
    }
}

TEST(ShellOpen, HandsTheTextToTheShellsOpenVerb)
{
    ShellLog shell;
    ShellOpen("http://www.cartalba.example/VantorPoker.asp");
    // Waiting for the first entry before opening the second fixes their order, unlike the two
    // links clicked together.
    ASSERT_EQ(shell.WaitForEntries(1).size(), 1u);
    ShellOpen("mailto:info@cartalba.example");
    const std::vector<std::string> opened = shell.WaitForEntries(2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "http://www.cartalba.example/VantorPoker.asp");
    EXPECT_EQ(opened[1], "mailto:info@cartalba.example");
}

TEST(ReplaceAll, ReplacesUntilNothingIsLeftAndAlwaysEnds)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // Traced through the cases: "aab" gives "aba" on its first match at 1, then "baa" on a new
    // match at 0. "xaaa" goes to "xaa", then to "xa". "a-a" with "a" replaced by "aa" ends at
    // "aa-aa", each original a doubled once. "aab" becomes "abbaa" and stops there, although it
    // still holds "ab".
    const Case cases[] = {
        {"http://www.cartalba.example", "http://www.", "info@", "info@cartalba.example"},
        {"cartalba.example", "http://www.", "info@", "cartalba.example"},
        {"a.b.c", ".", "", "abc"},
        {"", "x", "y", ""},
        // The search starts again at the beginning: a match made by a replacement counts.
        {"aabb", "ab", "", ""},
        {"aab", "ab", "ba", "baa"},
        {"xaaa", "aa", "a", "xa"},
        // Cases that would never end: an empty text to find, a replacement holding the text
        // to find, a replacement that keeps growing a new match.
        {"abc", "", "x", "abc"},
        {"a-a", "a", "aa", "aa-aa"},
        {"aab", "ab", "bbaa", "abbaa"},
    };
    for (const Case& c : cases) {
        // The trace shows the text, the search and the replacement, so a failing case can be told
        // apart from the others in the loop.
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" / \"" << c.find << "\" -> \"" << c.replacement << '"');
        EXPECT_EQ(ReplaceAll(c.text, c.find, c.replacement), c.expected);
    }
}
