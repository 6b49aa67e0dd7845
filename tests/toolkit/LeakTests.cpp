// Nothing piles up: about boxes opened and closed again and again, and every control class
// repainted a thousand times, leave the live GDI objects, the windows and the registered
// window classes where they were.
#include "Button.h"
#include "Census.h"
#include "Controls.h"
#include "FormAbout.h"
#include "GdiObjectCount.h"
#include "MessagePump.h"
#include "Panels.h"
#include "ResourceIds.h"
#include "Slider.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VantorUtility;
using VantorTest::CountLiveGdiObjects;
using VantorTest::CountThreadWindows;
using VantorTest::IsClassRegistered;
using VantorTest::PumpMessages;
using VantorTest::RecordingForm;

namespace {

// Opens a box, notes the window classes it registered, and closes it with "OK".
void OpenAndCloseAboutBox(Form& owner, std::vector<std::wstring>* classes)
{
    // Each call makes and destroys one box, so every loop pass covers a whole box lifetime:
    // construction, window creation, showing, the click on OK and the destructor.
    FormAbout box(&owner);
    box.logoResource = IDB_ABOUT_LOGO;
    box.logoWidth = 164;
    box.logoHeight = 50;
    box.titleText = "VantorPoker 1.1.0.0";
    box.homeUrl = "http://www.cartalba.example";
    box.noticeText = "Avviso";
    // Pumping after Show lets the box handle its creation and first paint before its windows are
    // sampled.
    box.Show();
    PumpMessages();
    // The warm-up call passes null and only opens and closes the box.
    if (classes) {
        // Four elements are sampled per box: the box, its logo panel and its two links. That is
        // where 200 boxes give the 800 names checked by the test.
        for (const GUIElement* own : {static_cast<GUIElement*>(&box), static_cast<GUIElement*>(box.logoPanel.get()),
                                      static_cast<GUIElement*>(box.urlLink.get()),
                                      static_cast<GUIElement*>(box.mailLink.get())})
            classes->push_back(VantorTest::ClassNameOf(own->windowHandle));
    }
    ::SendMessageW(box.windowHandle, WM_COMMAND, MAKEWPARAM(box.okButton->id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(box.okButton->windowHandle));
    // Pumping after the click lets the messages it causes be handled before the box leaves scope.
    PumpMessages();
}

} // namespace

// The baseline is taken after one warm-up box, so objects the system creates once and keeps are
// not counted. Each of the next 200 boxes must bring GDI objects and thread windows back to
// exactly those counts.
TEST(Leaks, TwoHundredAboutBoxesLeaveNothingBehind)
{
    RecordingForm owner;
    owner.Create();
    OpenAndCloseAboutBox(owner, nullptr); // warms up the system's caches
    const int gdiBefore = CountLiveGdiObjects();
    const int windowsBefore = CountThreadWindows();

    std::vector<std::wstring> classes;
    for (int i = 0; i < 200; ++i)
        OpenAndCloseAboutBox(owner, &classes);

    EXPECT_EQ(CountLiveGdiObjects(), gdiBefore);
    EXPECT_EQ(CountThreadWindows(), windowsBefore);
    // This is an ASSERT because the registration count below means nothing if the sampled names
    // are not all there.
    ASSERT_EQ(classes.size(), 800u) << "four classes a box: its own, the logo panel and two links";
    int stillRegistered = 0;
    // The bool adds 0 or 1, so a total of 0 means no sampled class outlived its box; a repeated
    // name is counted once per occurrence.
    for (const std::wstring& name : classes)
        stillRegistered += IsClassRegistered(name);
    EXPECT_EQ(stillRegistered, 0);
    // After all the boxes have closed, the owner must be left enabled.
    EXPECT_TRUE(::IsWindowEnabled(owner.windowHandle));
}

TEST(Leaks, AThousandRepaintsOfEveryControlClassLeaveNothingBehind)
{
    RecordingForm form;
    form.SetSize(700, 400);
    form.Create();
    // One DIB-section sheet is shared by the drawn button, both card frames and the cell. The test
    // owns it and deletes it only after the last count.
    const HBITMAP sheet = static_cast<HBITMAP>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDB_CARD_SHEET), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    FontSpec font("Lucida Console", 14);

    PanelChildren table(&form); // colours the controls inside it with a brush of its own
    table.SetBackColor(RGB(255, 255, 0));
    table.childTextColor = RGB(255, 0, 0);
    table.SetFont(&font);
    table.SetSize(680, 380);
    table.Create();

