// The bare baseline: the game's window with nothing on it. A black 640 x 400 client area,
// the two-entry menu bar and the 30 ms timer; no children, no resources.
#include "BaselineWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int)
{
    const double entered = VantorBench::NowMilliseconds();
    VantorBench::BaselineTable nothing;
    return VantorBench::RunBaseline(instance, arguments, nothing, entered);
}
