// One hand in two phases, driven by the play button and the 30 ms timer: the deal and the
// draw each turn cards face down, wait more than a second, and turn the new cards up. Holds,
// their release and the settlement of the hand are here too.
#include "FormMain.h"

#include "ResourceIds.h"
#include "TableColours.h"

#include <mmsystem.h>

namespace MyGame {

using namespace VantorUtility;

LocalTimeSource currentLocalTime = ::GetLocalTime;
SoundPlayer playSound = ::PlaySoundW;
bool phaseStarted = false;
SYSTEMTIME phaseStart{};

namespace {

// The face-down pause lasts more than this.
constexpr std::int64_t pauseMilliseconds = 1000;
constexpr UINT winSoundFlags = SND_RESOURCE | SND_ASYNC | SND_NODEFAULT; // 0x40007

} // namespace

std::int64_t FormMain::ElapsedMilliseconds(const SYSTEMTIME& start, const SYSTEMTIME& now)
{
    FILETIME startTime{};
    FILETIME nowTime{};
    ::SystemTimeToFileTime(&start, &startTime);
    if (!::SystemTimeToFileTime(&now, &nowTime))
        return 0;
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return (ticks(nowTime) - ticks(startTime)) / 10000; // 100 ns units
}

void FormMain::StartPhase()
{
    // A press right after a reveal comes before the tick that would have closed the last
    // phase: this one must still begin with its pause (and a deal with its shuffle).
    phaseStarted = false;
    // Disabling the focused control leaves the focus nowhere; the reveal gives it back.
    focusBeforePhase = FocusedControl();
    playButton->SetEnabled(false);
    betSlider->SetEnabled(false);
    messageCell->SetText("");
    holdsMessageShown = false;
    for (int k = 0; k < tableCards; ++k) {
        holdCells[k]->SetEnabled(false);
        markCells[k]->SetText("");
    }
    if (!awaitingDraw)
        handJustScored = false; // a new deal: the hand just played is no longer analysed
    playPending = true;
    UpdateHintItem();
    UpdatePayTableItems();
    UpdateAnalysis();
}

void FormMain::TurnFaceDown(int position)
{
    cardViews[position]->SetCell(cardBackCell.column, cardBackCell.row);
    cardViews[position]->tag.clear();
}

void FormMain::ShowCard(int position, CardCode card)
{
    const SheetCell cell = CardCell(card);
    cardViews[position]->SetCell(cell.column, cell.row);
    cardViews[position]->tag = FormatInt64(card);
}

void FormMain::OnTimer()
{
    if (!playPending) {
        phaseStarted = false;
        return;
    }
    if (!phaseStarted) {
        if (!awaitingDraw) {
            currentLocalTime(&phaseStart);
            phaseStarted = true;
            ShuffleDeck(deck);
            for (int k = 0; k < tableCards; ++k)
                TurnFaceDown(k);
        } else {
            phaseStarted = true;
            for (int k = 0; k < tableCards; ++k) {
                if (holdCells[k]->tag.empty())
                    TurnFaceDown(k);
            }
            currentLocalTime(&phaseStart);
        }
    }

    SYSTEMTIME now{};
    currentLocalTime(&now);
    const std::int64_t elapsed = ElapsedMilliseconds(phaseStart, now);
    if (elapsed < 0) {
        // The clock was set back (the end of daylight saving time): the pause starts again
        // rather than lasting as long as the clock went back.
        phaseStart = now;
        return;
    }
    if (elapsed <= pauseMilliseconds)
        return;
    if (awaitingDraw)
        RevealDraw();
    else
        RevealDeal();
}

void FormMain::RevealDraw()
{
    awaitingDraw = false;
    for (int k = 0; k < tableCards; ++k) {
        if (holdCells[k]->tag.empty())
            ShowCard(k, DealCard(deck));
    }
    ReleaseHolds();
    playButton->SetEnabled(true);
    betSlider->SetEnabled(true);
    playButton->SetText("GIOCA");
    ScoreHand(false);
    playPending = false;
    RecordScoredHand();
    UpdatePayTableItems();
    UpdateAnalysis();
    RestoreFocus();
}

void FormMain::RevealDeal()
{
    awaitingDraw = true;
    for (int k = 0; k < tableCards; ++k) {
        ShowCard(k, DealCard(deck));
        CellControl& hold = *holdCells[k];
        const std::string caption = hold.GetText();
        hold.SetEnabled(true);
        hold.tag.clear();
        hold.SetBackColor(yellow);
        hold.SetText(caption); // repaints it
    }
    ScoreHand(true);
    playButton->SetText("Rilancia");
    playButton->SetEnabled(true);
    playPending = false;
    NoteDeal();
    UpdateHintItem();
    UpdateAnalysis();
    RestoreFocus();
}

GUIElement* FormMain::FocusedControl() const
{
    const HWND focus = ::GetFocus();
    if (!focus || !windowHandle || !::IsChild(windowHandle, focus))
        return nullptr;
    GUIElement* control = FindElementByWindow(focus);
    return control && control->windowHandle == focus ? control : nullptr;
}

void FormMain::RestoreFocus()
{
    // Only where the focus is still lost: a player who moved it, or another window that took
    // the activation, keeps it where it is.
    if (!windowHandle || ::GetActiveWindow() != windowHandle || ::GetFocus() != nullptr)
        return;
    GUIElement* target = focusBeforePhase && focusBeforePhase->enabled ? focusBeforePhase : playButton.get();
    focusBeforePhase = nullptr;
    if (target->enabled)
        target->Focus();
}

void FormMain::OnCellClick(CellControl* cell)
{
    if (!cell)
        return;
    const std::string caption = cell->GetText();
    if (cell->tag.empty()) {
        cell->SetBackColor(red);
        cell->tag = "1";
    } else {
        cell->SetBackColor(yellow);
        cell->tag.clear();
    }
    cell->SetText(caption); // repaints it in its new colour
    // The hint's message and the trainer's warning spoke of the holds as they were.
    if (holdsMessageShown) {
        holdsMessageShown = false;
        messageCell->SetText("");
    }
    UpdateAnalysis();
}

void FormMain::ReleaseHolds()
{
    for (auto& hold : holdCells) {
        const std::string caption = hold->GetText();
        hold->tag.clear();
        if (hold->created) {
            // The window's own silver shows again once no colour is applied.
            hold->backColorApplied = false;
            if (hold->windowHandle)
                ::InvalidateRect(hold->windowHandle, nullptr, TRUE);
        }
        hold->SetText(caption);
        hold->SetEnabled(false);
    }
}

void FormMain::ScoreHand(bool preview)
{
    const std::int32_t bet = GetBet();
    Hand codes{};
    for (int k = 0; k < tableCards; ++k)
        codes[k] = StringToInt(cardViews[k]->tag);
    const HandResult result = EvaluateUnderTable(codes, ChosenPayTable());
    for (int k = 0; k < tableCards; ++k) {
        if (!result.marked[k])
            continue;
        if (preview)
            OnCellClick(holdCells[k].get());
        else
            markCells[k]->SetText("X " + FormatInt64(result.multiplier));
    }
    if (preview)
        return;

    const std::int64_t win = static_cast<std::int64_t>(result.multiplier) * bet;
    std::int64_t delta = -static_cast<std::int64_t>(bet);
    if (win == 0) {
        messageCell->SetText("Hai perso!");
    } else {
        playSound(MAKEINTRESOURCEW(IDW_WIN_SOUND), ::GetModuleHandleW(nullptr), winSoundFlags);
        messageCell->SetText(std::string(result.label) + "! Hai vinto " + FormatInt64(win) +
                             (win > 1 ? " punti!" : " punto!"));
        delta = win - bet;
    }
    AddScore(ClampToInt32(delta));
}

} // namespace MyGame
