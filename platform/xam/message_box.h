#pragma once
// The system message box: a title asks the console to show a message with up
// to three buttons for a user. The call returns kErrorIoPending at once; the
// overlapped record completes, and the result holds the pressed button, when
// the box closes. Like the sign-in interface, the box posts "system interface
// shown" when it opens and "hidden" when it closes.
//
// This stand-in has no interface to show the box on: it logs the message and
// answers with the focus button at once. Tests hold boxes open and answer
// them with AnswerMessageBox.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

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

// While held, a box stays open until AnswerMessageBox; releasing the hold
// leaves an open box open.
void HoldMessageBoxes(bool hold);

// Closes the open box as if `button` was pressed; false when no box is open
// or the box has no such button.
bool AnswerMessageBox(uint32_t button);

}  // namespace korvend::xam
