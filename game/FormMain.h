// The game window: FormMain, the toolkit form that holds the table, runs the hand flow and
// answers the program's commands, with the callbacks that lead the toolkit's events to it.
#pragma once

#include "FormAnalysis.h"
#include "FormStatistics.h"
#include "Rules.h"
#include "Session.h"
#include "Strategy.h"
#include "VantorUtility.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace MyGame {

// The maker's home page. The ".example" domain is reserved, so no real site is ever opened.
extern const char* const HomePageAddress;
// The rest of the caption after "Vantor Poker ".
extern const char* const MakerNotice;

// Where the current local time comes from: GetLocalTime, or a test's own clock.
using LocalTimeSource = void(WINAPI*)(LPSYSTEMTIME now);
extern LocalTimeSource currentLocalTime;

// How the win sound is started: PlaySoundW, or a test's recorder.
using SoundPlayer = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);
extern SoundPlayer playSound;

// The first half of the current phase (cards face down, start time taken) is done.
extern bool phaseStarted;
// Local date and time, to the millisecond, at which the current phase began.
extern SYSTEMTIME phaseStart;

class FormMain;
// The first FormMain constructed; the menu routing falls back to it.
extern FormMain* mainForm;

constexpr int tableCards = 5;

// The hint's key, and its menu item, which shows the key.
constexpr int hintKey = 'C';
constexpr const char* hintItemText = "&Consiglio\tC";

// What the hint writes in the message cell for a hold worth expectedWin times the bet.
std::string HintMessage(double expectedWin);
// What the message cell says when a pay table is chosen: its return with the best hold on
// every deal, a fraction of the stake, as a percentage: "Resa con la strategia migliore: 99,54%".
std::string ReturnMessage(double bestPlayReturn);

// The menu that holds the choice of pay table, and its entry.
constexpr const char* gameMenuText = "&Gioco";
constexpr const char* payTablesItemText = "&Tabella dei pagamenti";

// The trainer's entries of that menu, and the keys of its two windows.
constexpr const char* trainerItemText = "&Allenamento";
constexpr const char* statisticsItemText = "&Statistiche...\tS";
constexpr const char* analysisItemText = "A&nalisi della mano...\tA";
constexpr int statisticsKey = 'S';
constexpr int analysisKey = 'A';

// The game window. Every element is owned here and made by OnCreate; the state of a hand
// lives in the elements: card codes in the card views' tags, holds as "1" in the hold cells'
// tags, score and bet in the texts of two labels.
class FormMain : public VantorUtility::Form {
public:
    bool playPending = false;
    bool awaitingDraw = false;
    // The brush of the latest colour request; replaced at the next one.
    HBRUSH controlBrush = nullptr;
    std::unique_ptr<VantorUtility::FormAbout> aboutForm;
    std::unique_ptr<VantorUtility::MenuBar> menuBar;
    std::unique_ptr<VantorUtility::Menu> fileMenu;
    std::unique_ptr<VantorUtility::SubMenu> exitItem;
    std::unique_ptr<VantorUtility::Menu> helpMenu;
    std::unique_ptr<VantorUtility::SubMenu> homeItem;
    std::unique_ptr<VantorUtility::SubMenu> guideItem;
    std::unique_ptr<VantorUtility::Button> infoButton;
    std::unique_ptr<VantorUtility::Button> playButton;
    std::unique_ptr<VantorUtility::Button> closeButton;
    std::unique_ptr<VantorUtility::Image> logoImage;
    std::unique_ptr<VantorUtility::Timer> timer;
    HBITMAP cardSheet = nullptr;
    std::array<std::unique_ptr<VantorUtility::ImageFrame>, tableCards> cardViews;
    std::array<std::unique_ptr<VantorUtility::CellControl>, tableCards> holdCells;
    std::array<std::unique_ptr<VantorUtility::CellControl>, tableCards> markCells;
    std::unique_ptr<VantorUtility::CellControl> messageCell;
    std::unique_ptr<VantorUtility::Label> scoreLabel;
    std::unique_ptr<VantorUtility::Slider> betSlider;
    std::unique_ptr<VantorUtility::Label> betLabel;
    std::unique_ptr<VantorUtility::Image> payTableImage;
    Deck deck;
    // The hint's item in the "?" menu: made after every element of the table, so that theirs
    // keep their ids and their order.
    std::unique_ptr<VantorUtility::SubMenu> hintItem;
    // The menu "&Gioco" between "&File" and "&?", with the choice of pay table: made after the
    // hint's item. One radio entry per built-in table, in the list's order.
    std::unique_ptr<VantorUtility::Menu> gameMenu;
    std::unique_ptr<VantorUtility::SubMenu> payTablesItem;
    std::array<std::unique_ptr<VantorUtility::SubMenu>, builtInPayTableCount> payTableItems;
    // The entry of BuiltInPayTables() the hands are scored by: the game's own at every start.
    int chosenPayTable = 0;
    // The trainer, after the pay tables in "&Gioco": a checkable entry that turns the warning
    // before a wrong draw on, and the entries of the statistics and of the analysis of a hand.
    std::unique_ptr<VantorUtility::SubMenu> trainerItem;
    std::unique_ptr<VantorUtility::SubMenu> statisticsItem;
    std::unique_ptr<VantorUtility::SubMenu> analysisItem;
    // Every scored hand, judged, whether the trainer is on or not: the session's figures.
    std::unique_ptr<TrainingSession> session;
    std::unique_ptr<FormStatistics> statisticsForm;
    std::unique_ptr<FormAnalysis> analysisForm;

