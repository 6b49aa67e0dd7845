// The hint: after the deal it holds the cards of the hold that wins most on average and tells
// the player what that hold is worth. Its menu item is made after every element of the table
// and is grey whenever the hint cannot be given; the strategy's tables are built by the first
// hint, never at start-up.
#include "FormMain.h"

#include "Session.h"
#include "Strategy.h"

namespace MyGame {

using namespace VantorUtility;

std::string HintMessage(double expectedWin)
{
    return "In media vinci " + DecimalCommaText(expectedWin, 2) + " volte la puntata";
}

void FormMain::CreateHintItem()
{
    // The "?" menu exists already, so the item joins it at once, after "Home".
    hintItem = std::make_unique<SubMenu>(helpMenu.get(), hintItemText);
    hintItem->onCommand = RouteMenuCommand;
    UpdateHintItem();
}

bool FormMain::HintAvailable() const
{
    if (!awaitingDraw || playPending)
        return false;
    for (const auto& cell : holdCells) {
        if (!cell || !cell->enabled)
            return false;
    }
    return true;
}

void FormMain::UpdateHintItem()
{
    if (hintItem)
        hintItem->SetEnabled(HintAvailable());
}

void FormMain::ShowHint()
{
    if (!HintAvailable())
        return;
    Hand dealt{};
    for (int k = 0; k < tableCards; ++k)
        dealt[k] = StringToInt(cardViews[k]->tag);
    const HoldValue best = AnalyseHolds(dealt, ChosenPayTable()).front();
    for (int k = 0; k < tableCards; ++k) {
        CellControl* cell = holdCells[k].get();
        if (best.held[k] != (cell->tag == "1"))
            OnCellClick(cell);
    }
    messageCell->SetText(HintMessage(best.expectedWin));
    // Set after the hint's own clicks, so that only a later change of the holds clears it.
    holdsMessageShown = true;
}

} // namespace MyGame
