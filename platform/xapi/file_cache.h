#pragma once
// The file-system cache calls. The host's page cache does the caching, so the
// stand-in only keeps what the title asked for.

#include <array>
#include <cstdint>

namespace korvend::xapi {

constexpr uint32_t kFileCacheParamsSize = 36;

// BOOL; always succeeds.
uint32_t XSetFileCacheSize(uint32_t bytes);
// An HRESULT: 0, keeping a copy of the 36-byte parameter record at
// `parameters`; E_INVALIDARG (0x80070057) for a null or unreadable record.
uint32_t XFileCacheInit(uint32_t parameters);
void XFileCacheShutdown();
// Writes the cache device's data through; the host's files are written
// through by FlushFileBuffers already, so this only answers TRUE.
uint32_t FlushCacheDevice();

struct FileCacheState {
  uint32_t size = 0;
  bool running = false;
  std::array<uint8_t, kFileCacheParamsSize> parameters{};
};
FileCacheState GetFileCacheState();

}  // namespace korvend::xapi
