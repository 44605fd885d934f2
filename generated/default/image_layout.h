#pragma once
// Where the title image and the indirect-call table lie in guest memory.

#include <cstdint>

namespace korvend {

constexpr uint32_t kImageBase = 0x82000000;
constexpr uint32_t kImageSize = 0x02B90000;
constexpr uint32_t kCodeBase = 0x82130000;
constexpr uint32_t kCodeSize = 0x003D238C;

// The title's entry point: the C run-time start-up, which calls the title's main.
constexpr uint32_t kTitleEntryPoint = 0x82502000;

// Host function pointers, 8 bytes for every 4-byte code slot, right after the image.
constexpr uint32_t kIndirectTableBase = 0x84B90000;
constexpr uint64_t kIndirectTableSize = uint64_t{kCodeSize} * 2;

// Guest globals that no one pins are placed here, clear of the image.
constexpr uint32_t kPlacedGlobalsBase = 0x85400000;
constexpr uint32_t kPlacedGlobalsSize = 0x01000000;

static_assert(kIndirectTableBase == kImageBase + kImageSize);
static_assert(kIndirectTableBase + kIndirectTableSize <= kPlacedGlobalsBase);

}  // namespace korvend
