// The message loop's key preview: which key messages a form is offered before they are
// dispatched, to which form, and what becomes of a key the form takes or leaves.
#include "MessagePump.h"
#include "TestElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VantorUtility;
using VantorTest::NativeControl;
using VantorTest::PumpMessages;
using VantorTest::PumpUntil;
using VantorTest::RecordingForm;

namespace {

struct PreviewCall {
    Form* form;
    int key;
};

std::vector<PreviewCall> previewCalls;
bool takeKeys = true;

bool RecordPreview(Form* form, int key)
{
    previewCalls.push_back({form, key});
    return takeKeys;
}

// The flags word of a key message's lParam: one press, scan code 2.
LPARAM KeyFlags(WORD flags)
{
    return MAKELPARAM(1, 2 | flags);
}

MSG Message(HWND window, UINT message, WPARAM key, LPARAM flags)
{
    MSG result{};
    result.hwnd = window;
    result.message = message;
    result.wParam = key;
    result.lParam = flags;
    return result;
}

// A previewing form, made the active window, with a control on it.
struct PreviewingForm {
    RecordingForm form;
    NativeControl edit{&form, L"edit", WS_TABSTOP};

    PreviewingForm()
    {
        previewCalls.clear();
        takeKeys = true;
        form.onKeyPreview = RecordPreview;
        form.Create();
        edit.Create();
        ::SetForegroundWindow(form.windowHandle);
        PumpUntil([this] { return ::GetActiveWindow() == form.windowHandle; });
    }
};

} // namespace

TEST(KeyPreview, OffersPlainKeyPressesOfTheActiveFormOnly)
{
    PreviewingForm live;
    ASSERT_EQ(::GetActiveWindow(), live.form.windowHandle);
    const HWND form = live.form.windowHandle;
    const HWND edit = live.edit.windowHandle;
    struct Row {
        const char* name;
        MSG message;
        bool offered;
    };
    const Row rows[] = {
        {"key down to the form", Message(form, WM_KEYDOWN, '1', KeyFlags(0)), true},
        {"key down to a control of the form", Message(edit, WM_KEYDOWN, VK_RETURN, KeyFlags(0)), true},
        {"system key down with no focus, no Alt", Message(form, WM_SYSKEYDOWN, 'C', KeyFlags(0)), true},
        {"system key down with Alt: a menu's", Message(form, WM_SYSKEYDOWN, 'F', KeyFlags(KF_ALTDOWN)), false},
        {"repeat of a held key", Message(form, WM_KEYDOWN, '1', KeyFlags(KF_REPEAT)), false},
        {"key up", Message(form, WM_KEYUP, '1', KeyFlags(KF_UP | KF_REPEAT)), false},
        {"character", Message(form, WM_CHAR, '1', KeyFlags(0)), false},
        {"a message of no window", Message(nullptr, WM_KEYDOWN, '1', KeyFlags(0)), false},
        {"a window of no form", Message(::GetDesktopWindow(), WM_KEYDOWN, '1', KeyFlags(0)), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        previewCalls.clear();
        EXPECT_EQ(PreviewKey(row.message), row.offered);
        ASSERT_EQ(previewCalls.size(), row.offered ? 1u : 0u);
        if (row.offered) {
            EXPECT_EQ(previewCalls[0].form, &live.form);
            EXPECT_EQ(previewCalls[0].key, static_cast<int>(row.message.wParam));
        }
    }

    // A key the form leaves goes on: offered, but not taken.
    takeKeys = false;
    previewCalls.clear();
    EXPECT_FALSE(PreviewKey(Message(form, WM_KEYDOWN, '7', KeyFlags(0))));
    EXPECT_EQ(previewCalls.size(), 1u);
}

TEST(KeyPreview, NothingWithCtrlHeldOrWhileTheFormIsDisabledOrInactive)
{
    PreviewingForm live;
    ASSERT_EQ(::GetActiveWindow(), live.form.windowHandle);
    const MSG press = Message(live.form.windowHandle, WM_KEYDOWN, '1', KeyFlags(0));

    BYTE keys[256] = {};
    ASSERT_TRUE(::GetKeyboardState(keys));
    BYTE withCtrl[256];
    std::copy(std::begin(keys), std::end(keys), std::begin(withCtrl));
    withCtrl[VK_CONTROL] = 0x80;
    ::SetKeyboardState(withCtrl);
    EXPECT_FALSE(PreviewKey(press)) << "Ctrl held";
    ::SetKeyboardState(keys);
    EXPECT_TRUE(PreviewKey(press)) << "Ctrl released";

    live.form.SetEnabled(false); // as while a box of its own is up
    EXPECT_FALSE(PreviewKey(press)) << "disabled";
    live.form.SetEnabled(true);
    EXPECT_TRUE(PreviewKey(press)) << "enabled again";

    RecordingForm other;
    other.Create();
    ::SetForegroundWindow(other.windowHandle);
    ASSERT_TRUE(PumpUntil([&other] { return ::GetActiveWindow() == other.windowHandle; }));
    previewCalls.clear();
    EXPECT_FALSE(PreviewKey(press)) << "another form is the active window";
    EXPECT_FALSE(PreviewKey(Message(other.windowHandle, WM_KEYDOWN, '1', KeyFlags(0)))) << "a form with no preview";
    EXPECT_TRUE(previewCalls.empty());
}

TEST(KeyPreview, TheMessageLoopDispatchesNoKeyTheFormTook)
{
    PumpMessages(); // drop any quit message left by earlier main windows
    PreviewingForm live;
    static std::vector<int> keysDown;
    keysDown.clear();
    live.edit.onKeyDown = [](GUIElement*, int key) {
        keysDown.push_back(key);
        return 0;
    };
    live.edit.Focus();
    // The form takes '1' and leaves '2'; the loop runs until the quit posted after them.
    live.form.onKeyPreview = [](Form* form, int key) {
        previewCalls.push_back({form, key});
        return key == '1';
    };
    ::PostMessageW(live.edit.windowHandle, WM_KEYDOWN, '1', KeyFlags(0));
    ::PostMessageW(live.edit.windowHandle, WM_KEYDOWN, '2', KeyFlags(0));
    ::PostQuitMessage(0);
    RunMessageLoop(&live.form);
    ASSERT_EQ(previewCalls.size(), 2u);
    EXPECT_EQ(keysDown, std::vector<int>{'2'});
}
