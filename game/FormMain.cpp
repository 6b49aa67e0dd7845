// FormMain's life and looks: construction and destruction, the table built by OnCreate, the
// yellow ground of the bet, the colours of the controls, and the routing of callbacks.
#include "FormMain.h"

#include "ResourceIds.h"
#include "TableColours.h"

#include <utility>

namespace MyGame {

using namespace VantorUtility;

FormMain* mainForm = nullptr;

namespace {

constexpr int clientWidth = 640;
constexpr int clientHeight = 400;
constexpr int firstCardLeft = 30;
constexpr int cardPitch = 93;
constexpr int tableEnd = 495;

bool HasClientSize(HWND window, int width, int height)
{
    RECT client{};
    return window && ::GetClientRect(window, &client) && client.right == width && client.bottom == height;
}

// The FormMain an element belongs to: a child's parent, or the element itself.
FormMain* FormOf(GUIElement* element)
{
    if (dynamic_cast<Child*>(element))
        return dynamic_cast<FormMain*>(element->parent);
    return dynamic_cast<FormMain*>(element);
}

} // namespace

FormMain::FormMain(HINSTANCE moduleInstance, std::string caption)
    : Form(moduleInstance), formFont(std::make_unique<FontSpec>("Lucida Console", 14))
{
    font = formFont.get();
    // Made at its final size (the game's frame: caption, menu bar, no sizing border), the
    // window paints the table once; resizing it after it is shown would paint it all again.
    const SIZE frame = FrameSizeFor(clientWidth, clientHeight, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, true);
    SetSize(frame.cx, frame.cy);
    SetText(caption);
    minimizeBox = true;
    resizable = false;
    onCreate = RouteCreated;
    onClose = RouteClose;
    onResize = RouteResize;
    onChar = RouteChar;
    onKeyDown = RouteKeyDown;
    onKeyUp = RouteKeyUp;
    onMouseUp = RouteMouseUp;
    onMouseDown = RouteMouseDown;
    onKeyPreview = RouteKeyPreview;
    SetBackColor(black);
    Create(); // OnCreate builds the table while the window is being made
    SetIcon(IDI_APP_ICON);
    SetFont(font);
    if (!HasClientSize(windowHandle, clientWidth, clientHeight))
        SetClientSize(clientWidth, clientHeight); // the frame came out another size than reckoned
    if (!mainForm)
        mainForm = this;
}

FormMain::~FormMain()
{
    timer.reset();
    // The window goes first, so that no element is asked anything once it is gone.
    DestroyOwnWindow();
    aboutForm.reset();
    statisticsForm.reset();
    analysisForm.reset();
    menuBar.reset();
    fileMenu.reset();
    exitItem.reset();
    helpMenu.reset();
    homeItem.reset();
    guideItem.reset();
    hintItem.reset();
    trainerItem.reset();
    statisticsItem.reset();
    analysisItem.reset();
    for (auto& item : payTableItems)
        item.reset();
    payTablesItem.reset();
    gameMenu.reset();
    font = nullptr;
    formFont.reset();
    closeButton.reset();
    infoButton.reset();
    playButton.reset();
    logoImage.reset();
    for (auto& view : cardViews)
        view.reset();
    for (auto& cell : holdCells)
        cell.reset();
    for (auto& cell : markCells)
        cell.reset();
    scoreLabel.reset();
    betSlider.reset();
    betLabel.reset();
    messageCell.reset();
    payTableImage.reset();
    if (controlBrush)
        ::DeleteObject(controlBrush);
    if (cardSheet)
        ::DeleteObject(cardSheet);
    if (mainForm == this)
        mainForm = nullptr;
}

void FormMain::OnCreate()
{
    cardSheet = static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CARD_SHEET),
                                                  IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));

    menuBar = std::make_unique<MenuBar>(this);
    fileMenu = std::make_unique<Menu>(menuBar.get(), "&File");
    exitItem = std::make_unique<SubMenu>(fileMenu.get(), "&Esci");
    helpMenu = std::make_unique<Menu>(menuBar.get(), "&?");
    guideItem = std::make_unique<SubMenu>(helpMenu.get(), "&Guida");
    homeItem = std::make_unique<SubMenu>(helpMenu.get(), "&Home");
    for (SubMenu* item : {exitItem.get(), guideItem.get(), homeItem.get()})
        item->onCommand = RouteMenuCommand;
    menuBar->Create();

    // Laid out for the client area the window is made with.
    int tableWidth = clientWidth;
    int tableHeight = clientHeight;
    RECT client{};
    if (HasWindow() && ::GetClientRect(windowHandle, &client)) {
        width = tableWidth = client.right;
        height = tableHeight = client.bottom;
    }

    scoreLabel = std::make_unique<Label>(this, "Punteggio: 0");
    scoreLabel->SetPosition(10, 10);
    scoreLabel->SetFont(font);
    scoreLabel->SetSize(97, 18);
    scoreLabel->Create();
    AddScore(100);

    payTableImage = std::make_unique<Image>(this, IDB_PAY_TABLE);
    payTableImage->SetSize(285, 76);
    payTableImage->SetPosition(tableWidth - 295, 10);
    payTableImage->Create();

    logoImage = std::make_unique<Image>(this, IDB_LOGO);
    logoImage->SetSize(200, 60);
    logoImage->SetPosition(30, 40);
    logoImage->Create();

    int position = 0;
    for (int x = firstCardLeft; x < tableEnd; x += cardPitch) {
        auto view = std::make_unique<ImageFrame>(this, cardSheet, cardBackCell.column, cardBackCell.row);
        view->SetSize(90, 127);
        view->transparent = false;
        view->SetPosition(x, 100);
        view->Create();
        cardViews[position++] = std::move(view);
    }

    position = 0;
    for (int x = firstCardLeft; x < tableEnd; x += cardPitch) {
        auto cell = std::make_unique<CellControl>(this);
        cell->SetBackColor(silver); // before the window: the class brush
        cell->SetTextColor(black);
        cell->SetFont(font);
        cell->SetText("Blocca");
        cell->SetSize(90, 30);
        cell->SetHandCursor(true);
        cell->SetEnabled(false);
        cell->onMouseDown = RouteMouseDown;
        cell->onDoubleClick = RouteMouseDown; // a quick second press comes as a double click
        cell->SetPosition(x, 231);
        cell->SetBorder(true);
        cell->Create();
        holdCells[position++] = std::move(cell);
    }

    position = 0;
    for (int x = firstCardLeft; x < tableEnd; x += cardPitch) {
        auto cell = std::make_unique<CellControl>(this);
        cell->SetBackColor(black);
        cell->SetTextColor(yellow);
        cell->SetFont(font);
        cell->SetText("");
        cell->SetSize(90, 30);
        cell->SetPosition(x, 261);
        cell->Create();
        markCells[position++] = std::move(cell);
    }

    infoButton = std::make_unique<Button>(this, "Info");
    infoButton->SetSize(100, 40);
    infoButton->SetPosition(tableWidth - 220, tableHeight - 50);
    infoButton->onCommand = RouteButtonClick;
    infoButton->ownerDraw = true;
    infoButton->Create();

    closeButton = std::make_unique<Button>(this, "Chiudi");
    closeButton->SetSize(100, 40);
    closeButton->SetPosition(tableWidth - 110, tableHeight - 50);
    closeButton->onCommand = RouteButtonClick;
    closeButton->ownerDraw = true;
    closeButton->Create();

    const int playLeft = (tableWidth - 120) / 2 + 10;
    playButton = std::make_unique<Button>(this, "GIOCA");
    playButton->SetSize(100, 40);
    playButton->SetPosition(playLeft, tableHeight - 50);
    playButton->onCommand = RouteButtonClick;
    playButton->SetHandCursor(true);
    playButton->ownerDraw = true; // made after the bet controls, which it follows in the Tab order

    messageCell = std::make_unique<CellControl>(this);
    messageCell->SetBackColor(black);
    messageCell->SetTextColor(white);
    messageCell->SetFont(font);
    messageCell->SetSize(300, 25);
    messageCell->SetPosition(playLeft, tableHeight - 100);
    messageCell->Create();

    betLabel = std::make_unique<Label>(this, "");
    betLabel->SetSize(120, 25);
    betLabel->SetPosition(30, tableHeight - 85);
    betLabel->Create();

    betSlider = std::make_unique<Slider>(this);
    betSlider->SetPosition(30, tableHeight - 55);
    betSlider->SetHandCursor(true);
    betSlider->SetSize(170, 40);
    betSlider->onPositionChange = RouteSliderChange;
    betSlider->Create();
    betSlider->SetSliderPosition(1);
    betLabel->SetText("Puntata: " + FormatInt64(1));

    playButton->Create();

    timer = std::make_unique<Timer>(this);
    timer->interval = 30;
    timer->onTick = RouteTimer;
    timer->Start();

    CreateHintItem();
    CreateGameMenu();
    CreateTrainerItems();
}

