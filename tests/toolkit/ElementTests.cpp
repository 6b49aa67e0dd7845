// Element base: registry lookups, stored-then-applied setters, text conversions, fonts, tooltips.
#include "Menus.h"
#include "MessagePump.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <limits>
#include <memory>

using namespace VantorUtility;
using VantorTest::NativeControl;
using VantorTest::RecordingForm;

namespace {

// A form and one edit control on it, for tests that need a live child window.
struct LiveEdit {
    RecordingForm form;
    NativeControl edit{&form, L"edit", WS_TABSTOP | ES_AUTOHSCROLL};

    LiveEdit()
    {
        form.Create();
        edit.SetSize(120, 24);
        edit.SetPosition(10, 10);
        edit.Create();
    }
};

} // namespace

// Copying the first control's handle into the second gives two registry entries for one window,
// and the lookup must then return the entry registered first.
TEST(Registry, FindsElementsByWindowWithTheNewestElementRule)
{
    RecordingForm form;
    form.Create();
    NativeControl first(&form, L"static");
    first.Create();
    NativeControl second(&form, L"static");
    second.windowHandle = first.windowHandle;
    EXPECT_EQ(FindElementByWindow(first.windowHandle), &first) << "two elements, one handle: the older one";

    // The desktop window belongs to no element here, so it stands for a handle the registry has
    // never seen.
    const HWND unknown = ::GetDesktopWindow();
    EXPECT_EQ(FindElementByWindow(unknown), nullptr) << "the newest element already has a window";
    // This control is constructed but never created, so it has no handle; the lookup hands an
    // unknown window to it as the newest element, which is how a window is claimed during its own
    // creation messages.
    NativeControl pending(&form, L"static");
    EXPECT_EQ(FindElementByWindow(unknown), &pending) << "a window being made belongs to the newest element";
}

TEST(Registry, AMenuEntryMadeLastIsNotTakenForAWindowBeingMade)
{
    RecordingForm form;
    form.Create();
    MenuBar bar(&form);
    Menu menu(&bar, "&Menu");
    SubMenu entry(&menu, "&Entry");
    // The handler is a captureless lambda, so the counter must be static; it is reset here so that
    // each run of the test starts from zero.
    static int commandsRun = 0;
    commandsRun = 0;
    entry.onCommand = [](GUIElement*) { ++commandsRun; };
    bar.Create();
    ASSERT_TRUE(entry.created);
    // The entry is the newest element yet has no window, so the fallback for unknown windows must
    // pass over it rather than claim the desktop window for it.
    ASSERT_EQ(entry.windowHandle, nullptr) << "a command entry has no window";
    const HWND unknown = ::GetDesktopWindow();
    EXPECT_EQ(FindElementByWindow(unknown), nullptr);
    // A notice that claims to come from a window of no element runs no entry's command.
    ::SendMessageW(form.windowHandle, WM_COMMAND, MAKEWPARAM(0x7FFF, BN_CLICKED), reinterpret_cast<LPARAM>(unknown));
    EXPECT_EQ(commandsRun, 0);
    ::SendMessageW(form.windowHandle, WM_COMMAND, MAKEWPARAM(entry.id, 0), 0);
    EXPECT_EQ(commandsRun, 1) << "the entry's own choice still runs it";
}

TEST(Registry, ElementsLeaveTheRegistryWhenDestroyed)
{
    // The size is measured against the count before the form exists, so the test does not depend
    // on what else is still registered.
    const std::size_t before = elementRegistry.size();
    auto form = std::make_unique<RecordingForm>();
    form->Create();
    // The id is copied out because the form is freed before the final lookup.
    const std::int32_t formId = form->id;
    EXPECT_EQ(elementRegistry.size(), before + 1);
    EXPECT_EQ(FindElementById(formId), form.get());
    // Resetting the pointer runs the form's destructor, which must remove the form from the
    // registry by both size and id.
    form.reset();
    EXPECT_EQ(elementRegistry.size(), before);
    EXPECT_EQ(FindElementById(formId), nullptr);
}

