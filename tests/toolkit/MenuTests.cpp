// Menus on a real form: the tree in construction order, ids drawn at construction, commands
// and check marks through WM_COMMAND, greyed entries, and the yes/no question box.
#include "Controls.h"
#include "MessageBoxAnswerer.h"
#include "MessagePump.h"
#include "Menus.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VantorUtility;
using VantorTest::MessageBoxAnswerer;
using VantorTest::RecordingForm;

namespace {

// The raw item text is read by position, so ampersands stay in and "&File" compares as written.
// The zeroed 64-character buffer keeps the result terminated.
std::wstring ItemText(HMENU menu, int position)
{
    wchar_t buffer[64] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), buffer, 64, MF_BYPOSITION);
    return buffer;
}

// Sends the WM_COMMAND that choosing a menu entry produces, with notification code 0 for a menu.
// SendMessage is synchronous, so the entry's handler has run when Choose returns.
void Choose(const Form& form, const SubMenu& item)
{
    ::SendMessageW(form.windowHandle, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
}

// The game's tree: "&File" > "&Esci", "&?" > "&Guida", "&Home".
struct GameMenus {
    // Members are built in declaration order and each takes the one above as its parent, so the
    // bar lists menus, and each menu its entries, in this order.
    RecordingForm form;
    MenuBar bar{&form};
    Menu file{&bar, "&File"};
    SubMenu exit{&file, "&Esci"};
    Menu help{&bar, "&?"};
    SubMenu guide{&help, "&Guida"};
    SubMenu home{&help, "&Home"};
};

} // namespace

TEST(Menus, TheBarShowsMenusAndEntriesInConstructionOrder)
{
    GameMenus menus;
    // Called before the form has a window, Create does nothing and the entries stay uncreated. The
    // second call, after the form's Create, builds the whole tree.
    menus.bar.Create();
    EXPECT_FALSE(menus.bar.created) << "nothing before the form has a window";
    EXPECT_FALSE(menus.exit.created);

    menus.form.Create();
    menus.bar.Create();
    const HMENU bar = ::GetMenu(menus.form.windowHandle);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, menus.bar.menuHandle);
    // For a menu element, windowHandle holds the HMENU rather than a window.
    EXPECT_EQ(reinterpret_cast<HMENU>(menus.bar.windowHandle), bar) << "a menu element keeps its menu there";
    ASSERT_EQ(::GetMenuItemCount(bar), 2);
    EXPECT_EQ(ItemText(bar, 0), L"&File");
    EXPECT_EQ(ItemText(bar, 1), L"&?");
    const HMENU help = ::GetSubMenu(bar, 1);
    EXPECT_EQ(help, menus.help.menuHandle);
    ASSERT_EQ(::GetMenuItemCount(help), 2);
    EXPECT_EQ(ItemText(help, 0), L"&Guida");
    EXPECT_EQ(ItemText(help, 1), L"&Home");
    // An entry's id is the command id it carries in the menu.
    EXPECT_EQ(::GetMenuItemID(help, 1), static_cast<UINT>(menus.home.id));
    EXPECT_EQ(menus.exit.kind, "submenu");

    // The parent menu is already live, so the new entry is created at once and the count goes from
    // 2 to 3.
    SubMenu late(&menus.help, "&Tardi");
    EXPECT_TRUE(late.created) << "an entry added to a live menu is created at once";
    EXPECT_EQ(::GetMenuItemCount(help), 3);
}

TEST(Menus, EntriesTakeTheirIdsAtConstructionBeforeTheControls)
{
    RecordingForm form;
    MenuBar bar(&form);
    Menu menu(&bar, "&File");
    SubMenu entry(&menu, "&Esci");
    // The label is constructed and created after the entry, so an entry that drew its id at
    // construction holds the smaller one.
    form.Create();
    Label label(&form, "dopo");
    label.Create();
    EXPECT_GT(entry.id, 0);
    EXPECT_LT(entry.id, label.id);
    EXPECT_EQ(bar.id, 0) << "the bar and the menus draw no id";
    EXPECT_EQ(menu.id, 0);
    // The lookup finds only menu entries; a control's id gives null.
    EXPECT_EQ(FindMenuItemById(entry.id), &entry);
    EXPECT_EQ(FindMenuItemById(label.id), nullptr) << "only entries are menu items";
}

