// The outline baseline: the bare window with plain child windows of the same classes, places
// and sizes as the game's table, and the card sheet loaded; no toolkit and no game code. It is
// the floor for a window of that shape. Labels and pictures are "static" controls, buttons
// owner-drawn "Button" controls, the bet a trackbar with its two end labels, and the card
// views and cells windows of classes of their own that paint the least they can. In a play
// run it plays the game's win sound at the reveals the driver names, those at which the game
// played it, so that both carry the audio stack.
#include "BaselineWindow.h"
#include "ResourceIds.h"

#include <commctrl.h>
#include <mmsystem.h>

#include <array>
#include <cstdlib>
#include <cwchar>
#include <set>
#include <utility>

namespace {

using namespace VantorBench;

// The table's colours: silver is the hold cells' ground; the others serve as text, ground, frame
// and brush colours below.
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF yellow = RGB(255, 255, 0);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF silver = RGB(192, 192, 192);

constexpr int tableCards = 5;
constexpr int firstCardLeft = 30;
// The pitch is 3 pixels more than the card width, so neighbouring cards keep a 3-pixel gap.
constexpr int cardPitch = 93;
constexpr int cardWidth = 90;
constexpr int cardHeight = 127;
// The sheet has 13 faces and the back in each of its rows; the back is the first row's last cell.
constexpr int sheetColumns = 14;
constexpr int backCell = 13;
// The 52 faces fill four rows of 13; RandomFace maps each face code onto a row and column of the
// sheet.
constexpr int faceCount = 52;

constexpr wchar_t cardClass[] = L"VantorBenchCard";
constexpr wchar_t holdCellClass[] = L"VantorBenchHoldCell";
constexpr wchar_t cellClass[] = L"VantorBenchCell";

// Shared by every card view and cell; made and deleted by the table.
HBITMAP cardSheet = nullptr;
HFONT tableFont = nullptr;

// For example, position 4 gives 30 + 4 * 93 = 402, so the last card spans x 402 to 492.
int CardLeft(int position)
{
    return firstCardLeft + position * cardPitch;
}

// Copies one card-sized cell from the sheet, where cell c sits at column c % 14 and row c / 14.
// For example, the back (13) is read from (1170, 0) and cell 30 from (180, 254). The previous
// bitmap is selected back before the memory DC is deleted, so that the sheet is free for the next
// call's DC and for DeleteObject in the destructor.
void BlitSheetCell(HDC dc, LONG_PTR cell)
{
    const HDC sheet = ::CreateCompatibleDC(dc);
    const HGDIOBJ previous = ::SelectObject(sheet, cardSheet);
    ::BitBlt(dc, 0, 0, cardWidth, cardHeight, sheet, static_cast<int>(cell % sheetColumns) * cardWidth,
             static_cast<int>(cell / sheetColumns) * cardHeight, SRCCOPY);
    ::SelectObject(sheet, previous);
    ::DeleteDC(sheet);
}

// A card view copies its cell of the sheet (its user data: row * 14 + column) over itself.
LRESULT CALLBACK CardProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every other message goes to DefWindowProcW, including WM_ERASEBKGND. The card class has no
    // ground brush, so that message paints nothing, and the blit covers the whole 90 by 127 client
    // area.
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(window, &paint);
    BlitSheetCell(dc, ::GetWindowLongPtrW(window, GWLP_USERDATA));
    ::EndPaint(window, &paint);
    return 0;
}

// A cell is its class's ground with its text centred on it, in its user data's colour.
LRESULT CALLBACK CellProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return ::DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(window, &paint);
    wchar_t text[64];
    // At most 63 characters are read; longer text is cut.
    const int length = ::GetWindowTextW(window, text, 64);
    // With empty text, the cell shows only its class ground, which the erase from SetCellText's
    // invalidation has already painted.
    if (length > 0) {
        RECT client{};
        ::GetClientRect(window, &client);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, static_cast<COLORREF>(::GetWindowLongPtrW(window, GWLP_USERDATA)));
        // The font is selected only for DrawTextW and then restored, so the window's DC keeps its
        // own font.
        const HGDIOBJ previous = ::SelectObject(dc, tableFont);
        ::DrawTextW(dc, text, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, previous);
    }
    ::EndPaint(window, &paint);
    return 0;
}

// A null ground brush, as the card class is given, leaves erasing to the window's own paint.
void RegisterChildClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HBRUSH ground)
{
    WNDCLASSW childClass{};
    childClass.style = CS_DBLCLKS;
    childClass.lpfnWndProc = procedure;
    childClass.hInstance = instance;
    childClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    childClass.hbrBackground = ground; // deleted with the class
    childClass.lpszClassName = name;
    ::RegisterClassW(&childClass);
}

