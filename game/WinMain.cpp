// The program's entry point: the game window, its message loop, and nothing else.
#include "FormMain.h"

#include <memory>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    auto form = std::make_unique<MyGame::FormMain>(instance, std::string("Vantor Poker ") + MyGame::MakerNotice);
    VantorUtility::RunMessageLoop(form.get());
    form.reset();
    return 0;
}