TEST(Menus, ChoosingACheckableEntryTogglesTheMarkBeforeItsCommand)
{
    // The vector is static so the capture-less handler can reach it; it is cleared because it
    // outlives each run of the test.
    static std::vector<bool> markSeen;
    markSeen.clear();
    GameMenus menus;
    menus.guide.checkable = true;
    menus.guide.onCommand = [](GUIElement* element) {
        auto* item = static_cast<SubMenu*>(element);
        // An entry's parent is its Menu. Reading the check state from inside the handler shows
        // whether the mark had already flipped when the command ran.
        const HMENU menu = static_cast<Menu*>(item->parent)->menuHandle;
        markSeen.push_back((::GetMenuState(menu, item->id, MF_BYCOMMAND) & MF_CHECKED) != 0);
    };
    menus.form.Create();
    menus.bar.Create();
    EXPECT_FALSE(menus.guide.IsChecked());
    Choose(menus.form, menus.guide);
    EXPECT_TRUE(menus.guide.IsChecked());
    Choose(menus.form, menus.guide);
    EXPECT_FALSE(menus.guide.checked);
    EXPECT_EQ(markSeen, std::vector<bool>({true, false})) << "the mark had changed when the command ran";

    static int plainCommands;
    plainCommands = 0;
    menus.home.onCommand = [](GUIElement*) { ++plainCommands; };
    Choose(menus.form, menus.home);
    EXPECT_FALSE(menus.home.IsChecked()) << "a plain entry gets no mark";
    ::SendMessageW(menus.form.windowHandle, WM_COMMAND, MAKEWPARAM(menus.home.id, 1), 0);
    EXPECT_EQ(plainCommands, 1) << "an accelerator notice does nothing";
}

