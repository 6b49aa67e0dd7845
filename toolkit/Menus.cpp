/*
 * Builds the Win32 menu tree for the toolkit's MenuBar, Menu and SubMenu elements, whether they
 * are constructed before or after the form has a window. Each constructor adds the element to its
 * parent's list. Each Create works top-down and makes a handle only once the parent's handle
 * exists, so an element added to a live parent is created at once and the others wait for the
 * parent's Create. A SubMenu's id doubles as its command id, which FindMenuItemById maps back to
 * the element through the registry.
 */
#include "Menus.h"

#include <algorithm>

namespace VantorUtility {

namespace {

// Menu elements keep their menu handle where other elements keep their window.
HWND AsElementHandle(HMENU menu)
{
    return reinterpret_cast<HWND>(menu);
}

const wchar_t* EntryText(const std::wstring& text)
{
    return text.empty() ? nullptr : text.c_str(); // a separator needs no text
}

} // namespace

// MenuBar

MenuBar::MenuBar(GUIElement* form) : Child(form)
{
    kind = "menubar";
}

void MenuBar::AddItem(Menu* menu)
{
    InsertItem(menu, items.size());
}

void MenuBar::InsertItem(Menu* menu, std::size_t position)
{
    // Clamping makes any position past the end append: position 7 with 3 menus inserts at index 3.
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(position, items.size())), menu);
    if (created) {
        // A live bar needs DrawMenuBar before the newly inserted menu shows on the window.
        menu->Create();
        ::DrawMenuBar(ParentWindow());
    }
}

void MenuBar::Create()
{
    // Until the form has a window this does nothing and can be called again later; once created,
    // later calls do nothing.
    if (created || !ParentWindow())
        return;
    menuHandle = ::CreateMenu();
    for (Menu* menu : items)
        menu->Create();
    ::SetMenu(ParentWindow(), menuHandle);
    created = true;
    windowHandle = AsElementHandle(menuHandle);
}

// Menu

Menu::Menu(MenuBar* bar, const std::string& caption) : Menu(bar, caption, bar->items.size())
{
}

Menu::Menu(MenuBar* bar, const std::string& caption, std::size_t position) : Child(bar)
{
    text = WidenText(caption);
    kind = "menu";
    // The caption must be set first: on a live bar, InsertItem creates the menu here, inside the
    // constructor.
    bar->InsertItem(this, position);
}

void Menu::AddItem(SubMenu* entry)
{
    items.push_back(entry);
    if (created)
        entry->Create();
}

void Menu::Create()
{
    if (created)
        return;
    // Without a live bar the menu waits; the bar's own Create makes it later, in list order.
    auto* bar = dynamic_cast<MenuBar*>(parent);
    if (!bar || !bar->menuHandle)
        return;
    menuHandle = ::CreateMenu();
    // The drop-down is complete before it is attached.
    for (SubMenu* entry : items)
        entry->Create();
    // Its place among the bar's menus that exist already: those before it in the list.
    UINT place = 0;
    // Example: bar items [A, B, C] with only A created, and C creating: place is 1, so C goes
    // after A. When B is created later it also gets place 1, which puts it before C.
    for (const Menu* other : bar->items) {
        if (other == this)
            break;
        if (other->created)
            ++place;
    }
    ::InsertMenuW(bar->menuHandle, place, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(menuHandle),
                  text.c_str());
    created = true;
    windowHandle = AsElementHandle(menuHandle);
}

// SubMenu

SubMenu::SubMenu(Menu* menu, const std::string& caption) : Child(menu)
{
    text = WidenText(caption);
    kind = "submenu";
    id = DrawElementId();
    // The id and text must be set before AddItem, because a live menu creates the entry inside
    // that call.
    menu->AddItem(this);
}

SubMenu::SubMenu(SubMenu* popupEntry, const std::string& caption) : Child(popupEntry)
{
    text = WidenText(caption);
    kind = "submenu";
    id = DrawElementId();
    popupEntry->AddChild(this);
}

