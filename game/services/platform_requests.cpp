#include "game/services/platform_requests.h"

#include "game/services/profile_service.h"
#include "platform/runtime/logging.h"

namespace korvend::services {
namespace {

uint32_t gRequestCount = 0;

}  // namespace

void CreatePlatformRequestForActiveUser() {
  if (IsActiveUserSignedIn() == 0u) return;
  ++gRequestCount;
  VELA_LOG("services", spdlog::level::info, "platform request for the active user: no platform dialog, ended");
}

uint32_t IsPlatformRequestIdle() { return 1; }

uint32_t PlatformRequestCount() { return gRequestCount; }

void ResetPlatformRequests() { gRequestCount = 0; }

}  // namespace korvend::services