// The game's form font: Lucida Console, 14 pixels.
HFONT MakeTableFont()
{
    // A positive height asks the font mapper for a cell height of 14; a width of 0 lets it choose
    // the width.
    return ::CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_OUTLINE_PRECIS,
                         CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Lucida Console");
}

// The cell procedure draws text only in WM_PAINT, so without the invalidation the old text would
// stay on screen; the erase flag clears it to the ground first.
void SetCellText(HWND cell, const wchar_t* text)
{
    ::SetWindowTextW(cell, text);
    ::InvalidateRect(cell, nullptr, TRUE);
}

// The card procedure reads this index at its next paint, which the invalidation causes.
void ShowSheetCell(HWND card, int cell)
{
    ::SetWindowLongPtrW(card, GWLP_USERDATA, cell);
    ::InvalidateRect(card, nullptr, TRUE);
}

// The reveals, counted from 1, that the driver lists after the mode: "play 4 10 16".
std::set<int> WinningReveals(const wchar_t* arguments)
{
    std::set<int> reveals;
    const wchar_t* next = arguments ? std::wcschr(arguments, L' ') : nullptr;
    while (next && *next) {
        wchar_t* end = nullptr;
        const long reveal = std::wcstol(next, &end, 10);
        if (end == next)
            break;
        reveals.insert(static_cast<int>(reveal));
        next = end;
    }
    return reveals;
}

// Code 30 gives row 2 and column 4, so cell 2 * 14 + 4 = 32. Column 13, the back, is never
// reached. Each card is drawn on its own, so two views can show the same face.
int RandomFace()
{
    const int code = std::rand() % faceCount;
    return code / 13 * sheetColumns + code % 13;
}

// The concrete table for the baseline runner. Build makes the children in order, Answer handles
// the parent's painting, colouring, owner drawing and play click, and the two protected overrides
// turn the cards down and up for each phase.
class OutlineTable : public BaselineTable {
public:
    OutlineTable(HINSTANCE module, std::set<int> soundReveals) : instance(module), winningReveals(std::move(soundReveals))
    {
        iconResource = IDI_APP_ICON;
    }
    ~OutlineTable() override;
    OutlineTable(const OutlineTable&) = delete;
    OutlineTable& operator=(const OutlineTable&) = delete;

    void Build(HWND window) override;
    bool Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;
    void ClickPlay() override { ClickButton(playButton); }

protected:
    void ShowPhaseStart() override;
    void ShowReveal() override;

private:
    HINSTANCE instance;
    HWND table = nullptr;
    // Each child takes the next id in creation order, starting at 1.
    int nextChildId = 1;
    // Both brushes live as long as the table and are deleted in its destructor.
    HBRUSH yellowBrush = ::CreateSolidBrush(yellow);
    HBRUSH redBrush = ::CreateSolidBrush(red);
    HBITMAP payTablePicture = nullptr;
    HBITMAP logoPicture = nullptr;
    std::array<HWND, tableCards> cards{};
    std::array<HWND, tableCards> holdCells{};
    std::array<HWND, tableCards> markCells{};
    HWND messageCell = nullptr;
    HWND slider = nullptr;
    HWND playButton = nullptr;
    // False while the next reveal is a deal's, true while it is a draw's; ShowReveal flips it.
    bool awaitingDraw = false;
    std::set<int> winningReveals;
    // The number of reveals so far; the first reveal counts as 1, matching the driver's numbering.
    int reveals = 0;

    HWND MakeChild(const wchar_t* windowClass, const wchar_t* text, DWORD style, int left, int top, int width,
                   int height, DWORD extendedStyle = 0);
    HWND MakePicture(int resource, int left, int top, int width, int height, HBITMAP& picture);
    void MakeSlider();
    LRESULT ColorControl(HDC dc, HWND control);
    void DrawButton(const DRAWITEMSTRUCT& item);
    void PaintGround();
    void OnPlayClicked();
};

OutlineTable::~OutlineTable()
{
    // The window is gone by now: its controls no longer hold the pictures or the font.
    ::UnregisterClassW(cardClass, instance);
    ::UnregisterClassW(holdCellClass, instance);
    ::UnregisterClassW(cellClass, instance);
    // Handles still null because Build never ran are skipped.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(yellowBrush), static_cast<HGDIOBJ>(redBrush),
                           static_cast<HGDIOBJ>(payTablePicture), static_cast<HGDIOBJ>(logoPicture),
                           static_cast<HGDIOBJ>(cardSheet), static_cast<HGDIOBJ>(tableFont)}) {
        if (object)
            ::DeleteObject(object);
    }
    // The globals are cleared so the procedures and a later table never see deleted handles.
    cardSheet = nullptr;
    tableFont = nullptr;
}

