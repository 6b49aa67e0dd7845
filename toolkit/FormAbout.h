// The ready-made about box, and the two toolkit functions it uses: ShellOpen and ReplaceAll.
#pragma once

#include "Button.h"
#include "Controls.h"
#include "Form.h"
#include "Panels.h"

#include <memory>
#include <string>

namespace VantorUtility {

// A small fixed-size box with a logo, a title line, a copyright line, a web link, an e-mail
// link derived from it, a read-only notice and an "OK" button. The form that opens it is
// disabled while the box is open and enabled again however the box closes. The opener sets
// the texts and the logo before the box's window is made.
class FormAbout : public Form {
public:
    // The form that opened the box; not owned.
    Form* ownerForm;
    std::string titleText;
    std::string copyrightText;
    std::string noticeText;
    std::string homeUrl;
    std::int32_t logoResource = 0;
    std::int32_t logoWidth = 0;
    std::int32_t logoHeight = 0;
    // The box's own font (Arial 14, the copyright line's), handed to the form as its `font`.
    std::unique_ptr<FontSpec> boxFont;
    std::unique_ptr<FontSpec> titleFont;
    std::unique_ptr<FontSpec> linkFont;
    std::unique_ptr<PanelChildren> logoPanel;
    std::unique_ptr<Image> logoPicture;
    std::unique_ptr<Label> titleLabel;
    std::unique_ptr<Label> copyrightLabel;
    std::unique_ptr<CellControl> urlLink;
    std::unique_ptr<CellControl> mailLink;
    std::unique_ptr<TextBox> noticeBox;
    std::unique_ptr<Button> okButton;

    explicit FormAbout(Form* owner);
    ~FormAbout() override;

    // Makes the client area 600 x 300 whenever the box is shown, the first time included: that
    // one comes while the window is still being made.
    void HandleShow() override;

    // Builds the contents; runs while the box's window is being made.
    void OnCreate() override;
    // Releases the owner; the box always closes.
    bool OnCloseQuery() override;
    void OnResize() override;
    // Enter or Escape closes the box (and is swallowed); other characters pass.
    virtual bool OnChar(int character);
    virtual void OnKeyDown(int key);
    virtual void OnKeyUp(int key);
    // "OK" closes the box.
    virtual void OnButtonClick(GUIElement* button);
    // Opens the web page or writes the e-mail of the clicked link.
    virtual void OnLinkClick(GUIElement* cell, int x, int y);
};

// Callbacks of the box and its elements, each forwarding to the box's operation.
bool AboutRouteChar(GUIElement* element, int character);
int AboutRouteLink(GUIElement* element, HWND window, int x, int y);
void AboutRouteOk(GUIElement* element);
int AboutRouteKeyDown(GUIElement* element, int key);
int AboutRouteKeyUp(GUIElement* element, int key);

// Hands a text (a web address, a "mailto:" address) to the shell's "open" verb; a failure
// shows nothing.
void ShellOpen(const std::string& target);

// The text with every occurrence of `find` replaced. After each replacement the search starts
// again from the beginning of the result, until `find` no longer occurs. Where that would not
// end (an empty `find`, a replacement that brings `find` back), the text comes back unchanged
// for an empty `find`, and otherwise each occurrence in the original text is replaced once,
// left to right.
std::string ReplaceAll(const std::string& text, const std::string& find, const std::string& replacement);

} // namespace VantorUtility
