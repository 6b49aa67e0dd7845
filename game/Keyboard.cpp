// Play from the keyboard: the message loop offers every key press meant for the game window
// (whichever of its windows has the focus, or none) to OnShortcutKey before anything else
// sees it. A key that finds nothing to do goes on as it came.
#include "FormMain.h"

namespace MyGame {

using namespace VantorUtility;

bool FormMain::OnShortcutKey(int key)
{
    // Top row or numeric keypad: the hold cell under card 1 to 5.
    int position = -1;
    if (key >= '1' && key < '1' + tableCards)
        position = key - '1';
    else if (key >= VK_NUMPAD1 && key < VK_NUMPAD1 + tableCards)
        position = key - VK_NUMPAD1;
    if (position >= 0) {
        CellControl* cell = holdCells[position].get();
        if (!cell || !cell->enabled)
            return false;
        OnCellClick(cell);
        return true;
    }
    if (key == VK_RETURN) {
        if (!playButton || !playButton->enabled)
            return false;
        OnButtonClick(playButton.get());
        return true;
    }
    if (key == hintKey) {
        if (!HintAvailable())
            return false;
        ShowHint();
        return true;
    }
    if (key == statisticsKey) {
        OpenStatistics();
        return true;
    }
    if (key == analysisKey) {
        if (!AnalysisAvailable())
            return false;
        OpenAnalysis();
        return true;
    }
    return false;
}

bool RouteKeyPreview(Form* form, int key)
{
    auto* game = dynamic_cast<FormMain*>(form);
    return game && game->OnShortcutKey(key);
}

} // namespace MyGame
