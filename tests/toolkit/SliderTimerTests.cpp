// The slider and the timer on a real form: clamping, range packing, the end labels and their
// buddies, completed moves from keys and from the mouse, timer ids and ticks.
#include "MessagePump.h"
#include "Slider.h"
#include "TestElements.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

using namespace VantorUtility;
using VantorTest::PumpMessages;
using VantorTest::PumpUntil;
using VantorTest::RecordingForm;

namespace {

// One recorded onPositionChange call: the element that raised it and the position it carried.
struct Move {
    GUIElement* slider;
    int position;
};

// The callbacks set on the slider capture nothing, so they record into these file-level globals.
// Each LiveSlider clears them, so only the most recently built one is being recorded.
std::vector<Move> moves;
int valueChanges = 0;

// A created form holding a created 170x40 slider at (30, 50), with the range given (1..10 by
// default) and both callbacks wired to the globals above.
struct LiveSlider {
    RecordingForm form;
    Slider slider{&form};

    explicit LiveSlider(int minimum = 1, int maximum = 10)
    {
        moves.clear();
        valueChanges = 0;
        form.SetSize(400, 200);
        form.Create();
        // The range is set before Create, and the range test reads it back from the trackbar
        // window, so the control is created with it.
        slider.minimum = minimum;
        slider.maximum = maximum;
        slider.SetPosition(30, 50);
        slider.SetSize(170, 40);
        slider.onPositionChange = [](GUIElement* element, int position) { moves.push_back({element, position}); };
        slider.onValueChanged = [](GUIElement*) { return ++valueChanges; };
        slider.Create();
    }

    // Goes straight to the trackbar window and not through Slider's methods, so the answers show
    // what the native control holds.
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(slider.windowHandle, message, wParam, lParam);
    }
};

} // namespace

TEST(Slider, PositionIsClampedIntoTheRange)
{
    // The range is the default 1..10, so 0 and -100 clamp up to 1, 11 clamps down to 10, and 5 is
    // kept. Each case is checked both on the Slider's field and on the trackbar window itself.
    LiveSlider live;
    struct Case {
        int asked;
        int kept;
    };
    for (const Case c : {Case{0, 1}, Case{11, 10}, Case{5, 5}, Case{-100, 1}}) {
        live.slider.SetSliderPosition(c.asked);
        EXPECT_EQ(live.slider.position, c.kept) << c.asked;
        EXPECT_EQ(live.Send(TBM_GETPOS), c.kept) << c.asked;
    }
    EXPECT_TRUE(moves.empty()) << "setting the position is no user move";
}

TEST(Slider, LabelsAreLaidOutBesideTheEndsThenTheBuddiesTakeOver)
{
    // The slider is only constructed here, not created, yet its two end labels already carry the
    // range texts and sizes.
    RecordingForm form;
    form.SetSize(400, 200);
    form.Create();
    Slider slider(&form);
    EXPECT_EQ(slider.minLabel->GetText(), "1");
    EXPECT_EQ(slider.maxLabel->GetText(), "10");
    EXPECT_EQ(slider.minLabel->width, 10);
    EXPECT_EQ(slider.maxLabel->width, 20);
    EXPECT_EQ(slider.maxLabel->height, 30);
    // After the move and resize, the min label spans 15..25, ending 5 short of the slider's left
    // edge at 30. The max label starts at 205, 5 past the right edge at 30 + 170 = 200.
    slider.SetPosition(30, 50);
    slider.SetSize(170, 40);
    EXPECT_EQ(slider.minLabel->left, 15);
    EXPECT_EQ(slider.maxLabel->left, 205);
    EXPECT_EQ(slider.minLabel->top, 50);
    EXPECT_EQ(slider.maxLabel->top, 50);

    // With TRUE, TBM_GETBUDDY returns the left buddy; with FALSE, the right one. After Create both
    // are the labels' own windows.
    slider.Create();
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(slider.windowHandle, TBM_GETBUDDY, TRUE, 0)),
              slider.minLabel->windowHandle);
    EXPECT_EQ(reinterpret_cast<HWND>(::SendMessageW(slider.windowHandle, TBM_GETBUDDY, FALSE, 0)),
              slider.maxLabel->windowHandle);
    EXPECT_EQ(::GetParent(slider.minLabel->windowHandle), form.windowHandle) << "siblings of the trackbar";
    EXPECT_TRUE(::IsWindowVisible(slider.maxLabel->windowHandle));
    // Once the trackbar places its buddies, only their sides are checked: the min label ends at or
    // before x 30 and the max label starts at or after x 200.
    EXPECT_LE(slider.minLabel->GetPosition().left + slider.minLabel->GetSize().width, 30);
    EXPECT_GE(slider.maxLabel->GetPosition().left, 200);
}