    // Builds the window with the given caption: 640 x 400 client area, black ground.
    FormMain(HINSTANCE moduleInstance, std::string caption);
    ~FormMain() override;

    // The yellow ground of the bet, then the base paint.
    void HandlePaint() override;
    // Red on yellow for the labels, buttons and slider; white on red for the enabled play button.
    HBRUSH HandleControlColor(HDC deviceContext) override;

    // Builds the table: menus, cards, cells, labels, buttons, slider and the 30 ms timer.
    void OnCreate() override;
    // Asks before the window closes; Yes stops the timer.
    bool OnCloseQuery() override;
    void OnResize() override;
    // The hand flow, at every tick of the timer.
    virtual void OnTimer();
    virtual bool OnChar(int character);
    virtual void OnKeyDown(int key);
    virtual void OnKeyUp(int key);
    // Exit, guide page or home page.
    virtual void OnMenuCommand(VantorUtility::GUIElement* item);
    virtual void OnMouseUp(int x, int y);
    virtual void OnMouseDown(int x, int y);
    // Toggles the hold of the card above the cell.
    virtual void OnCellClick(VantorUtility::CellControl* cell);
    // "Chiudi" exits, the play button starts a phase, "Info" opens a fresh about box.
    virtual void OnButtonClick(VantorUtility::GUIElement* button);
    // The bet follows the slider.
    virtual void OnSliderChange(VantorUtility::GUIElement* slider, int position);

    // Adds delta to the score in the score label and fits the label to its new text.
    void AddScore(std::int32_t delta);
    // The bet shown in the bet label.
    std::int32_t GetBet();
    // The score shown in the score label.
    std::int32_t GetScore();
    // Clears every hold after the draw: the cells go back to silver and are disabled.
    void ReleaseHolds();
    // Classifies the cards on the table as the chosen pay table pays them. Preview (after the
    // deal) holds the dealt combination; final (after the draw) writes the marks and the
    // message, plays the win sound and settles the score.
    void ScoreHand(bool preview);
    // Milliseconds from start to now, local times; 0 when now cannot be converted.
    static std::int64_t ElapsedMilliseconds(const SYSTEMTIME& start, const SYSTEMTIME& now);

    // A key press offered by the message loop: 1 to 5 (top row or keypad) toggle the offered
    // holds as a click does, Enter presses the enabled play button, the hint key gives the
    // hint, S opens the statistics and A the analysis of the hand. True when the key did
    // something; any other key, or one that finds nothing to do, goes on to the window it was
    // meant for.
    bool OnShortcutKey(int key);
    // The dealt cards are up and their holds offered: the only time the hint can be given.
    bool HintAvailable() const;
    // Sets the holds to the best hold, as clicks on the cells would, and writes in the message
    // cell what that hold wins on average, as a multiple of the bet, until the holds change.
    // Nothing at other times.
    void ShowHint();
    // The hint's menu item is grey while the hint cannot be given.
    void UpdateHintItem();