void FormMain::OnResize()
{
}

bool FormMain::OnChar(int)
{
    return true;
}

void FormMain::OnKeyDown(int)
{
}

void FormMain::OnKeyUp(int)
{
}

void FormMain::OnMouseUp(int, int)
{
}

void FormMain::OnMouseDown(int, int)
{
}

void FormMain::HandlePaint()
{
    // The first paint comes from Create, before the form counts as created, and nothing paints
    // the table again after it: the window being painted is reason enough to draw.
    RECT client{};
    if (windowHandle && ::GetClientRect(windowHandle, &client)) {
        width = client.right;
        height = client.bottom;
        // The bet's ground, placed from the client height as it is now.
        Drawing drawing(this);
        drawing.Begin();
        drawing.FillBox(10, client.bottom - 90, 225, 80, yellow);
    }
    if (backColorApplied)
        SetBackColor(backColor);
    if (onPaint)
        onPaint(this);
}

HBRUSH FormMain::HandleControlColor(HDC deviceContext)
{
    if (controlBrush) {
        ::DeleteObject(controlBrush);
        controlBrush = nullptr;
    }
    // Labels and owner-drawn buttons without a font of their own write in the form's.
    if (font)
        ::SelectObject(deviceContext, font->GetHandle());
    COLORREF text = red;
    COLORREF ground = yellow;
    if (playButton && playButton->windowHandle && ::WindowFromDC(deviceContext) == playButton->windowHandle) {
        if (!playButton->enabled)
            return nullptr; // the system's colours: it draws itself grey
        text = white;
        ground = red;
    }
    ::SetBkColor(deviceContext, ground);
    controlBrush = ::CreateSolidBrush(ground);
    ::SetTextColor(deviceContext, text);
    return controlBrush;
}

