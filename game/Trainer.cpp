// The trainer: every press for the draw is judged against the best hold of the deal, whether
// the trainer is on or not, and every scored hand goes to the session; with the trainer on, a
// first press with a wrong hold warns instead of drawing. Its entries in "&Gioco" come after
// the pay tables, so that every earlier element keeps its id; its two windows, the statistics
// and the analysis of a hand, are forms of their own that follow the hands as they are played.
#include "FormMain.h"

namespace MyGame {

using namespace VantorUtility;

void FormMain::CreateTrainerItems()
{
    trainerItem = std::make_unique<SubMenu>(gameMenu.get(), trainerItemText);
    trainerItem->checkable = true; // off at every start
    statisticsItem = std::make_unique<SubMenu>(gameMenu.get(), statisticsItemText);
    analysisItem = std::make_unique<SubMenu>(gameMenu.get(), analysisItemText);
    for (SubMenu* item : {trainerItem.get(), statisticsItem.get(), analysisItem.get()})
        item->onCommand = RouteMenuCommand;
    session = std::make_unique<TrainingSession>(GetScore());
    UpdateAnalysis();
}

bool FormMain::TrainerOn() const
{
    return trainerItem && trainerItem->checked;
}

Hold FormMain::HoldsOnTable() const
{
    Hold held{};
    for (int k = 0; k < tableCards; ++k)
        held[k] = holdCells[k]->tag == "1";
    return held;
}

void FormMain::NoteDeal()
{
    for (int k = 0; k < tableCards; ++k)
        dealtCards[k] = StringToInt(cardViews[k]->tag);
    drawCards = NextDrawCards(deck);
    drawPressed = false;
    handJustScored = false;
}

bool FormMain::LetTheDrawGoAhead()
{
    const Hold held = HoldsOnTable();
    const bool firstPress = !drawPressed;
    drawPressed = true;
    drawnHold = held;
    if (!firstPress)
        return true; // the player was warned and pressed again: the draw goes ahead
    firstPressHold = held;
    const HoldJudgement judgement = session->JudgeHold(dealtCards, held, ChosenPayTable());
    if (judgement.right || !TrainerOn())
        return true;
    messageCell->SetText(HoldWarningText(judgement));
    holdsMessageShown = true;
    return false;
}

void FormMain::RecordScoredHand()
{
    Hand finalHand{};
    for (int k = 0; k < tableCards; ++k)
        finalHand[k] = StringToInt(cardViews[k]->tag);
    scoredBet = GetBet();
    scoredPayTable = chosenPayTable;
    session->RecordHand({dealtCards, firstPressHold, drawnHold, drawCards, finalHand, scoredBet, ChosenPayTable()});
    handJustScored = true;
    if (statisticsForm)
        statisticsForm->Refresh();
}

void FormMain::OpenStatistics()
{
    if (statisticsForm && statisticsForm->IsOpen()) {
        statisticsForm->BringForward();
        return;
    }
    statisticsForm.reset();
    statisticsForm = std::make_unique<FormStatistics>(this, session.get());
    statisticsForm->onReset = RouteStatisticsReset;
    statisticsForm->Show();
}

void FormMain::ResetSession()
{
    session->Reset(GetScore());
    if (statisticsForm)
        statisticsForm->Refresh();
}

bool FormMain::AnalysisAvailable() const
{
    return HintAvailable() || (handJustScored && !playPending);
}

void FormMain::OpenAnalysis()
{
    if (!AnalysisAvailable())
        return;
    if (analysisForm && analysisForm->IsOpen()) {
        analysisForm->BringForward();
        return;
    }
    analysisForm.reset();
    analysisForm = std::make_unique<FormAnalysis>(this);
    analysisForm->Show();
    UpdateAnalysis();
}

void FormMain::UpdateAnalysis()
{
    if (analysisItem)
        analysisItem->SetEnabled(AnalysisAvailable());
    if (!analysisForm || !analysisForm->IsOpen())
        return;
    if (HintAvailable())
        analysisForm->ShowLines(AnalysisLines(dealtCards, ChosenPayTable(), HoldsOnTable()));
    else if (handJustScored && !playPending)
        analysisForm->ShowLines(
            AnalysisLines(dealtCards, BuiltInPayTables()[scoredPayTable].table, drawnHold, scoredBet));
    else
        analysisForm->ShowLines({}); // the cards are face down: nothing to analyse until they are up
}

void RouteStatisticsReset(FormStatistics* form)
{
    if (auto* game = form ? dynamic_cast<FormMain*>(form->ownerForm) : nullptr)
        game->ResetSession();
}

} // namespace MyGame
