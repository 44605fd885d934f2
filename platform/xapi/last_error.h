/*
 * Names the error codes that calls leave behind and declares the access to the calling thread's
 * current one.
 */
#pragma once
// The per-thread error code behind every BOOL-returning console call.

#include <cstdint>

namespace korvend::xapi {

constexpr uint32_t kErrorSuccess = 0;
constexpr uint32_t kErrorInvalidHandle = 6;
constexpr uint32_t kErrorNotEnoughMemory = 8;
constexpr uint32_t kErrorInvalidParameter = 87;
constexpr uint32_t kErrorNoMoreItems = 259;
constexpr uint32_t kErrorNotOwner = 288;
constexpr uint32_t kErrorTooManyPosts = 298;
constexpr uint32_t kErrorInvalidAddress = 487;
// Also set when an overlapped write has been queued successfully.
constexpr uint32_t kErrorIoPending = 997;
constexpr uint32_t kErrorDeviceNotConnected = 1167;
constexpr uint32_t kErrorNoSuchUser = 1317;

// Reading does not clear the code; it stays until the thread's next SetLastError.
uint32_t GetLastError();
void SetLastError(uint32_t error);

}  // namespace korvend::xapi