void SubMenu::AddChild(SubMenu* entry)
{
    children.push_back(entry);
    if (!created)
        return;
    // An entry created without children has no pop-up handle; ModifyMenuW finds its item by that
    // command id.
    if (!popupHandle) {
        // Made as a command while it had no children: its item now opens a pop-up instead.
        popupHandle = ::CreatePopupMenu();
        ::ModifyMenuW(ParentMenu(), static_cast<UINT>(id), MF_BYCOMMAND | MF_POPUP,
                      reinterpret_cast<UINT_PTR>(popupHandle), text.c_str());
        windowHandle = AsElementHandle(popupHandle);
    }
    entry->Create();
}

HMENU SubMenu::ParentMenu() const
{
    if (const auto* menu = dynamic_cast<const Menu*>(parent))
        return menu->menuHandle;
    if (const auto* entry = dynamic_cast<const SubMenu*>(parent))
        return entry->popupHandle;
    return nullptr;
}

void SubMenu::Create()
{
    if (created)
        return;
    const HMENU parentMenu = ParentMenu();
    if (!parentMenu)
        return;
    // A command takes its flags, so a separator (empty text, passed as null) is made the same way;
    // the check is applied only after the item exists.
    if (children.empty()) {
        ::AppendMenuW(parentMenu, flags, static_cast<UINT_PTR>(id), EntryText(text));
        if (checkable)
            ApplyCheck();
    } else {
        popupHandle = ::CreatePopupMenu();
        for (SubMenu* entry : children)
            entry->Create();
        ::AppendMenuW(parentMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(popupHandle), text.c_str());
    }
    created = true;
    // A command has no pop-up handle, so its windowHandle stays null.
    windowHandle = AsElementHandle(popupHandle);
    // This must follow setting created, because SetEnabled only touches a created entry.
    if (!enabled)
        SetEnabled(false);
}

void SubMenu::SetEnabled(bool on)
{
    enabled = on;
    if (created)
        ::EnableMenuItem(ParentMenu(), static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

bool SubMenu::IsChecked()
{
    const HMENU parentMenu = ParentMenu();
    if (created && parentMenu) {
        // The mark alone decides; a greyed entry may be checked, and a missing one is not.
        const UINT state = ::GetMenuState(parentMenu, static_cast<UINT>(id), MF_BYCOMMAND);
        // GetMenuState returns -1 when the id is not in the menu.
        checked = state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
    }
    return checked;
}

void SubMenu::ApplyCheck()
{
    const HMENU parentMenu = ParentMenu();
    if (!parentMenu)
        return;
    if (radio) {
        // The entry may have been made before it was known to be one of a group.
        MENUITEMINFOW bullet{};
        bullet.cbSize = sizeof(bullet);
        bullet.fMask = MIIM_FTYPE;
        bullet.fType = MFT_STRING | MFT_RADIOCHECK;
        ::SetMenuItemInfoW(parentMenu, static_cast<UINT>(id), FALSE, &bullet);
    }
    ::CheckMenuItem(parentMenu, static_cast<UINT>(id),
                    MF_BYCOMMAND | (checked && checkable ? MF_CHECKED : MF_UNCHECKED));
}

std::vector<SubMenu*> SubMenu::Siblings() const
{
    if (auto* menu = dynamic_cast<Menu*>(parent))
        return menu->items;
    if (auto* entry = dynamic_cast<SubMenu*>(parent))
        return entry->children;
    return {};
}

void SubMenu::SelectRadio()
{
    // Siblings returns a copy of the parent's list; entries that are not radio keep their marks.
    for (SubMenu* sibling : Siblings()) {
        if (sibling->radio && sibling != this) {
            sibling->checked = false;
            if (sibling->created)
                sibling->ApplyCheck();
        }
    }
    // This entry is marked even when it is not itself a radio entry.
    checked = true;
    if (created)
        ApplyCheck();
}

SubMenu* FindMenuItemById(std::int32_t itemId)
{
    // A linear scan over every registered element; null when no entry has the id.
    for (GUIElement* element : elementRegistry) {
        auto* entry = dynamic_cast<SubMenu*>(element);
        if (entry && entry->id == itemId)
            return entry;
    }
    return nullptr;
}

bool AskYesNo(const std::string& question, const std::string& caption, HWND owner)
{
    return ::MessageBoxA(owner, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) ==
           IDYES;
}

} // namespace VantorUtility
