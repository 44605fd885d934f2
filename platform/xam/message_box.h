#pragma once
// The system message box: a title asks the console to show a message with up
// to three buttons for a user. The call returns kErrorIoPending at once; the
// overlapped record completes, and the result holds the pressed button, when
// the box closes. Like the sign-in interface, the box posts "system interface
// shown" when it opens and "hidden" when it closes.
//
// With a window, the host the app installs shows the box as a dialog that
// answers through AnswerMessageBox or DismissMessageBox; the title's pads
// read neutral while it is open. Without one the box is logged and answered
// with the focus button at once. Tests hold boxes open and answer them with
// AnswerMessageBox.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvend::xam {

constexpr uint32_t kMessageBoxMaxButtons = 3;
// The box is shown to whoever is at the console.
constexpr uint32_t kAnyUserIndex = 255;
// Another message box is still open.
constexpr uint32_t kErrorBusy = 170;

struct XMessageBoxResult {
  be_u32 button_pressed;
  uint8_t passcode_tail[4];  // the passcode variant's last two words; not used here
};
KORVEND_RECORD_SIZE(XMessageBoxResult, 8);
KORVEND_FIELD_AT(XMessageBoxResult, button_pressed, 0);

// `title` (0 for none), `text` and the button labels are zero-terminated
// UTF-16 guest strings; `buttons` is the guest address of `button_count`
// label addresses. Returns kErrorIoPending when the box opened;
// kErrorInvalidParameter for a user above 3 (but kAnyUserIndex), a null text, result, overlapped
// or label, no buttons or more than three, or a focus button outside them;
// kErrorBusy while another box is open.
uint32_t XShowMessageBoxUI(uint32_t user_index, uint32_t title, uint32_t text, uint32_t button_count, uint32_t buttons,
                           uint32_t focus_button, uint32_t flags, GuestPtr<XMessageBoxResult> result,
                           GuestPtr<XOverlapped> overlapped);

// The box as its dialog shows it (texts as UTF-8).
struct MessageBoxView {
  uint32_t user_index;
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
  uint32_t focus_button;
};
using MessageBoxHost = std::function<void(const MessageBoxView&)>;
// Null puts the headless answer back.
void SetMessageBoxHost(MessageBoxHost host);

// The box was dismissed without a button: the request ends with
// kErrorCancelled as its status and extended error. False when none is open.
inline constexpr uint32_t kErrorCancelled = 1223;
bool DismissMessageBox();
bool IsMessageBoxOpen();

// While held, a box stays open until AnswerMessageBox; releasing the hold
// leaves an open box open.
void HoldMessageBoxes(bool hold);

// Closes the open box as if `button` was pressed; false when no box is open
// or the box has no such button.
bool AnswerMessageBox(uint32_t button);

}  // namespace korvend::xam
