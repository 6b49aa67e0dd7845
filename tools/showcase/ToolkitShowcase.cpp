// A form holding one element of every toolkit class, for looking at them (scripts/screenshots.sh
// photographs it). With the argument "about" it opens the about box over the form.
#include "ResourceIds.h"
#include "VantorUtility.h"

#include <memory>
#include <string>

using namespace VantorUtility;

namespace {

// A form with one element of each toolkit class, all built in OnCreate and each owned by a
// unique_ptr member.
class ShowcaseForm : public Form {
public:
    explicit ShowcaseForm(HINSTANCE instance) : Form(instance)
    {
        // formFont is constructed before the body runs, and the form keeps only its address.
        font = &formFont;
        SetSize(640, 400);
        SetText("Vantor Utility: un elemento per classe");
        resizable = false;
        onCreate = RouteCreated;
        SetBackColor(RGB(0, 0, 0));
    }
    ~ShowcaseForm() override
    {
        // The card sheet bitmap is loaded in OnCreate, and the form owns it.
        if (cardSheet)
            ::DeleteObject(cardSheet);
    }

    void OnCreate() override
    {
        // Sizes of 0 keep the resource's own dimensions, and LR_CREATEDIBSECTION loads it as a DIB
        // section; the handle is null if loading fails.
        cardSheet = static_cast<HBITMAP>(::LoadImageW(instance, MAKEINTRESOURCEW(IDB_CARD_SHEET), IMAGE_BITMAP, 0, 0,
                                                      LR_CREATEDIBSECTION));
        bar = std::make_unique<MenuBar>(this);
        file = std::make_unique<Menu>(bar.get(), "&File");
        exit = std::make_unique<SubMenu>(file.get(), "&Esci");
        help = std::make_unique<Menu>(bar.get(), "&?");
        guide = std::make_unique<SubMenu>(help.get(), "&Guida");
        // Only the bar is created, after its menus and entries have all been constructed.
        bar->Create();

        label = Make<Label>("Punteggio: 100", 10, 10, 150, 18);
        payTable = std::make_unique<Image>(this, IDB_PAY_TABLE);
        payTable->SetPosition(345, 10);
        payTable->Create();
        card = std::make_unique<ImageFrame>(this, cardSheet, 0, 3);
        card->transparent = false;
        Place(*card, 30, 100, 90, 127);
        // The card and its back share the one sheet bitmap.
        back = std::make_unique<ImageFrame>(this, cardSheet, 13, 0);
        back->transparent = false;
        Place(*back, 123, 100, 90, 127);
        hold = std::make_unique<CellControl>(this);
        hold->SetBackColor(RGB(192, 192, 192));
        hold->SetFont(&formFont);
        hold->SetText("Blocca");
        hold->SetBorder(true);
        Place(*hold, 30, 231, 90, 30);
        // Grey is set before the window exists and red after, so the control shows a colour change
        // on a live window.
        hold->SetBackColor(RGB(255, 0, 0));
        offered = std::make_unique<CellControl>(this);
        offered->SetBackColor(RGB(192, 192, 192));
        offered->SetFont(&formFont);
        offered->SetText("Blocca");
        offered->SetBorder(true);
        Place(*offered, 123, 231, 90, 30);
        offered->SetBackColor(RGB(255, 255, 0));
        mark = std::make_unique<CellControl>(this);
        mark->SetBackColor(RGB(0, 0, 0));
        mark->SetTextColor(RGB(255, 255, 0));
        mark->SetFont(&formFont);
        mark->SetText("X 1");
        mark->showMark = true;
        Place(*mark, 30, 261, 90, 30);
        panel = std::make_unique<PanelChildren>(this);
        panel->SetBorder(true);
        Place(*panel, 240, 100, 180, 80);
        // Its parent is the panel, so 5,5 is inside the panel.
        inPanel = std::make_unique<Label>(panel.get(), "Etichetta in un pannello");
        Place(*inPanel, 5, 5, 160, 36);
        text = std::make_unique<TextBox>(this, "Testo modificabile");
        Place(*text, 240, 190, 180, 24);
        slider = std::make_unique<Slider>(this);
        // Position comes before SetSize because Slider::SetSize lays out the end labels from the
        // current left and top.
        slider->SetPosition(450, 110);
        slider->SetSize(150, 40);
        slider->Create();
        // The three buttons are owner-drawn and enabled, owner-drawn and disabled, and standard
        // and enabled.
        drawn = MakeButton("GIOCA", true, true, 240, 300);
        disabled = MakeButton("Rilancia", true, false, 350, 300);
        plain = MakeButton("OK", false, true, 460, 300);
        timer = std::make_unique<Timer>(this);
        // Start creates the timer's window and sets a 30 ms platform timer on the form; with no
        // onTick, each tick does nothing.
        timer->Start();
    }

