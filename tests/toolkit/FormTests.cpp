// Forms: window classes and ids, creation-time build, styles, geometry, icons, closing and the loop.
#include "GdiObjectCount.h"
#include "MessagePump.h"
#include "Pixels.h"
#include "ResourceIds.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace VantorUtility;
using VantorTest::NativeControl;
using VantorTest::PumpMessages;
using VantorTest::RecordingForm;

namespace {

// GetClassNameW cuts names to 63 characters, which is ample for the names these tests build.
std::wstring ClassNameOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// Reads the class background brush and reports its colour; the solid flag tells the caller whether
// the colour is a plain fill.
COLORREF ClassBrushColor(HWND window, bool* solid)
{
    auto brush = reinterpret_cast<HBRUSH>(::GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
    LOGBRUSH description{};
    ::GetObjectW(brush, sizeof(description), &description);
    *solid = description.lbStyle == BS_SOLID;
    return description.lbColor;
}

COLORREF ClientPixel(HWND window, int x, int y)
{
    // A window DC is taken for a single pixel and released at once, so repeated reads hold no DCs.
    HDC dc = ::GetDC(window);
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return color;
}

} // namespace

TEST(Form, ClassNamesAndIdsFollowTheElementCounter)
{
    // The counter is never wound back: class names already registered stay out of reach.
    const std::int32_t start = nextElementId;
    // The class name uses the counter before the form draws its id, and the id is the next value:
    // the first form gets class Window<start> and id start+1.
    const auto windowClass = [](std::int32_t counter) { return L"Window" + std::to_wstring(counter); };
    RecordingForm first;
    first.Create();
    EXPECT_EQ(ClassNameOf(first.windowHandle), windowClass(start));
    EXPECT_EQ(first.id, start + 1);

    std::vector<std::unique_ptr<NativeControl>> controls;
    for (int i = 0; i < 20; ++i) {
        controls.push_back(std::make_unique<NativeControl>(&first, L"static"));
        controls.back()->Create();
    }
    // The 20 controls take ids start+2 through start+21.
    EXPECT_EQ(controls.back()->id, start + 21);

    RecordingForm second;
    second.Create();
    // The second form's class uses the counter as the last control left it (start+21), and its own
    // id becomes start+22.
    EXPECT_EQ(ClassNameOf(second.windowHandle), windowClass(start + 21));
    EXPECT_EQ(second.id, start + 22);
}

TEST(Form, BuildsItsChildrenInsideTheCreationMessageOnce)
{
    struct BuildingForm : RecordingForm {
        std::unique_ptr<NativeControl> child;
        // The override runs during the window's creation message, so the child is built before
        // Create returns.
        void OnCreate() override
        {
            RecordingForm::OnCreate();
            child = std::make_unique<NativeControl>(this, L"static");
            child->SetText("inside");
            child->Create();
        }
    } form;
    form.SetSize(300, 200);
    form.Create();

    EXPECT_EQ(form.createCalls, 1) << "HandleCreate runs twice but raises onCreate once";
    EXPECT_EQ(form.handleSeenAtCreate, form.windowHandle) << "the creation message stored the handle";
    EXPECT_FALSE(form.createdFlagAtCreate) << "children are built before the form counts as created";
    EXPECT_TRUE(form.created);
    ASSERT_NE(form.child->windowHandle, nullptr);
    EXPECT_EQ(::GetParent(form.child->windowHandle), form.windowHandle);
    EXPECT_TRUE(::IsWindowVisible(form.windowHandle));

    // A second call with an arbitrary handle must change neither the count nor the stored handle.
    form.HandleCreate(reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(form.createCalls, 1);
    EXPECT_EQ(form.handleSeenAtCreate, form.windowHandle) << "a later handle never replaces the first";
}

TEST(Form, ClassBrushFollowsTheBackColourSetBeforeCreation)
{
    RecordingForm black;
    black.SetBackColor(RGB(0, 0, 0));
    EXPECT_FALSE(black.backColorApplied) << "a colour set before the window exists is only stored";
    black.Create();
    bool solid = false;
    // A colour stored before creation becomes the class's solid background brush.
    EXPECT_EQ(ClassBrushColor(black.windowHandle, &solid), RGB(0, 0, 0));
    EXPECT_TRUE(solid);

    RecordingForm plain;
    plain.Create();
    // With no colour set, the class takes the system button-face brush.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(::GetClassLongPtrW(plain.windowHandle, GCLP_HBRBACKGROUND)),
              ::GetSysColorBrush(COLOR_BTNFACE));
}

TEST(Form, BackColourOnALiveWindowIsPaintedAtOnceAndOnEveryPaint)
{
    RecordingForm form;
    form.SetBackColor(RGB(0, 0, 0));
    form.SetSize(200, 150);
    form.SetPosition(20, 20);
    form.Create();
    // Pumping lets the first paint happen before any pixel is read.
    PumpMessages();
    ASSERT_EQ(ClientPixel(form.windowHandle, 10, 10), RGB(0, 0, 0));

    // On a live window the colour is painted at once and marked as applied.
    form.SetBackColor(RGB(255, 0, 0));
    EXPECT_TRUE(form.backColorApplied);
    EXPECT_EQ(ClientPixel(form.windowHandle, 10, 10), RGB(255, 0, 0)) << "painted before any paint message";

    // An erasing repaint fills with the black class brush; the paint handler puts red back.
    ::InvalidateRect(form.windowHandle, nullptr, TRUE);
    ::UpdateWindow(form.windowHandle);
    EXPECT_EQ(ClientPixel(form.windowHandle, 10, 10), RGB(255, 0, 0));

    // With the applied flag cleared, the paint handler leaves the black class-brush erase as it
    // is.
    form.backColorApplied = false;
    ::InvalidateRect(form.windowHandle, nullptr, TRUE);
    ::UpdateWindow(form.windowHandle);
    EXPECT_EQ(ClientPixel(form.windowHandle, 10, 10), RGB(0, 0, 0));
}

TEST(Form, RepaintingAColouredFormLeavesNoGdiObjectsBehind)
{
    RecordingForm form;
    form.SetBackColor(RGB(0, 0, 0));
    form.Create();
    form.SetBackColor(RGB(0, 128, 0));
    // Wine sets up its device-context caches on the first paints.
    for (int i = 0; i < 10; ++i) {
        ::InvalidateRect(form.windowHandle, nullptr, TRUE);
        ::UpdateWindow(form.windowHandle);
    }
    // Any GDI object that a paint makes must be freed within it; a thousand rounds make even a
    // small loss visible.
    const int before = VantorTest::CountLiveGdiObjects();
    for (int i = 0; i < 1000; ++i) {
        ::InvalidateRect(form.windowHandle, nullptr, TRUE);
        ::UpdateWindow(form.windowHandle);
    }
    EXPECT_EQ(VantorTest::CountLiveGdiObjects(), before);
    EXPECT_EQ(ClientPixel(form.windowHandle, 3, 3), RGB(0, 128, 0));
}

TEST(Form, WindowStylesFollowTheFrameSettings)
{
    struct Case {
        const char* name;
        bool dialog;
        bool minimizeBox;
        bool resizable;
        bool captioned;
        bool topMost;
        bool modalFrame;
        DWORD style;
        DWORD extendedStyle;
    };
    // The expected values are full masks compared after filtering the window's actual styles
    // through frameBits and extendedBits.
    const Case cases[] = {
        {"main window of the game", false, true, false, true, true, false, 0x10CA0000, 0},
        {"about box", true, false, false, true, true, true, 0x10C80080, 0x00000089},
        {"dialog, not topmost", true, true, true, true, false, false, 0x10C90000, 0x00000081},
        {"resizable main window", false, true, true, true, true, false, 0x10CF0000, 0},
        {"pop-up", false, true, true, false, true, false, WS_POPUP | WS_VISIBLE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The DialogWindow tag selects the dialog constructor; otherwise the plain form
        // constructor is used.
        std::unique_ptr<Form> form = c.dialog ? std::make_unique<Form>(::GetModuleHandleW(nullptr), DialogWindow{})
                                              : std::make_unique<Form>(::GetModuleHandleW(nullptr));
        form->minimizeBox = c.minimizeBox;
        form->resizable = c.resizable;
        form->captioned = c.captioned;
        form->topMost = c.topMost;
        form->modalFrame = c.modalFrame;
        form->Create();
        const auto style = static_cast<DWORD>(::GetWindowLongW(form->windowHandle, GWL_STYLE));
        const auto extended = static_cast<DWORD>(::GetWindowLongW(form->windowHandle, GWL_EXSTYLE));
        // The system adds clip and border bits of its own; compare the bits the form asks for.
        const DWORD frameBits = WS_POPUP | WS_VISIBLE | WS_DISABLED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME
                                | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 0x80;
        EXPECT_EQ(style & frameBits, c.style);
        const DWORD extendedBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        EXPECT_EQ(extended & extendedBits, c.extendedStyle);
    }
}

TEST(Form, CenterOnScreenTruncatesTheHalves)
{
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);

    Form before(::GetModuleHandleW(nullptr));
    // Odd sizes show the truncation: on a 1024-pixel-wide screen the left edge is (1024 - 601) / 2
    // = 211.
    before.SetSize(601, 301);
    before.CenterOnScreen();
    // Without a window, centring only updates the stored left and top.
    EXPECT_EQ(before.left, (screenWidth - 601) / 2);
    EXPECT_EQ(before.top, (screenHeight - 301) / 2);

    Form live(::GetModuleHandleW(nullptr));
    live.SetSize(600, 300);
    live.Create();
    live.CenterOnScreen();
    RECT bounds{};
    ::GetWindowRect(live.windowHandle, &bounds);
    // With a window, the window itself is moved to the centred place.
    EXPECT_EQ(bounds.left, (screenWidth - 600) / 2);
    EXPECT_EQ(bounds.top, (screenHeight - 300) / 2);
}

TEST(Form, SetClientSizeGivesExactlyTheClientAreaAskedFor)
{
    RecordingForm form;
    form.SetClientSize(640, 400);
    // The stored width stays at its starting 100.
    EXPECT_EQ(form.width, 100) << "without a window nothing changes";

    form.resizable = false;
    form.Create();
    // A menu bar added after creation changes the frame, and the client area must still come out
    // exact with it in place.
    HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_STRING, 1, L"&File");
    ::SetMenu(form.windowHandle, bar);
    form.SetClientSize(640, 400);
    RECT client{};
    ::GetClientRect(form.windowHandle, &client);
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 400);
    EXPECT_GT(form.resizeCalls, 0) << "onResize reaches the form's OnResize";
}