TEST(Menus, AnEntryDisabledBeforeCreationIsGreyedAndCanBeEnabledLive)
{
    GameMenus menus;
    // Set before the window exists, the state is stored and applied as MF_GRAYED when the entry is
    // created.
    menus.exit.SetEnabled(false);
    menus.form.Create();
    menus.bar.Create();
    const HMENU file = menus.file.menuHandle;
    EXPECT_TRUE(::GetMenuState(file, menus.exit.id, MF_BYCOMMAND) & MF_GRAYED);
    menus.exit.SetEnabled(true);
    // Enabling must clear both MF_GRAYED and MF_DISABLED.
    EXPECT_FALSE(::GetMenuState(file, menus.exit.id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    menus.exit.SetEnabled(false);
    EXPECT_TRUE(::GetMenuState(file, menus.exit.id, MF_BYCOMMAND) & MF_GRAYED);
}

TEST(Menus, PopupEntriesHoldTheirChildren)
{
    GameMenus menus;
    SubMenu more(&menus.file, "&Altro");
    SubMenu first(&more, "&Uno");
    SubMenu separator(&more, "");
    // The flag is set after construction but before Create, so the entry is built as a separator.
    separator.flags = MF_SEPARATOR;
    menus.form.Create();
    menus.bar.Create();
    // An entry with children becomes a popup. It stands after "&Esci" in "&File", which is why it
    // is at position 1.
    ASSERT_NE(more.popupHandle, nullptr);
    EXPECT_EQ(::GetSubMenu(menus.file.menuHandle, 1), more.popupHandle);
    EXPECT_EQ(::GetMenuItemCount(more.popupHandle), 2);
    EXPECT_EQ(::GetMenuItemID(more.popupHandle, 0), static_cast<UINT>(first.id));
    EXPECT_TRUE(::GetMenuState(more.popupHandle, 1, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST(Menus, AMenuBuiltOnALiveBarStandsAtItsPlaceWithALivePopupOfRadioEntries)
{
    // A menu added after everything else, between "&File" and "&?", whose entry gains its
    // pop-up of choices while the bar is already on the window.
    GameMenus menus;
    menus.form.Create();
    menus.bar.Create();
    // The third argument places the new menu at index 1 of the live bar, between "&File" and "&?".
    Menu game(&menus.bar, "&Gioco", 1);
    SubMenu tables(&game, "&Tabelle");
    EXPECT_EQ(tables.popupHandle, nullptr) << "a command while it has no children";
    std::vector<std::unique_ptr<SubMenu>> choices;
    for (const char* name : {"&Uno", "&Due", "&Tre"}) {
        // The first child added to the live entry is what gives it its popup.
        choices.push_back(std::make_unique<SubMenu>(&tables, name));
        choices.back()->checkable = true;
        choices.back()->radio = true;
        // The flags are set on an entry that is already live, so ApplyCheck is called to carry
        // them to the menu.
        choices.back()->ApplyCheck();
    }
    choices[0]->SelectRadio();

    const HMENU bar = menus.bar.menuHandle;
    ASSERT_EQ(::GetMenuItemCount(bar), 3);
    EXPECT_EQ(ItemText(bar, 0), L"&File");
    EXPECT_EQ(ItemText(bar, 1), L"&Gioco");
    EXPECT_EQ(ItemText(bar, 2), L"&?");
    EXPECT_EQ(::GetSubMenu(bar, 1), game.menuHandle);
    ASSERT_NE(tables.popupHandle, nullptr);
    EXPECT_EQ(::GetSubMenu(game.menuHandle, 0), tables.popupHandle) << "the entry opens its pop-up";
    ASSERT_EQ(::GetMenuItemCount(tables.popupHandle), 3);

    static std::vector<std::int32_t> commands;
    commands.clear();
    for (auto& choice : choices)
        choice->onCommand = [](GUIElement* element) { commands.push_back(element->id); };
    // MIIM_FTYPE and MIIM_STATE request the type (radio bullet) and the state (checked); TRUE
    // means by position.
    const auto marks = [&] {
        std::vector<bool> shown;
        for (int position = 0; position < 3; ++position) {
            MENUITEMINFOW info{};
            info.cbSize = sizeof(info);
            info.fMask = MIIM_FTYPE | MIIM_STATE;
            ::GetMenuItemInfoW(tables.popupHandle, static_cast<UINT>(position), TRUE, &info);
            EXPECT_TRUE(info.fType & MFT_RADIOCHECK) << "a bullet, not a tick, at " << position;
            shown.push_back((info.fState & MFS_CHECKED) != 0);
        }
        return shown;
    };
    EXPECT_EQ(marks(), std::vector<bool>({true, false, false}));
    Choose(menus.form, *choices[2]);
    EXPECT_EQ(marks(), std::vector<bool>({false, false, true}));
    Choose(menus.form, *choices[2]);
    EXPECT_EQ(marks(), std::vector<bool>({false, false, true})) << "choosing the marked one keeps it marked";
    Choose(menus.form, *choices[1]);
    EXPECT_EQ(marks(), std::vector<bool>({false, true, false}));
    // Every choice runs its command, including choosing the one already marked: three commands in
    // all.
    EXPECT_EQ(commands, std::vector<std::int32_t>({choices[2]->id, choices[2]->id, choices[1]->id}));
}

TEST(AskYesNo, ReturnsTrueForYesAndFalseForNo)
{
    // The answerer replies to each question box with the answer it is set to and records the text
    // and caption of each one.
    MessageBoxAnswerer answerer(IDYES);
    EXPECT_TRUE(AskYesNo("Vuoi realmente uscire?", "Uscita"));
    answerer.SetAnswer(IDNO);
    EXPECT_FALSE(AskYesNo("Vuoi realmente uscire?", "Uscita"));
    answerer.SetAnswer(IDCANCEL);
    EXPECT_FALSE(AskYesNo("Ancora?", "Uscita")) << "closing the box is no Yes";
    ASSERT_EQ(answerer.Questions().size(), 3u);
    EXPECT_EQ(answerer.Questions()[0].text, L"Vuoi realmente uscire?");
    EXPECT_EQ(answerer.Questions()[0].caption, L"Uscita");
}