TEST(Slider, RangeSetsPageAndTicksOnlyWhenATenthIsAtLeastOne)
{
    struct Case {
        int minimum;
        int maximum;
    };
    // 0..100 spans 100, a tenth of which is 10, so the page is 10 with ticks at 0, 10, …, 100.
    // 1..10 spans 9, whose tenth is 0, so the platform's defaults must stay.
    for (const Case c : {Case{0, 100}, Case{1, 10}}) {
        SCOPED_TRACE(testing::Message() << c.minimum << ".." << c.maximum);
        LiveSlider live(c.minimum, c.maximum);
        EXPECT_EQ(live.Send(TBM_GETRANGEMIN), c.minimum);
        EXPECT_EQ(live.Send(TBM_GETRANGEMAX), c.maximum);
        // A trackbar left with the platform's defaults, for comparison.
        const HWND plain = ::CreateWindowExW(0, TRACKBAR_CLASSW, L"", WS_CHILD | TBS_AUTOTICKS, 0, 0, 100, 30,
                                             live.form.windowHandle, nullptr, nullptr, nullptr);
        ::SendMessageW(plain, TBM_SETRANGE, TRUE, MAKELPARAM(c.minimum, c.maximum));
        // A span of at least 10 is the same test as a tenth of the span being at least one.
        if (c.maximum - c.minimum >= 10) {
            EXPECT_EQ(live.Send(TBM_GETPAGESIZE), 10);
            EXPECT_EQ(live.Send(TBM_GETNUMTICS), 11) << "a tick every 10 from 0 to 100";
        } else {
            // The expected values come from the plain trackbar, not fixed numbers, so the check
            // holds whatever defaults the platform uses.
            EXPECT_EQ(live.Send(TBM_GETPAGESIZE), ::SendMessageW(plain, TBM_GETPAGESIZE, 0, 0));
            EXPECT_EQ(live.Send(TBM_GETNUMTICS), ::SendMessageW(plain, TBM_GETNUMTICS, 0, 0));
        }
        ::DestroyWindow(plain);
    }
}

TEST(Slider, ACompletedKeyStepReportsTheNewPositionOnce)
{
    LiveSlider live;
    // Right arrow moves the thumb from 1 to 2 on key down; the report waits for the key up. Its
    // lParam holds repeat count 1 with the previous-state and transition bits set.
    live.Send(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_TRUE(moves.empty()) << "the step is not complete before the key goes up";
    live.Send(WM_KEYUP, VK_RIGHT, 0xC0000001);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].slider, &live.slider);
    EXPECT_EQ(moves[0].position, 2);
    EXPECT_EQ(live.slider.position, 2);
    EXPECT_EQ(valueChanges, 1) << "onValueChanged follows the position notice";

    ::SendMessageW(live.form.windowHandle, WM_HSCROLL, MAKEWPARAM(TB_LINEDOWN, 0),
                   reinterpret_cast<LPARAM>(live.slider.windowHandle));
    // A WM_HSCROLL sent to the form with TB_LINEDOWN names the slider's window, but it is a step
    // code rather than an end code, so moves keeps its single entry.
    EXPECT_EQ(moves.size(), 1u) << "only the end of a move reaches the slider";
}