TEST(Element, SettersOnlyStoreUntilTheWindowExists)
{
    RecordingForm form;
    NativeControl label(&form, L"static");
    FontSpec font("Arial", 14);
    label.SetSize(90, 30);
    label.SetPosition(7, 8);
    label.SetText("Blocca");
    label.SetBackColor(RGB(255, 255, 0));
    label.SetEnabled(false);
    label.SetFont(&font);
    label.Hide();

    EXPECT_EQ(label.windowHandle, nullptr);
    // Before Create no counter value has been drawn, so every id starts at zero.
    EXPECT_EQ(label.id, 0) << "ids are drawn when the window is made";
    EXPECT_EQ(label.GetSize().width, 90);
    EXPECT_EQ(label.GetPosition().left, 7);
    EXPECT_EQ(label.GetText(), "Blocca");
    EXPECT_EQ(label.backColor, RGB(255, 255, 0));
    EXPECT_FALSE(label.backColorApplied);
    EXPECT_TRUE(label.visible) << "Hide without a window changes nothing";
    EXPECT_EQ(font.handle, nullptr) << "the font is made on first use";

    form.Create();
    label.Create();
    // Ids come from one rising counter, so a control created after its form gets the larger id.
    EXPECT_GT(label.id, form.id);
    RECT bounds{};
    ::GetWindowRect(label.windowHandle, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 90);
    EXPECT_EQ(label.GetPosition().left, 7);
    // Six wide characters for the six letters stored before the window existed.
    EXPECT_EQ(::GetWindowTextLengthW(label.windowHandle), 6);

    // Once the window exists, the same setters act on it at once.
    label.SetSize(50, 20);
    label.SetPosition(30, 40);
    ::GetWindowRect(label.windowHandle, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 50);
    EXPECT_EQ(label.GetPosition().top, 40);
    label.Hide();
    EXPECT_FALSE(label.visible);
    EXPECT_FALSE(::IsWindowVisible(label.windowHandle));
    label.Show();
    EXPECT_TRUE(::IsWindowVisible(label.windowHandle));
}

TEST(Text, WidenAndNarrowAreByteForByte)
{
    // Each byte becomes the code unit of the same value, for example 0xF2 becomes U+00F2.
    EXPECT_EQ(WidenText("pi\xF2"), L"pi\u00F2");
    EXPECT_EQ(WidenText("\x80\x9F\xFF"), L"\u0080\u009F\u00FF");
    // Narrowing keeps only the low byte, so U+0142 becomes 0x42 and U+FFFF becomes 0xFF.
    EXPECT_EQ(NarrowText(L"\u00F2\u0142\uFFFF"), "\xF2\x42\xFF");

    struct Case {
        std::int64_t value;
        const wchar_t* text;
    };
    // The extremes are included because the minimum's magnitude has no positive int64 counterpart.
    const Case cases[] = {{0, L"0"}, {-1, L"-1"}, {1234567890123, L"1234567890123"},
                          {std::numeric_limits<std::int64_t>::min(), L"-9223372036854775808"},
                          {std::numeric_limits<std::int64_t>::max(), L"9223372036854775807"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatInt64Wide(c.value), c.text);
}

TEST(Text, AccentedTextSurvivesTheWindow)
{
    LiveEdit live;
    // The bytes are widened on the way into the window and narrowed on the way back, so 0xE0 shows
    // as U+00E0 and reads back as the same byte.
    live.edit.SetText("Funzionalit\xE0 e pi\xF2");
    wchar_t shown[64] = {};
    ::GetWindowTextW(live.edit.windowHandle, shown, 64);
    EXPECT_STREQ(shown, L"Funzionalit\u00E0 e pi\u00F2");
    EXPECT_EQ(live.edit.GetText(), "Funzionalit\xE0 e pi\xF2");

    ::SetWindowTextW(live.edit.windowHandle, L"\u0142x");
    // Text typed into the window outside the byte range is not kept: U+0142 reads back as 0x42.
    EXPECT_EQ(live.edit.GetText(), "\x42x") << "a code unit above U+00FF comes back as its low byte";

    ::SetWindowTextW(live.edit.windowHandle, L"");
    EXPECT_EQ(live.edit.GetText(), "");
}

TEST(Element, ValueChangedOnlyWhenTheTextChangedWhileFocused)
{
    LiveEdit live;
    // Both counters are static because the handlers are captureless lambdas.
    static int lostFocus;
    static int valueChanged;
    lostFocus = valueChanged = 0;
    live.edit.onLostFocus = [](GUIElement*) { ++lostFocus; };
    live.edit.onValueChanged = [](GUIElement*) { return ++valueChanged; };
    live.edit.SetText("Home");

    struct Case {
        const wchar_t* typed;
        int changes;
    };
    // The comparison is exact: the same text raises nothing, while a change of case, an extra
    // letter or an emptied field each raise the change once.
    const Case cases[] = {{L"Home", 0}, {L"home", 1}, {L"Homes", 1}, {L"", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NarrowText(c.typed));
        // The text is reset before each case so that every focus starts from the same value.
        live.edit.SetText("Home");
        lostFocus = valueChanged = 0;
        ::SendMessageW(live.edit.windowHandle, WM_SETFOCUS, 0, 0);
        ::SetWindowTextW(live.edit.windowHandle, c.typed);
        ::SendMessageW(live.edit.windowHandle, WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(lostFocus, 1);
        EXPECT_EQ(valueChanged, c.changes);
    }
}

TEST(Font, OneHandlePerFontSpecSharedByItsElements)
{
    LiveEdit live;
    NativeControl other(&live.form, L"static");
    other.Create();
    FontSpec font("Lucida Console", 14);
    font.bold = true;
    live.edit.SetFont(&font);
    other.SetFont(&font);
    // Neither control made a font of its own; the first SetFont on a live window created the
    // shared handle.
    ASSERT_NE(font.handle, nullptr);
    // A second call returns the stored handle rather than making another.
    EXPECT_EQ(font.GetHandle(), font.handle);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(live.edit.windowHandle, WM_GETFONT, 0, 0)), font.handle);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(other.windowHandle, WM_GETFONT, 0, 0)), font.handle);

    // A default FontSpec asks for the System face with height zero.
    FontSpec system;
    EXPECT_EQ(system.faceName, L"System");
    EXPECT_EQ(system.height, 0);
}

