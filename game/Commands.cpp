// The program's commands: the exit question from the menu, the "Chiudi" button and the title
// bar, the home and guide pages, the about box, and the play button's click.
#include "FormMain.h"

#include "ResourceIds.h"

namespace MyGame {

using namespace VantorUtility;

const char* const HomePageAddress = "http://www.cg.example";
const char* const MakerNotice = "- Video poker di Cartalba Giochi";

namespace {

const char* const productName = "VantorPoker";
const char* const versionText = "1.1.0.0";
const char* const copyrightText = "Copyright (C) 2026 Cartalba Giochi. Tutti i diritti riservati.";
// Three lines joined by CR LF, 115 bytes; the "o" of "pu\xF2" is the byte 0xF2.
const char* const noticeText = "Vantor Poker si gioca solo per svago.\r\n"
                               "I punti non valgono denaro: non si pu\xF2 vincere nulla.\r\n"
                               "Gioca con equilibrio.";

} // namespace

bool FormMain::OnCloseQuery()
{
    // Owned by the game window, the question cannot fall behind it.
    if (!AskYesNo("Vuoi realmente uscire?", "Uscita", windowHandle))
        return false;
    if (timer && timer->running)
        timer->Stop();
    return true;
}

void FormMain::OnMenuCommand(GUIElement* item)
{
    if (!item)
        return;
    const std::int32_t chosen = item->id;
    if (exitItem && chosen == exitItem->id) {
        const HWND window = windowHandle;
        ::SendMessageW(window, WM_CLOSE, 0, 0); // asks OnCloseQuery
        if (!::IsWindow(window))
            created = false;
    }
    if (homeItem && chosen == homeItem->id)
        ShellOpen(HomePageAddress);
    if (guideItem && chosen == guideItem->id)
        ShellOpen(std::string(HomePageAddress) + "/" + productName + ".asp");
    if (hintItem && chosen == hintItem->id)
        ShowHint();
    for (int index = 0; index < builtInPayTableCount; ++index) {
        if (payTableItems[index] && chosen == payTableItems[index]->id)
            ChoosePayTable(index);
    }
    if (statisticsItem && chosen == statisticsItem->id)
        OpenStatistics();
    if (analysisItem && chosen == analysisItem->id)
        OpenAnalysis();
}

void FormMain::OnButtonClick(GUIElement* button)
{
    if (!button)
        return;
    const std::int32_t clicked = button->id;
    if (closeButton && clicked == closeButton->id)
        OnMenuCommand(exitItem.get());
    else if (playButton && clicked == playButton->id && (!awaitingDraw || playPending || LetTheDrawGoAhead()))
        StartPhase(); // a press for the draw is judged first, and the trainer may hold it back
    else if (infoButton && clicked == infoButton->id)
        OpenAboutBox();
}

void FormMain::OpenAboutBox()
{
    aboutForm.reset(); // only one box at a time
    aboutForm = std::make_unique<FormAbout>(this);
    aboutForm->logoResource = IDB_ABOUT_LOGO;
    aboutForm->logoWidth = 164;
    aboutForm->logoHeight = 50;
    aboutForm->titleText = std::string(productName) + " " + versionText;
    aboutForm->copyrightText = copyrightText;
    aboutForm->noticeText = noticeText;
    aboutForm->homeUrl = HomePageAddress;
    aboutForm->Show();
}

} // namespace MyGame
