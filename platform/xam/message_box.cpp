/*
 * Runs a title's message box request from its checks to its completion, with at most one box open
 * at a time. A request either completes at once with its focus button, or is kept as the open box
 * until AnswerMessageBox or DismissMessageBox closes it. Both ways end in Complete, which fills
 * the guest records, signals the event and posts the hidden notification. One lock guards the open
 * box, the host and the hold, and the host itself is called outside it.
 */
#include "platform/xam/message_box.h"

#include "platform/runtime/logging.h"
#include "platform/xam/notify.h"
#include "platform/xapi/event.h"
#include "platform/xapi/last_error.h"

#include <fmt/ranges.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvend::xam {
namespace {

// Longest text taken from a label or message, in UTF-16 units.
constexpr uint32_t kMaxTextUnits = 1024;

// Guest addresses only, so the title's result and overlapped records must stay in place until the
// box closes.
struct OpenBox {
  uint32_t result;
  uint32_t overlapped;
  uint32_t button_count;
};

struct MessageBoxes {
  std::mutex lock;
  bool held = false;
  MessageBoxHost host;
  std::optional<OpenBox> open;
};

MessageBoxes& Boxes() {
  static MessageBoxes boxes;
  return boxes;
}

// Example: U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | code_point >> 6);
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | code_point >> 12);
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code_point >> 18);
    out += static_cast<char>(0x80 | (code_point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// The UTF-16 guest string as UTF-8, for the log; an unpaired surrogate
// becomes U+FFFD.
std::string ReadWideText(uint32_t address) {
  std::string text;
  const be_u16* units = GuestRecord<be_u16>(address);
  for (uint32_t i = 0; i < kMaxTextUnits && units[i] != 0; ++i) {
    uint32_t unit = units[i];
    bool high = unit >= 0xD800 && unit < 0xDC00;
    // The bound keeps the look-ahead inside the limit, so a pair cut by it counts as unpaired.
    if (high && i + 1 < kMaxTextUnits && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
  }
  return text;
}

bool LabelsPresent(uint32_t buttons, uint32_t button_count) {
  if (buttons == 0) return false;
  for (uint32_t i = 0; i < button_count; ++i) {
    if (GuestRecord<be_u32>(buttons)[i] == 0u) return false;
  }
  return true;
}

MessageBoxView ViewOf(uint32_t user_index, uint32_t title, uint32_t text, uint32_t button_count, uint32_t buttons,
                      uint32_t focus_button) {
  MessageBoxView view{user_index, title ? ReadWideText(title) : std::string(), ReadWideText(text), {}, focus_button};
  for (uint32_t i = 0; i < button_count; ++i) view.buttons.push_back(ReadWideText(GuestRecord<be_u32>(buttons)[i]));
  return view;
}

void LogBox(const MessageBoxView& view) {
  VELA_LOG("xam", spdlog::level::info, "Message box for user {}: \"{}\" \"{}\" [{}]", view.user_index, view.title,
           view.text, fmt::join(view.buttons, "|"));
}

// Callers hold the box lock, so a title woken by the event cannot open its next box before this
// one is cleared. The button is written before the status, and the event comes after both, so
// whoever waits on it finds the records filled. On a status other than success the result record
// stays untouched.
void Complete(const OpenBox& box, uint32_t button, uint32_t status = xapi::kErrorSuccess) {
  if (status == xapi::kErrorSuccess) GuestRecord<XMessageBoxResult>(box.result)->button_pressed = button;
  XOverlapped& overlapped = *GuestRecord<XOverlapped>(box.overlapped);
  overlapped.internal_high = 0;
  overlapped.extended_error = status;
  overlapped.internal_low = status;
  if (overlapped.event != 0u) xapi::SetEvent(overlapped.event);
  PostNotification(kNotifySystemUi, 0);
}

}  // namespace

uint32_t XShowMessageBoxUI(uint32_t user_index, uint32_t title, uint32_t text, uint32_t button_count, uint32_t buttons,
                           uint32_t focus_button, uint32_t /*flags*/, GuestPtr<XMessageBoxResult> result,
                           GuestPtr<XOverlapped> overlapped) {
  // The count is checked before LabelsPresent runs, so no more than three label addresses are
  // read.
  if ((user_index > 3 && user_index != kAnyUserIndex) || text == 0 || !result || !overlapped || button_count == 0 ||
      button_count > kMessageBoxMaxButtons || focus_button >= button_count || !LabelsPresent(buttons, button_count)) {
    return xapi::kErrorInvalidParameter;
  }
  MessageBoxes& boxes = Boxes();
  MessageBoxHost host;
  MessageBoxView view = ViewOf(user_index, title, text, button_count, buttons, focus_button);
  {
    std::lock_guard guard(boxes.lock);
    // A refused request leaves its overlapped record as it was and posts nothing.
    if (boxes.open) return kErrorBusy;
    LogBox(view);
    OpenBox box{result.address(), overlapped.address(), button_count};
    // Pending must be written before the box can complete; written later, it would overwrite the
    // final status.
    overlapped->internal_low = xapi::kErrorIoPending;
    PostNotification(kNotifySystemUi, 1);
    if (boxes.held || boxes.host) {
      boxes.open = box;
      // Copied under the lock, so that SetMessageBoxHost can replace the host while this call
      // still uses it. A held box never reaches the host.
      if (!boxes.held) host = boxes.host;
    } else {
      Complete(box, focus_button);
    }
  }
  // Outside the lock: the host may answer at once.
  if (host) host(view);
  return xapi::kErrorIoPending;
}

// Affects later requests only: a box already open stays open until it is answered or dismissed.
void SetMessageBoxHost(MessageBoxHost host) {
  MessageBoxes& boxes = Boxes();
  std::lock_guard guard(boxes.lock);
  boxes.host = std::move(host);
}

bool DismissMessageBox() {
  MessageBoxes& boxes = Boxes();
  std::lock_guard guard(boxes.lock);
  if (!boxes.open) return false;
  // The 0 is a placeholder; with this status Complete writes no button.
  Complete(*boxes.open, 0, kErrorCancelled);
  boxes.open.reset();
  return true;
}

bool IsMessageBoxOpen() {
  MessageBoxes& boxes = Boxes();
  std::lock_guard guard(boxes.lock);
  return boxes.open.has_value();
}

void HoldMessageBoxes(bool hold) {
  MessageBoxes& boxes = Boxes();
  std::lock_guard guard(boxes.lock);
  boxes.held = hold;
}

bool AnswerMessageBox(uint32_t button) {
  MessageBoxes& boxes = Boxes();
  std::lock_guard guard(boxes.lock);
  // With two buttons, 0 and 1 are accepted; 2 returns false and leaves the box open.
  if (!boxes.open || button >= boxes.open->button_count) return false;
  Complete(*boxes.open, button);
  boxes.open.reset();
  return true;
}

}  // namespace korvend::xam