bool RouteChar(GUIElement* element, int character)
{
    FormMain* form = FormOf(element);
    return form ? form->OnChar(character) : true;
}

int RouteKeyDown(GUIElement* element, int key)
{
    if (FormMain* form = FormOf(element))
        form->OnKeyDown(key);
    return 0;
}

int RouteKeyUp(GUIElement* element, int key)
{
    if (FormMain* form = FormOf(element))
        form->OnKeyUp(key);
    return 0;
}

int RouteMouseUp(GUIElement* element, HWND, int x, int y)
{
    if (FormMain* form = FormOf(element))
        form->OnMouseUp(x, y);
    return 0;
}

int RouteMouseDown(GUIElement* element, HWND, int x, int y)
{
    if (auto* cell = dynamic_cast<CellControl*>(element)) {
        if (FormMain* form = FormOf(cell))
            form->OnCellClick(cell);
    } else if (auto* form = dynamic_cast<FormMain*>(element)) {
        form->OnMouseDown(x, y);
    }
    return 0;
}

void RouteButtonClick(GUIElement* element)
{
    if (FormMain* form = FormOf(element))
        form->OnButtonClick(element);
}

void RouteSliderChange(GUIElement* element, int position)
{
    if (FormMain* form = FormOf(element))
        form->OnSliderChange(element, position);
}

void RouteTimer(GUIElement* element)
{
    if (FormMain* form = FormOf(element))
        form->OnTimer();
}

void RouteMenuCommand(GUIElement* element)
{
    FormMain* form = nullptr;
    for (GUIElement* up = element ? element->parent : nullptr; up && !form; up = up->parent)
        form = dynamic_cast<FormMain*>(up);
    if (!form)
        form = mainForm;
    if (form)
        form->OnMenuCommand(element);
}

} // namespace MyGame
