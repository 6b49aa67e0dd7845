// A form's menu bar: MenuBar, its drop-down Menus and their SubMenu entries (commands, with an
// optional check mark, or nested pop-ups), and the yes/no question box.
#pragma once

#include "Command.h"
#include "Element.h"

#include <string>
#include <vector>

namespace VantorUtility {

class Menu;
class SubMenu;

// The bar attached to a form's window. Its windowHandle holds the menu handle once it exists.
class MenuBar : public Child {
public:
    // The drop-down menus in the order they were added; not owned.
    std::vector<Menu*> items;
    HMENU menuHandle = nullptr;

    explicit MenuBar(GUIElement* form);

    // Appends a menu; on a live bar creates it at once.
    void AddItem(Menu* menu);
    // The same at a place among the menus (0 for the first; past the end appends).
    void InsertItem(Menu* menu, std::size_t position);
    // Makes the bar and the whole tree below it and attaches it to the form's window; nothing
    // while the form has no window.
    void Create() override;
};

// A drop-down menu of the bar; adds itself to the bar when constructed.
class Menu : public Child {
public:
    // The entries in the order they were added; not owned.
    std::vector<SubMenu*> items;
    HMENU menuHandle = nullptr;

    Menu(MenuBar* bar, const std::string& caption);
    // A menu that stands at a place among the bar's menus rather than after them.
    Menu(MenuBar* bar, const std::string& caption, std::size_t position);

    void AddItem(SubMenu* entry);
    void Create() override;
};

// An entry of a menu: a command (its id is drawn at construction and is the command id) or,
// with children, a pop-up menu. Adds itself to its menu or pop-up entry when constructed.
class SubMenu : public Child, public CommandElement {
public:
    // Entries of the pop-up this entry opens; empty for a command. Not owned.
    std::vector<SubMenu*> children;
    HMENU popupHandle = nullptr;
    // Menu item flags of a command (MF_STRING, MF_SEPARATOR, ...).
    UINT flags = MF_STRING;
    // The entry carries a check mark that toggles when it is chosen.
    bool checkable = false;
    bool checked = false;
    // A checkable entry of a group of choices: its mark is a bullet, and choosing it marks it
    // and clears the marks of the radio entries beside it instead of toggling.
    bool radio = false;

    SubMenu(Menu* menu, const std::string& caption);
    SubMenu(SubMenu* popupEntry, const std::string& caption);

    // Adds an entry to the pop-up; a live command entry that gets its first child becomes a
    // pop-up there and then.
    void AddChild(SubMenu* entry);
    void Create() override;
    // Enables or greys the entry in its menu; no window is involved.
    void SetEnabled(bool on) override;
    // The check state as the menu shows it (as stored before the entry exists).
    bool IsChecked();
    // Shows `checked` as the entry's mark (a mark only on a checkable entry; a bullet for a radio
    // entry).
    void ApplyCheck();
    // Marks this radio entry and clears the radio entries beside it.
    void SelectRadio();

private:
    // The menu this entry sits in, or none before that menu exists.
    HMENU ParentMenu() const;
    // The entries that share this entry's menu or pop-up, this one included.
    std::vector<SubMenu*> Siblings() const;
};

// The first registered SubMenu with this id.
SubMenu* FindMenuItemById(std::int32_t itemId);

// Asks a task-modal yes/no question (narrow text, read in the system's code page); true for Yes.
// Messages keep being dispatched to the program's windows while the box is up. A box with an
// owner window stays above it, also where a window manager raises the owner when it is clicked.
bool AskYesNo(const std::string& question, const std::string& caption, HWND owner = nullptr);

} // namespace VantorUtility