TEST(Form, SetIconSendsTheResourceIconsSmallImageAsTheSmallIcon)
{
    Form form(::GetModuleHandleW(nullptr));
    form.SetIcon(IDI_APP_ICON);
    EXPECT_EQ(form.iconResource, IDI_APP_ICON);
    EXPECT_EQ(form.iconHandle, nullptr) << "nothing is loaded before the window exists";
    form.Create();
    // LoadIconW returns the same shared handle for a resource, so equality shows the class took
    // the icon chosen before creation.
    EXPECT_EQ(reinterpret_cast<HICON>(::GetClassLongPtrW(form.windowHandle, GCLP_HICON)),
              ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP_ICON)))
        << "the class takes the icon chosen before creation";
    // On a live window SetIcon loads the icon and sends it to the window.
    form.SetIcon(IDI_APP_ICON);
    ASSERT_NE(form.iconHandle, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(form.windowHandle, WM_GETICON, ICON_SMALL, 0)), form.iconHandle);
    // The caption's icon is the file's own small image, for the window and for its class.
    const int smallWidth = ::GetSystemMetrics(SM_CXSMICON);
    const int smallHeight = ::GetSystemMetrics(SM_CYSMICON);
    // If the two system sizes were equal, the size checks below could not tell the small image
    // from the large one.
    ASSERT_NE(smallWidth, ::GetSystemMetrics(SM_CXICON)) << "the sizes this test tells apart";
    const auto classSmall = reinterpret_cast<HICON>(::GetClassLongPtrW(form.windowHandle, GCLP_HICONSM));
    for (const HICON small : {form.iconHandle, classSmall}) {
        const SIZE size = VantorTest::IconSize(small);
        EXPECT_EQ(size.cx, smallWidth);
        EXPECT_EQ(size.cy, smallHeight);
    }

    Form missing(::GetModuleHandleW(nullptr));
    missing.Create();
    missing.SetIcon(7); // no such resource: nothing is sent
    EXPECT_EQ(missing.iconHandle, nullptr);
    EXPECT_EQ(::SendMessageW(missing.windowHandle, WM_GETICON, ICON_SMALL, 0), 0);
}

