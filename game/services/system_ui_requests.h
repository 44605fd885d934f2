#pragma once
// The platform's requests for system interfaces, one at a time.
//
// Built only as far as the application core needs: the message box for one
// user. The service object that steps these requests every frame comes with
// the rest of the platform services; until then the service counts as idle
// once the console call behind its request has completed.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/xam/message_box.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

namespace korvend::services {

constexpr uint32_t kMessageBoxTitleUnits = 64;
constexpr uint32_t kMessageBoxTextUnits = 512;
constexpr uint32_t kMessageBoxLabelUnits = 32;

// What the console call reads and writes while the box is open; texts are
// UTF-16, cut to their fields.
struct SystemUiRequest {
  xam::XOverlapped overlapped;
  xam::XMessageBoxResult result;
  be_u32 open;  // 1 from the start of a request until it is seen completed
  be_u32 labels[xam::kMessageBoxMaxButtons];
  be_u16 title[kMessageBoxTitleUnits];
  be_u16 text[kMessageBoxTextUnits];
  be_u16 buttons[xam::kMessageBoxMaxButtons][kMessageBoxLabelUnits];
};

extern GuestGlobal<SystemUiRequest> gSystemUiRequest;

// Opens a message box for `user`. `title` (0 for none), `text` and the
// labels are the game's texts, guest addresses of zero-terminated strings
// (0 reads as empty); `buttons` is the guest address of `count` label
// addresses. True when the box opened: false while another request is open,
// for more than three buttons or no label list, or when the console refuses.
bool RequestUserMessageBox(uint32_t user, uint32_t title, uint32_t text, uint32_t buttons, uint32_t count,
                           uint32_t focus);

// True when no request is open, or the open one has completed (it is then
// closed).
bool IsSystemUiServiceIdle();

}  // namespace korvend::services
