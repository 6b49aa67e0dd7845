// The choice of pay table: the menu "&Gioco" with one radio entry per built-in table, made
// after every element of the table and the hint's item so that theirs keep their ids and their
// order. A chosen table changes the picture at the top right, the scoring and the hint; its
// return with the best play is worked out when it is chosen, never at start-up.
#include "FormMain.h"

#include "ResourceIds.h"

namespace MyGame {

using namespace VantorUtility;

namespace {

// Where and how the game's own picture sets its two columns of five lines: the navy inside the
// gold rim, the inner boxes that hold the text (the rim and the middle line stay as they are),
// the baselines, and the inset of the names and the multipliers from a column's edges.
constexpr COLORREF pictureGround = RGB(10, 20, 64);
constexpr COLORREF nameColour = RGB(255, 255, 255);
constexpr COLORREF multiplierColour = RGB(244, 192, 38);
constexpr RECT columnBoxes[] = {{4, 4, 141, 72}, {145, 4, 282, 72}};
constexpr int columnWidth = 143;
constexpr int rowsPerColumn = 5;
constexpr int rowBaselines[rowsPerColumn] = {15, 28, 42, 55, 69};
constexpr int textInset = 9;
constexpr int pictureFontHeight = 11;

// The pay lines as the picture names them, in the order of PayTable::pays.
constexpr const wchar_t* lineNames[] = {L"Scala Reale", L"Scala Colore", L"Poker", L"Full", L"Colore",
                                        L"Scala", L"Tris", L"Doppia coppia", L"Coppia"};

// "J", "10", "A": a rank of the engine's (2..14) as a player names the card.
std::wstring RankName(int rank)
{
    switch (rank) {
    case 11:
        return L"J";
    case 12:
        return L"Q";
    case 13:
        return L"K";
    case aceHighRank:
        return L"A";
    default:
        return std::to_wstring(rank);
    }
}

// The pair's line states the lowest pair that pays where not every pair does.
std::wstring PairLineName(const PayTable& table)
{
    if (table.lowestPairRank <= 2)
        return lineNames[payPair];
    return std::wstring(lineNames[payPair]) + L" di " + RankName(table.lowestPairRank) + L" o pi\u00F9";
}

void PaintPayLines(HDC canvas, const PayTable& table)
{
    const OwnedBrush ground(::CreateSolidBrush(pictureGround));
    for (const RECT& box : columnBoxes)
        ::FillRect(canvas, &box, ground.Get());
    ::SetBkMode(canvas, TRANSPARENT);
    for (int line = 0; line < payPair + 1; ++line) {
        const int left = (line / rowsPerColumn) * columnWidth;
        const int baseline = rowBaselines[line % rowsPerColumn];
        const std::wstring name = line == payPair ? PairLineName(table) : lineNames[line];
        const std::wstring multiplier = std::to_wstring(table.pays[line]);
        {
            const ScopedTextColor colour(canvas, nameColour);
            ::SetTextAlign(canvas, TA_BASELINE | TA_LEFT);
            ::TextOutW(canvas, left + textInset, baseline, name.c_str(), static_cast<int>(name.size()));
        }
        const ScopedTextColor colour(canvas, multiplierColour);
        ::SetTextAlign(canvas, TA_BASELINE | TA_RIGHT);
        ::TextOutW(canvas, left + columnWidth - textInset, baseline, multiplier.c_str(),
                   static_cast<int>(multiplier.size()));
    }
}

// The game's own picture with the lines of another table written over its own, in the same
// colours and a bold sans-serif face of the same size. The caller owns the result.
HBITMAP DrawPayTablePicture(const PayTable& table)
{
    auto picture = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_PAY_TABLE),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    const MemoryDC canvas(nullptr);
    const OwnedGdiObject<HFONT> font(::CreateFontW(-pictureFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                                   ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Verdana"));
    const ScopedSelect selectPicture(canvas.Get(), picture);
    const ScopedSelect selectFont(canvas.Get(), font.Get());
    if (selectPicture && selectFont)
        PaintPayLines(canvas.Get(), table);
    return picture; // the selections are undone before the caller gets it
}

} // namespace

std::string ReturnMessage(double bestPlayReturn)
{
    return "Resa con la strategia migliore: " + DecimalCommaText(bestPlayReturn * 100.0, 2) + "%";
}

void FormMain::CreateGameMenu()
{
    // The bar is on the window already: the menu goes in at its place, before "&?".
    gameMenu = std::make_unique<Menu>(menuBar.get(), gameMenuText, 1);
    payTablesItem = std::make_unique<SubMenu>(gameMenu.get(), payTablesItemText);
    for (int index = 0; index < builtInPayTableCount; ++index) {
        auto item = std::make_unique<SubMenu>(payTablesItem.get(), BuiltInPayTables()[index].name);
        item->checkable = true;
        item->radio = true;
        item->onCommand = RouteMenuCommand;
        payTableItems[index] = std::move(item);
    }
    MarkChosenPayTable();
    UpdatePayTableItems();
    ::DrawMenuBar(windowHandle);
}

const PayTable& FormMain::ChosenPayTable() const
{
    return BuiltInPayTables()[chosenPayTable].table;
}

void FormMain::MarkChosenPayTable()
{
    if (payTableItems[chosenPayTable])
        payTableItems[chosenPayTable]->SelectRadio();
}

void FormMain::UpdatePayTableItems()
{
    const bool betweenHands = !playPending && !awaitingDraw;
    for (auto& item : payTableItems) {
        if (item)
            item->SetEnabled(betweenHands);
    }
}

void FormMain::ChoosePayTable(int index)
{
    if (index < 0 || index >= builtInPayTableCount)
        return;
    if (playPending || awaitingDraw) {
        // Only a program can send the command of a grey entry; the mark stays on the table in play.
        MarkChosenPayTable();
        return;
    }
    chosenPayTable = index;
    MarkChosenPayTable();
    if (index == 0)
        payTableImage->LoadResource(IDB_PAY_TABLE); // the game's own picture, as it is made
    else
        payTableImage->ShowPicture(DrawPayTablePicture(ChosenPayTable()));
    messageCell->SetText(ReturnMessage(ComputeReturn(ChosenPayTable()).bestPlay));
}

} // namespace MyGame