TEST(Form, SetIconSendsTheLargeSizeAsTheBigIcon)
{
    const HMODULE module = ::GetModuleHandleW(nullptr);
    Form form(module);
    form.Create();
    EXPECT_EQ(::SendMessageW(form.windowHandle, WM_GETICON, ICON_BIG, 0), 0) << "none before SetIcon";
    form.SetIcon(IDI_APP_ICON);
    ASSERT_NE(form.bigIconHandle, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(form.windowHandle, WM_GETICON, ICON_BIG, 0)), form.bigIconHandle);
    // LR_SHARED gives back the same handle for the same resource and size, so equality shows the
    // big icon was loaded shared at the large system size.
    EXPECT_EQ(form.bigIconHandle, ::LoadImageW(module, MAKEINTRESOURCEW(IDI_APP_ICON), IMAGE_ICON,
                                               ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), LR_SHARED));

    Form missing(module);
    missing.Create();
    missing.SetIcon(7);
    EXPECT_EQ(missing.bigIconHandle, nullptr);
    EXPECT_EQ(::SendMessageW(missing.windowHandle, WM_GETICON, ICON_BIG, 0), 0);

    // The icons are the system's shared ones: forms that come and go load nothing new.
    const auto passingForm = [module] {
        Form passing(module);
        passing.Create();
        passing.SetIcon(IDI_APP_ICON);
    };
    passingForm(); // warms up the system's caches
    PumpMessages();
    // The count is taken after the warm-up and the pump, so only the 50 passing forms can move it.
    const int gdiBefore = VantorTest::CountLiveGdiObjects();
    for (int i = 0; i < 50; ++i)
        passingForm();
    PumpMessages();
    EXPECT_EQ(VantorTest::CountLiveGdiObjects(), gdiBefore);
}

