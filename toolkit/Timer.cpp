#include "Timer.h"

namespace VantorUtility {

Timer::Timer(GUIElement* form) : Child(form)
{
    text = L"timer";
    kind = "timer";
    width = 50;
    height = 22;
}

Timer::~Timer()
{
    Stop();
}

void Timer::Create()
{
    if (created)
        return;
    CreateControlWindow(L"static", WS_CHILD | (enabled ? 0 : WS_DISABLED), 0);
    created = true;
}

void Timer::Start()
{
    if (running)
        return;
    Create();
    // Without the form's window SetTimer would make a thread timer under an id of its own,
    // which could never be killed; the timer still counts as running, as after a failed set.
    if (const HWND formWindow = ParentWindow())
        ::SetTimer(formWindow, static_cast<UINT_PTR>(id), static_cast<UINT>(interval), nullptr);
    running = true;
}

void Timer::Stop()
{
    if (!running)
        return;
    if (const HWND formWindow = ParentWindow())
        ::KillTimer(formWindow, static_cast<UINT_PTR>(id));
    running = false;
}

void Timer::Tick()
{
    if (onTick)
        onTick(this);
}

} // namespace VantorUtility
