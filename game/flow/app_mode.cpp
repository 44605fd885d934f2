/*
 * Pins the application-mode record at its guest address and serves its mode word and mode byte as
 * plain reads; the release call only logs.
 */
#include "game/flow/app_mode.h"

#include "platform/runtime/logging.h"

namespace korvend::flow {

GuestGlobal<AppModeRecord> gAppModeRecord{"AppModeRecord", PinnedAt{0x84781DF4}};

int32_t GetAppMode() { return gAppModeRecord->current_mode; }

uint32_t GetAppModeByte() { return gAppModeRecord->mode_byte; }

void ReleaseModuleLoadRequest() {
  VELA_LOG("flow", spdlog::level::debug,
           "ReleaseModuleLoadRequest: the application-mode module holds no load request yet");
}

}  // namespace korvend::flow
