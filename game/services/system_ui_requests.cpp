#include "game/services/system_ui_requests.h"

#include "game/services/wide_text.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/last_error.h"

#include <string_view>

namespace korvend::services {

GuestGlobal<SystemUiRequest> gSystemUiRequest{"SystemUiRequest"};

namespace {

std::string_view GameText(uint32_t address) { return address != 0 ? ReadGuestString(address) : std::string_view(); }

uint32_t FieldAddress(const void* field) { return vela::GuestMemory::GuestAddress(field); }

}  // namespace

bool RequestUserMessageBox(uint32_t user, uint32_t title, uint32_t text, uint32_t buttons, uint32_t count,
                           uint32_t focus) {
  SystemUiRequest& request = *gSystemUiRequest;
  if (!IsSystemUiServiceIdle() || count > xam::kMessageBoxMaxButtons || (count > 0 && buttons == 0)) return false;

  WriteWideText(request.title, kMessageBoxTitleUnits, GameText(title));
  WriteWideText(request.text, kMessageBoxTextUnits, GameText(text));
  for (uint32_t i = 0; i < count; ++i) {
    WriteWideText(request.buttons[i], kMessageBoxLabelUnits, GameText(GuestRecord<be_u32>(buttons)[i]));
    request.labels[i] = FieldAddress(request.buttons[i]);
  }
  request.overlapped = xam::XOverlapped{};
  uint32_t status = xam::XShowMessageBoxUI(user, title != 0 ? FieldAddress(request.title) : 0u,
                                           FieldAddress(request.text), count, FieldAddress(request.labels), focus, 0,
                                           GuestPtrTo(&request.result), GuestPtrTo(&request.overlapped));
  if (status != xapi::kErrorIoPending) {
    VELA_LOG("services", spdlog::level::warn, "message box for user {} not shown: error {}", user, status);
    return false;
  }
  request.open = 1;
  return true;
}

bool IsSystemUiServiceIdle() {
  SystemUiRequest& request = *gSystemUiRequest;
  if (request.open == 0u) return true;
  if (!xam::XHasOverlappedIoCompleted(request.overlapped)) return false;
  request.open = 0;
  return true;
}

}  // namespace korvend::services