TEST(Font, EveryFieldReachesThePlatformFont)
{
    struct Case {
        bool bold;
        bool italic;
        bool underline;
        bool fixedPitch;
    };
    // All flags clear, all flags set and two alternating patterns, so each flag is seen both set
    // and clear.
    for (const Case c : {Case{false, false, false, false}, Case{true, true, true, true}, Case{true, false, true, false},
                         Case{false, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.bold << c.italic << c.underline << c.fixedPitch);
        FontSpec font("Arial", 16);
        font.bold = c.bold;
        font.italic = c.italic;
        font.underline = c.underline;
        font.fixedPitch = c.fixedPitch;
        LOGFONTW description{};
        // GetObjectW returns the number of bytes it wrote, so a full LOGFONTW shows that the
        // handle is a real font.
        ASSERT_EQ(::GetObjectW(font.GetHandle(), sizeof(description), &description),
                  static_cast<int>(sizeof(description)));
        EXPECT_STREQ(description.lfFaceName, L"Arial");
        EXPECT_EQ(description.lfHeight, 16);
        EXPECT_EQ(description.lfWidth, 0);
        EXPECT_EQ(description.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(description.lfItalic != 0, c.italic);
        EXPECT_EQ(description.lfUnderline != 0, c.underline);
        EXPECT_EQ(description.lfStrikeOut, 0);
        EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(description.lfOutPrecision, OUT_OUTLINE_PRECIS);
        EXPECT_EQ(description.lfClipPrecision, CLIP_DEFAULT_PRECIS);
        EXPECT_EQ(description.lfQuality, CLEARTYPE_QUALITY);
        EXPECT_EQ(description.lfPitchAndFamily, c.fixedPitch ? FIXED_PITCH : 0);

        font.bold = !c.bold; // too late: the handle exists
        LOGFONTW again{};
        ::GetObjectW(font.GetHandle(), sizeof(again), &again);
        // The handle is kept once made, so changing a field later does not rebuild the font.
        EXPECT_EQ(again.lfWeight, description.lfWeight);
    }
}

TEST(Tooltip, OnlyAnElementWithTipTextGetsATooltip)
{
    LiveEdit live;
    EXPECT_EQ(live.edit.tipWindow, nullptr);
    live.edit.SetSize(140, 24);
    // Without tip text, neither creation nor a resize makes a tooltip window.
    EXPECT_EQ(live.edit.tipWindow, nullptr) << "no tooltip at a resize either";

    NativeControl tipped(&live.form, L"static");
    // A long tip checks that the text reaches the tooltip without being cut.
    tipped.tipText = std::string(800, 'p');
    tipped.Create();
    ASSERT_NE(tipped.tipWindow, nullptr);
    EXPECT_EQ(::SendMessageW(tipped.tipWindow, TTM_GETTOOLCOUNT, 0, 0), 1);

    std::wstring shown(4096, L'\0');
    TOOLINFOW info{};
    // The tool is found by the control's handle as both hwnd and uId, so it must have been
    // registered under those keys.
    info.cbSize = TTTOOLINFOW_V1_SIZE;
    info.hwnd = tipped.windowHandle;
    info.uId = reinterpret_cast<UINT_PTR>(tipped.windowHandle);
    info.lpszText = shown.data();
    ::SendMessageW(tipped.tipWindow, TTM_GETTEXTW, shown.size(), reinterpret_cast<LPARAM>(&info));
    // Comparing through c_str drops the zeros that pad the buffer.
    EXPECT_EQ(shown.c_str(), std::wstring(800, L'p'));

    tipped.tipText = "short";
    // With a tooltip present, a resize also pushes the current tip text into it.
    tipped.SetSize(60, 20);
    shown.assign(4096, L'\0');
    info.lpszText = shown.data();
    ::SendMessageW(tipped.tipWindow, TTM_GETTEXTW, shown.size(), reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(shown.c_str(), L"short");
}