HWND OutlineTable::MakeChild(const wchar_t* windowClass, const wchar_t* text, DWORD style, int left, int top,
                             int width, int height, DWORD extendedStyle)
{
    // The parent is the table, so Build must set it before the first child is made.
    return ::CreateWindowExW(extendedStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, left, top, width,
                             height, table, reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextChildId++)),
                             instance, nullptr);
}

HWND OutlineTable::MakePicture(int resource, int left, int top, int width, int height, HBITMAP& picture)
{
    // The bitmap handle is kept in the member, so the destructor can delete it once the control is
    // gone.
    const HWND view = MakeChild(L"static", nullptr, SS_BITMAP | SS_NOTIFY, left, top, width, height);
    picture = static_cast<HBITMAP>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ::SendMessageW(view, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    return view;
}

void OutlineTable::MakeSlider()
{
    // The trackbar class has to be registered before TRACKBAR_CLASSW windows can be created.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    slider = MakeChild(TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_AUTOTICKS, 30, 345, 170, 40);
    ::SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(1, 10));
    ::SendMessageW(slider, TBM_SETPOS, TRUE, 1);
    // As buddies, TRUE places "1" to the left of the horizontal trackbar and FALSE places "10" to
    // its right.
    const HWND low = MakeChild(L"static", L"1", SS_NOTIFY, 15, 345, 10, 30);
    const HWND high = MakeChild(L"static", L"10", SS_NOTIFY, 205, 345, 20, 30);
    ::SendMessageW(slider, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(low));
    ::SendMessageW(slider, TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(high));
}

void OutlineTable::Build(HWND window)
{
    // The steps run in this order because MakeChild needs the parent, and the classes, sheet and
    // font must exist before the first child using them paints.
    table = window;
    cardSheet = static_cast<HBITMAP>(
        ::LoadImageW(instance, MAKEINTRESOURCEW(IDB_CARD_SHEET), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    tableFont = MakeTableFont();
    RegisterChildClass(instance, cardClass, CardProcedure, nullptr);
    RegisterChildClass(instance, holdCellClass, CellProcedure, ::CreateSolidBrush(silver));
    RegisterChildClass(instance, cellClass, CellProcedure, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));

    // In the game's order, which is also the order of the Tab key. The score label has the
    // size the game fits it to once it shows 100 points.
    const HWND score = MakeChild(L"static", L"Punteggio: 100", SS_NOTIFY, 10, 10, 111, 16);
    ::SendMessageW(score, WM_SETFONT, reinterpret_cast<WPARAM>(tableFont), TRUE);
    MakePicture(IDB_PAY_TABLE, 345, 10, 285, 76, payTablePicture);
    MakePicture(IDB_LOGO, 30, 40, 200, 60, logoPicture);
    for (int k = 0; k < tableCards; ++k) {
        // The cards sit at x 30, 123, 216, 309 and 402, all showing the back.
        cards[k] = MakeChild(cardClass, nullptr, 0, CardLeft(k), 100, cardWidth, cardHeight);
        ShowSheetCell(cards[k], backCell);
    }
    for (int k = 0; k < tableCards; ++k) {
        // The hold cells start disabled, with black text on silver, and the first reveal enables
        // them.
        holdCells[k] = MakeChild(holdCellClass, L"Blocca", WS_DISABLED | WS_BORDER, CardLeft(k), 231, 90, 30,
                                 WS_EX_CLIENTEDGE);
        ::SetWindowLongPtrW(holdCells[k], GWLP_USERDATA, black);
    }
    for (int k = 0; k < tableCards; ++k) {
        // The mark cells start empty, with yellow text on the black ground.
        markCells[k] = MakeChild(cellClass, L"", 0, CardLeft(k), 261, 90, 30);
        ::SetWindowLongPtrW(markCells[k], GWLP_USERDATA, yellow);
    }
    MakeChild(L"Button", L"Info", WS_TABSTOP | BS_OWNERDRAW, 420, 350, 100, 40);
    MakeChild(L"Button", L"Chiudi", WS_TABSTOP | BS_OWNERDRAW, 530, 350, 100, 40);
    messageCell = MakeChild(cellClass, L"", 0, 270, 300, 300, 25);
    ::SetWindowLongPtrW(messageCell, GWLP_USERDATA, white);
    MakeChild(L"static", L"Puntata: 1", SS_NOTIFY, 30, 315, 120, 25);
    MakeSlider();
    playButton = MakeChild(L"Button", L"GIOCA", WS_TABSTOP | BS_OWNERDRAW, 270, 350, 100, 40);
}

// Only the enabled play button gets white on red; every other static, and the disabled play
// button, gets red on yellow, and the returned brush paints its ground.
LRESULT OutlineTable::ColorControl(HDC dc, HWND control)
{
    const bool playing = control == playButton && ::IsWindowEnabled(control);
    ::SelectObject(dc, tableFont);
    ::SetTextColor(dc, playing ? white : red);
    ::SetBkColor(dc, playing ? red : yellow);
    return reinterpret_cast<LRESULT>(playing ? redBrush : yellowBrush);
}

void OutlineTable::DrawButton(const DRAWITEMSTRUCT& item)
{
    // The choice matches ColorControl: the enabled play button is red with a white frame and text,
    // and the other buttons are yellow with red.
    const bool playing = item.hwndItem == playButton && !(item.itemState & ODS_DISABLED);
    ::FillRect(item.hDC, &item.rcItem, playing ? redBrush : yellowBrush);
    ::FrameRect(item.hDC, &item.rcItem, playing ? static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)) : redBrush);
    wchar_t text[32];
    const int length = ::GetWindowTextW(item.hwndItem, text, 32);
    RECT box = item.rcItem;
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, playing ? white : red);
    const HGDIOBJ previous = ::SelectObject(item.hDC, tableFont);
    ::DrawTextW(item.hDC, text, length, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(item.hDC, previous);
}