// Wine's trackbar ends a drag twice: at the button release and again when it loses the mouse
// capture. Each end reports the same final position.
TEST(Slider, AMouseDragReportsTheFinalPositionAtItsEnd)
{
    LiveSlider live;
    RECT thumb{};
    live.Send(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    const int y = (thumb.top + thumb.bottom) / 2;
    RECT channel{};
    live.Send(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Range 1..10 has 9 steps, and position 5 lies 4 steps past 1. For a channel spanning 10..160
    // that gives 10 + 150 * 4 / 9 = 76.
    const int target = channel.left + (channel.right - channel.left) * 4 / 9; // position 5 of 1..10
    live.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, y));
    live.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target, y));
    EXPECT_TRUE(moves.empty()) << "nothing while the thumb is dragged";
    live.Send(WM_LBUTTONUP, 0, MAKELPARAM(target, y));
    // Pumps so that any messages the release leads to are handled before moves is read.
    PumpMessages();
    ASSERT_FALSE(moves.empty());
    // Only a move away from 1 is asserted. However many ends the drag reports, each must carry the
    // trackbar's final position.
    const int final = static_cast<int>(live.Send(TBM_GETPOS));
    EXPECT_GT(final, 1);
    for (const Move& move : moves)
        EXPECT_EQ(move.position, final);
    std::cout << "[ note ] one mouse drag raised onPositionChange " << moves.size() << " time(s)\n";
}

TEST(Slider, DestroyingItDestroysItsLabels)
{
    RecordingForm form;
    form.Create();
    const std::size_t before = elementRegistry.size();
    auto slider = std::make_unique<Slider>(&form);
    // Constructing the slider registers three elements: the slider and its two labels.
    EXPECT_EQ(elementRegistry.size(), before + 3);
    slider->Create();
    slider.reset();
    // Destroying the created slider unregisters all three.
    EXPECT_EQ(elementRegistry.size(), before);
}

namespace {

// Every onTick call in order, recorded as the Timer's address.
std::vector<GUIElement*> ticks;

void CountTick(GUIElement* timer)
{
    ticks.push_back(timer);
}

// Counts by address only, so a freed Timer's former address can still be matched without touching
// it.
int TicksOf(const Timer& timer)
{
    int count = 0;
    for (GUIElement* tick : ticks)
        count += tick == &timer;
    return count;
}

} // namespace

// A running timer that only shows that time went by: while it ticks, a stopped or freed timer
// had every chance to tick too.
struct Witness {
    // Started at 10 ms in the constructor; the Timer's destructor kills it when the Witness goes
    // out of scope.
    Timer timer;

    explicit Witness(GUIElement* form) : timer(form)
    {
        timer.interval = 10;
        timer.onTick = CountTick;
        timer.Start();
    }

    // Pumps until the witness has ticked this many more times.
    bool Ticks(int count)
    {
        // The goal is relative to the ticks already seen, so the Witness can be reused.
        const int target = TicksOf(timer) + count;
        return PumpUntil([&] { return TicksOf(timer) >= target; });
    }
};

TEST(Timer, StartTwiceSetsOneTimerAndStopEndsIt)
{
    ticks.clear();
    RecordingForm form;
    form.Create();
    Timer timer(&form);
    EXPECT_EQ(timer.kind, "timer");
    EXPECT_EQ(timer.text, L"timer");
    timer.interval = 20;
    timer.onTick = CountTick;
    timer.Start();
    // Starting again while running leaves the same id and a single system timer.
    const std::int32_t firstId = timer.id;
    timer.Start();
    EXPECT_EQ(timer.id, firstId);
    EXPECT_TRUE(timer.running);
    EXPECT_FALSE(::IsWindowVisible(timer.windowHandle)) << "its window only gives it an id";
    EXPECT_TRUE(PumpUntil([&] { return TicksOf(timer) > 2; }));

    timer.Stop();
    EXPECT_FALSE(timer.running);
    // The system timer lives on the form's window under the Timer's id, so KillTimer failing there
    // shows that Stop removed it.
    EXPECT_FALSE(::KillTimer(form.windowHandle, static_cast<UINT_PTR>(firstId))) << "no timer of this id is left";
    ticks.clear();
    {
        Witness witness(&form);
        // Five ticks at 10 ms gave the stopped 20 ms timer time to fire more than once if it were
        // still set.
        ASSERT_TRUE(witness.Ticks(5));
    }
    EXPECT_EQ(TicksOf(timer), 0);
    timer.Stop(); // idle: nothing

    timer.Start();
    EXPECT_EQ(timer.id, firstId) << "the id is kept across Stop and Start";
    EXPECT_TRUE(PumpUntil([&] { return TicksOf(timer) > 0; }));
}