TEST(Form, CloseAnsweredNoKeepsTheWindowAndYesEndsTheLoop)
{
    PumpMessages(); // drop any quit message left by earlier main windows
    RecordingForm form;
    // Cleared so that this form becomes the main window when it is created.
    mainWindowHandle = nullptr;
    form.Create();
    ASSERT_EQ(mainWindowHandle, form.windowHandle);

    form.allowClose = false;
    // When onClose refuses, the handler answers 1 and the window is kept.
    EXPECT_EQ(::SendMessageW(form.windowHandle, WM_CLOSE, 0, 0), 1);
    EXPECT_TRUE(::IsWindow(form.windowHandle));
    EXPECT_EQ(form.closeQueries, 1);

    form.allowClose = true;
    ::PostMessageW(form.windowHandle, WM_CLOSE, 0, 0);
    RunMessageLoop(&form); // returns only once the main window is gone
    EXPECT_FALSE(::IsWindow(form.windowHandle));
    EXPECT_EQ(form.closeQueries, 2);
    // Cleared so later tests do not see a handle to a destroyed window.
    mainWindowHandle = nullptr;
}

TEST(Form, DestroyingALiveFormAsksOnCloseAndDestroysTheWindow)
{
    int closeQueries = 0;
    HWND window = nullptr;
    {
        struct CountingForm : Form {
            int* queries;
            explicit CountingForm(int* counter) : Form(::GetModuleHandleW(nullptr)), queries(counter)
            {
                // The lambda cannot capture, so it reaches the counter through the element, cast
                // back to the local type.
                onClose = [](GUIElement* element) {
                    ++*static_cast<CountingForm*>(element)->queries;
                    return true;
                };
            }
        } form(&closeQueries);
        form.Create();
        window = form.windowHandle;
    }
    EXPECT_EQ(closeQueries, 1);
    EXPECT_FALSE(::IsWindow(window));
    // Drains any messages that destroying the window left in the queue.
    PumpMessages();
}