// The yellow ground of the bet.
void OutlineTable::PaintGround()
{
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(table, &paint);
    // The rectangle covers the bet label (from y 315), the end labels (x 15 to 225) and the
    // trackbar (down to y 385).
    const RECT ground{10, 310, 234, 389};
    ::FillRect(dc, &ground, yellowBrush);
    ::EndPaint(table, &paint);
}

// The play button and slider stay disabled until ShowReveal enables them again.
void OutlineTable::OnPlayClicked()
{
    ::EnableWindow(playButton, FALSE);
    ::EnableWindow(slider, FALSE);
    SetCellText(messageCell, L"");
    for (int k = 0; k < tableCards; ++k) {
        ::EnableWindow(holdCells[k], FALSE);
        SetCellText(markCells[k], L"");
    }
    StartPhase();
}

// Returns true, with the result in answer, for the messages it handles, and false for all others.
bool OutlineTable::Answer(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer)
{
    switch (message) {
    case WM_PAINT:
        PaintGround();
        answer = 0;
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        answer = ColorControl(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        return true;
    case WM_DRAWITEM:
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        answer = TRUE;
        return true;
    // Commands from the other buttons are swallowed with 0.
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(lParam) == playButton && HIWORD(wParam) == BN_CLICKED)
            OnPlayClicked();
        answer = 0;
        return true;
    default:
        return false;
    }
}

void OutlineTable::ShowPhaseStart()
{
    for (HWND card : cards)
        ShowSheetCell(card, backCell);
}

// The first reveal of a hand enables the hold cells and relabels the button "Rilancia". The second
// disables them, shows "Hai perso!" and restores "GIOCA".
void OutlineTable::ShowReveal()
{
    for (HWND card : cards)
        ShowSheetCell(card, RandomFace());
    for (HWND hold : holdCells) {
        ::EnableWindow(hold, !awaitingDraw);
        ::InvalidateRect(hold, nullptr, TRUE);
    }
    if (awaitingDraw)
        SetCellText(messageCell, L"Hai perso!");
    ::SetWindowTextW(playButton, awaitingDraw ? L"GIOCA" : L"Rilancia");
    ::EnableWindow(playButton, TRUE);
    ::EnableWindow(slider, TRUE);
    // With "play 4 10 16", the sound plays at the second hand's draw, and later at the fifth
    // hand's deal and the eighth hand's draw. SND_ASYNC returns without waiting.
    awaitingDraw = !awaitingDraw;
    // The game's call, with its flags.
    if (winningReveals.count(++reveals) != 0)
        ::PlaySoundW(MAKEINTRESOURCEW(IDW_WIN_SOUND), instance, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int)
{
    // The entry time is read before the table is made, so the construction counts toward the
    // startup time.
    const double entered = VantorBench::NowMilliseconds();
    // The table on the stack outlives RunBaseline, so its destructor runs after the window is
    // gone.
    OutlineTable outline(instance, WinningReveals(arguments));
    return VantorBench::RunBaseline(instance, arguments, outline, entered);
}