TEST(Timer, EachTickReachesOnlyItsOwnTimer)
{
    ticks.clear();
    RecordingForm form;
    form.Create();
    Timer first(&form);
    Timer second(&form);
    first.onTick = CountTick;
    second.onTick = CountTick;
    // Created but never started: the ticks below come only from WM_TIMER sent by hand, and each is
    // dispatched by id to one Timer.
    first.Create();
    second.Create();
    ::SendMessageW(form.windowHandle, WM_TIMER, static_cast<WPARAM>(second.id), 0);
    ::SendMessageW(form.windowHandle, WM_TIMER, static_cast<WPARAM>(second.id), 0);
    ::SendMessageW(form.windowHandle, WM_TIMER, static_cast<WPARAM>(first.id), 0);
    EXPECT_EQ(TicksOf(first), 1);
    EXPECT_EQ(TicksOf(second), 2);

    ticks.clear();
    first.interval = 10;
    second.interval = 100;
    first.Start();
    second.Start();
    // Waiting for two ticks of the 100 ms timer is about 200 ms, enough for many 10 ms ticks of
    // the first.
    EXPECT_TRUE(PumpUntil([&] { return TicksOf(second) >= 2; }));
    EXPECT_GT(TicksOf(first), TicksOf(second)) << "ten times the period, far fewer ticks";
}

// Controls keep timers of their own on their own windows (Wine's trackbar repeats a held
// click with timer id 1): such a tick must not pass for a Timer's, whatever its id.
TEST(Timer, TicksOnlyForItsOwnIdOnItsFormsWindow)
{
    ticks.clear();
    RecordingForm form;
    form.Create();
    RecordingForm otherForm;
    otherForm.Create();
    VantorTest::NativeControl control(&form, L"static");
    control.Create();
    Slider slider(&form);
    slider.Create();
    Timer timer(&form);
    timer.onTick = CountTick;
    timer.Create();
    const auto timerId = static_cast<WPARAM>(timer.id);

    struct Foreign {
        const char* name;
        HWND window;
    };
    // Each foreign window gets the Timer's id both sent and posted. The pump delivers the posted
    // copy before counting.
    for (const Foreign f : {Foreign{"a subclassed control on the form", control.windowHandle},
                            Foreign{"the slider's trackbar", slider.windowHandle},
                            Foreign{"another form", otherForm.windowHandle}}) {
        SCOPED_TRACE(f.name);
        ::SendMessageW(f.window, WM_TIMER, timerId, 0);
        ::PostMessageW(f.window, WM_TIMER, timerId, 0);
        PumpMessages();
        EXPECT_EQ(TicksOf(timer), 0);
    }
    ::PostMessageW(form.windowHandle, WM_TIMER, timerId, 0);
    PumpMessages();
    EXPECT_EQ(TicksOf(timer), 1) << "its own id on its own form";
}

TEST(Timer, DestroyingARunningTimerKillsIt)
{
    ticks.clear();
    RecordingForm form;
    form.Create();
    auto timer = std::make_unique<Timer>(&form);
    timer->interval = 10;
    timer->onTick = CountTick;
    timer->Start();
    // The address is kept only to be compared against ticks after the Timer is freed.
    const GUIElement* const freed = timer.get();
    const auto id = static_cast<UINT_PTR>(timer->id);
    timer.reset();
    // KillTimer failing shows the destructor already killed the running timer.
    EXPECT_FALSE(::KillTimer(form.windowHandle, id)) << "already killed";
    Witness witness(&form);
    ASSERT_TRUE(witness.Ticks(5));
    // Five witness ticks later, nothing has been recorded under the freed address.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), freed), 0);
}