    HBRUSH HandleControlColor(HDC deviceContext) override
    {
        // Each call replaces the previous brush, so at most one brush made here is alive at a
        // time.
        if (controlBrush)
            ::DeleteObject(controlBrush);
        controlBrush = nullptr;
        // Returning null lets the window procedure fall through to default processing, so this
        // button keeps its default colours.
        if (::WindowFromDC(deviceContext) == disabled->windowHandle)
            return nullptr;
        ::SelectObject(deviceContext, formFont.GetHandle());
        ::SetBkColor(deviceContext, RGB(255, 255, 0));
        ::SetTextColor(deviceContext, RGB(255, 0, 0));
        controlBrush = ::CreateSolidBrush(RGB(255, 255, 0));
        return controlBrush;
    }

private:
    // Declared first, so it is destroyed last, after every element that was given its address.
    FontSpec formFont{"Lucida Console", 14};
    HBITMAP cardSheet = nullptr;
    HBRUSH controlBrush = nullptr;
    std::unique_ptr<MenuBar> bar;
    std::unique_ptr<Menu> file;
    std::unique_ptr<SubMenu> exit;
    std::unique_ptr<Menu> help;
    std::unique_ptr<SubMenu> guide;
    std::unique_ptr<Label> label;
    std::unique_ptr<Image> payTable;
    std::unique_ptr<ImageFrame> card;
    std::unique_ptr<ImageFrame> back;
    std::unique_ptr<CellControl> hold;
    std::unique_ptr<CellControl> offered;
    std::unique_ptr<CellControl> mark;
    std::unique_ptr<PanelChildren> panel;
    std::unique_ptr<Label> inPanel;
    std::unique_ptr<TextBox> text;
    std::unique_ptr<Slider> slider;
    std::unique_ptr<Button> drawn;
    std::unique_ptr<Button> disabled;
    std::unique_ptr<Button> plain;
    std::unique_ptr<Timer> timer;

    // Position and size are set before Create, so the window is made at its final rectangle.
    static void Place(GUIElement& element, int left, int top, int width, int height)
    {
        element.SetPosition(left, top);
        element.SetSize(width, height);
        element.Create();
    }

    template <typename Element>
    std::unique_ptr<Element> Make(const char* caption, int left, int top, int width, int height)
    {
        // Element needs a constructor taking the form and a caption.
        auto element = std::make_unique<Element>(this, caption);
        Place(*element, left, top, width, height);
        return element;
    }

    std::unique_ptr<Button> MakeButton(const char* caption, bool ownerDrawn, bool enabled, int left, int top)
    {
        auto button = std::make_unique<Button>(this, caption);
        button->ownerDraw = ownerDrawn;
        button->SetEnabled(enabled);
        Place(*button, left, top, 100, 40);
        return button;
    }
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    ShowcaseForm form(instance);
    form.Create();
    // After creation the form is resized so that its client area, rather than the whole window, is
    // 640 by 400.
    form.SetClientSize(640, 400);
    std::unique_ptr<FormAbout> about;
    // The command line passed here excludes the program name, and only an exact "about" opens the
    // box.
    if (std::wstring(commandLine) == L"about") {
        about = std::make_unique<FormAbout>(&form);
        about->logoResource = IDB_ABOUT_LOGO;
        about->logoWidth = 164;
        about->logoHeight = 50;
        about->titleText = "VantorPoker 1.1.0.0";
        about->copyrightText = "Copyright (C) 2026 Cartalba Giochi";
        about->noticeText = "Esempio di avviso su tre righe.\r\nSeconda riga.\r\nTerza riga.";
        about->homeUrl = "http://www.cartalba.example";
        about->Show();
    }
    // about is declared after form, so it is destroyed before the form when wWinMain returns.
    RunMessageLoop(&form);
    return 0;
}