    Button drawn(&table, "GIOCA");
    // One owner-drawn button with a picture and one plain button, so both ways a button paints are
    // repeated.
    drawn.ownerDraw = true;
    drawn.picture = sheet;
    drawn.SetSize(100, 40);
    drawn.Create();
    Button plain(&table, "OK");
    plain.SetPosition(110, 0);
    plain.Create();
    Label label(&table, "Punteggio: 100");
    label.SetPosition(200, 0);
    label.Create();
    Image image(&table, IDB_PAY_TABLE);
    image.SetPosition(300, 0);
    image.Create();
    TextBox box(&table, "Avviso");
    box.multiline = true;
    box.vScrollBar = true;
    box.SetPosition(10, 100);
    box.SetSize(150, 60);
    box.Create();
    // One opaque frame at column 13, row 0, and one transparent frame with a back colour, so both
    // ImageFrame paint paths run.
    ImageFrame card(&table, sheet, 13, 0);
    card.transparent = false;
    card.SetPosition(200, 100);
    card.SetSize(90, 127);
    card.Create();
    ImageFrame clearCard(&table, sheet, 0, 3);
    clearCard.SetBackColor(RGB(255, 0, 0));
    clearCard.SetPosition(300, 100);
    clearCard.SetSize(90, 127);
    clearCard.Create();
    // The cell turns on the mark, a picture and a border, so each paint draws all of them.
    CellControl cell(&table);
    cell.SetBackColor(RGB(192, 192, 192));
    cell.SetText("Blocca");
    cell.showMark = true;
    cell.picture = sheet;
    cell.pictureWidth = 20;
    cell.pictureHeight = 20;
    cell.SetBorder(true);
    cell.SetPosition(400, 100);
    cell.SetSize(90, 30);
    cell.Create();
    cell.SetBackColor(RGB(255, 255, 0)); // applied: filled at every paint
    CellControl plainCell(&table); // its own font, made and deleted at every paint
    plainCell.SetText("X 250");
    plainCell.SetPosition(400, 140);
    plainCell.SetSize(90, 30);
    plainCell.Create();
    Slider slider(&table);
    slider.SetPosition(30, 300);
    slider.SetSize(170, 40);
    slider.Create();

    // RDW_UPDATENOW paints synchronously inside the call and RDW_ALLCHILDREN reaches every
    // control, so each call is one full paint of all of them without pumping. RDW_ERASE and
    // RDW_FRAME add the background erase and the frame.
    const auto repaintAll = [&] {
        ::RedrawWindow(form.windowHandle, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    };
    // Five repaints before the baseline let objects that a first paint creates and then keeps
    // exist already, so only growth per paint counts.
    for (int i = 0; i < 5; ++i)
        repaintAll();
    PumpMessages();
    const int gdiBefore = CountLiveGdiObjects();
    const int windowsBefore = CountThreadWindows();
    // A single object leaked per paint would show up as 1000 extra objects here.
    for (int i = 0; i < 1000; ++i)
        repaintAll();
    PumpMessages();
    EXPECT_EQ(CountLiveGdiObjects(), gdiBefore);
    EXPECT_EQ(CountThreadWindows(), windowsBefore);
    ::DeleteObject(sheet);
}

namespace {

// Writes a small 32-bit picture whose pixels carry alpha: a static of common controls 6 keeps
// a copy of such a picture instead of the picture itself.
std::string WriteAlphaBitmap()
{
    constexpr int side = 16;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = side;
    info.biHeight = side;
    // A positive height means a bottom-up DIB; every pixel is the same, so row order does not
    // matter.
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    std::vector<DWORD> pixels(side * side, 0x80FF0000); // half-transparent red
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // With a 32-bit BI_RGB picture there is no colour table, so the pixels start right after the
    // two headers: 14 + 40 = 54 bytes. The file size is 54 + 16 × 16 × 4 = 1078.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size() * sizeof(DWORD));

    // GetTempPathW returns a path ending in a backslash, so the file name is appended directly.
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"vantor-alpha-picture.bmp";
    // CREATE_ALWAYS overwrites a file left over from an earlier run.
    const HANDLE out =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    ::WriteFile(out, &file, sizeof(file), &written, nullptr);
    ::WriteFile(out, &info, sizeof(info), &written, nullptr);
    ::WriteFile(out, pixels.data(), static_cast<DWORD>(pixels.size() * sizeof(DWORD)), &written, nullptr);
    ::CloseHandle(out);
    // The path is returned narrow because Image::LoadFile takes a std::string; the test widens it
    // again to delete the file.
    return NarrowText(path);
}

} // namespace

TEST(Leaks, AHundredReplacementsOfAnAlphaPictureLeaveNothingBehind)
{
    const std::string alphaPicture = WriteAlphaBitmap();
    RecordingForm form;
    form.SetSize(200, 100);
    form.Create();
    // Each call builds a fresh Image from a resource and swaps between the file picture and the
    // resource picture. It ends holding the file picture, so its destructor must release that
    // picture too.
    const auto replaceAndDiscard = [&form, &alphaPicture](int replacements) {
        Image image(&form, IDB_LOGO);
        image.Create();
        for (int i = 0; i < replacements; ++i) {
            image.LoadFile(alphaPicture);
            // ASSERT inside the lambda returns only from the lambda, not from the test, but the
            // failure is still recorded.
            ASSERT_NE(image.picture, nullptr) << "the picture loads";
            image.LoadResource(IDB_LOGO);
        }
        image.LoadFile(alphaPicture); // the image goes away holding the alpha picture
    };
    // The warm-up pass lets objects made on a first load exist before the baseline is taken.
    replaceAndDiscard(1); // warms up the system's caches
    PumpMessages();
    const int gdiBefore = CountLiveGdiObjects();
    // With 100 loads of the alpha picture, even one object left behind per load stands out clearly
    // against the baseline.
    replaceAndDiscard(100);
    PumpMessages();
    EXPECT_EQ(CountLiveGdiObjects(), gdiBefore);
    ::DeleteFileW(WidenText(alphaPicture).c_str());
}
