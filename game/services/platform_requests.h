#pragma once
// Platform requests for a user (the platform's own dialogs), as far as the
// front end needs them: a request is recorded for the active user when
// that user is signed in, and it ends at once.

#include <cstdint>

namespace korvend::services {

void CreatePlatformRequestForActiveUser();
// 1 when no request is registered.
uint32_t IsPlatformRequestIdle();
// Requests made since the last reset, for tests.
uint32_t PlatformRequestCount();
void ResetPlatformRequests();

}  // namespace korvend::services