    // The table the hands are scored by, the hint values holds by and the picture shows.
    const PayTable& ChosenPayTable() const;
    // Between hands: scores the hands by the built-in table of this index from now on, shows
    // its picture and writes its return in the message cell. Nothing during a hand.
    void ChoosePayTable(int index);
    // A table changes only between hands: its entries are grey from the press of GIOCA until
    // the draw has been scored.
    void UpdatePayTableItems();

    // The trainer's warning is on: a first press that would draw with a wrong hold does not draw.
    bool TrainerOn() const;
    // The press for the draw: its hold is judged against the best (the first press of a hand is
    // the decision counted). False when the trainer holds the draw back to warn the player.
    bool LetTheDrawGoAhead();
    // Opens the statistics window, or brings it forward.
    void OpenStatistics();
    // Opens the analysis of the hand, or brings it forward, while there is a hand to analyse.
    void OpenAnalysis();
    // The holds are offered, or a hand has been scored and no deal pressed since.
    bool AnalysisAvailable() const;
    // "Azzera": the session starts over from the score as it is.
    void ResetSession();

private:
    std::unique_ptr<VantorUtility::FontSpec> formFont;
    // The control that had the focus when the current phase began; the phase's start
    // disables it, and its end gives the focus back.
    VantorUtility::GUIElement* focusBeforePhase = nullptr;
    // The message cell speaks of the holds on the table (the hint's value, the trainer's
    // warning); a change of the holds makes it stale.
    bool holdsMessageShown = false;
    // The trainer's view of the hand in play: the deal, the cards the deck holds for the draw,
    // the holds of the first press for the draw (the decision judged) and of the draw itself.
    Hand dealtCards{};
    DrawCards drawCards{};
    Hold firstPressHold{};
    Hold drawnHold{};
    bool drawPressed = false;
    // The hand just scored, until the next deal: the analysis shows it with its cost.
    bool handJustScored = false;
    std::int32_t scoredBet = 0;
    int scoredPayTable = 0;

    void StartPhase();
    // The control of this window that has the keyboard focus, if any.
    VantorUtility::GUIElement* FocusedControl() const;
    // While the window is active and no window has the focus: the focus goes back to the
    // control that had it before the phase, or to the play button when that one is disabled.
    void RestoreFocus();
    void TurnFaceDown(int position);
    void ShowCard(int position, CardCode card);
    void RevealDraw();
    void RevealDeal();
    void OpenAboutBox();
    void CreateHintItem();
    void CreateGameMenu();
    void CreateTrainerItems();
    // The trainer's notes at the deal, and the hand handed to the session once scored.
    void NoteDeal();
    void RecordScoredHand();
    // The holds on the table.
    Hold HoldsOnTable() const;
    // The analysis window and the analysis item follow the hand.
    void UpdateAnalysis();
    // The chosen table's entry marked, the others not.
    void MarkChosenPayTable();
};

// Callbacks installed on the form and its elements; each forwards to an operation of the
// FormMain the element belongs to.
bool RouteChar(VantorUtility::GUIElement* element, int character);
int RouteKeyDown(VantorUtility::GUIElement* element, int key);
int RouteKeyUp(VantorUtility::GUIElement* element, int key);
int RouteMouseUp(VantorUtility::GUIElement* element, HWND window, int x, int y);
// A hold cell's press (a double click too) toggles its hold; the form's own press reaches
// OnMouseDown.
int RouteMouseDown(VantorUtility::GUIElement* element, HWND window, int x, int y);
void RouteButtonClick(VantorUtility::GUIElement* element);
void RouteSliderChange(VantorUtility::GUIElement* element, int position);
void RouteTimer(VantorUtility::GUIElement* element);
// Reaches the nearest FormMain up the item's parents, else mainForm.
void RouteMenuCommand(VantorUtility::GUIElement* element);
// "Azzera" of the statistics window reaches the FormMain that opened it.
void RouteStatisticsReset(FormStatistics* form);
// The form's key preview: the key goes to OnShortcutKey of a FormMain.
bool RouteKeyPreview(VantorUtility::Form* form, int key);

} // namespace MyGame
