#pragma once
// The host entry enters a COM apartment on Windows. Nothing on this host
// needs one, so entering always succeeds and leaving does nothing; the calls
// stay so the entry keeps the same shape on both hosts.

#include <cstdint>

namespace vela::windows {

constexpr int32_t kComApartmentThreaded = 0x2;

// Returns an HRESULT: 0 (S_OK) here.
int32_t CoInitializeEx(void* reserved, int32_t apartment);
void CoUninitialize();

}  // namespace vela::windows
