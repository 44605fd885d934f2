#pragma once
// The title image container as this runtime reads it and the tools write it.
// Every field is big-endian. The header is 24 bytes, followed by a table of
// (key, value) pairs; values are either the datum itself or a file offset.

#include <array>
#include <cstdint>

namespace vela::xex {

constexpr std::array<uint8_t, 4> kMagic{'X', 'E', 'X', '2'};

constexpr uint32_t kMagicOffset = 0;
constexpr uint32_t kModuleFlagsOffset = 4;
constexpr uint32_t kPeDataOffsetOffset = 8;
constexpr uint32_t kSecurityInfoOffsetOffset = 16;
constexpr uint32_t kOptionalHeaderCountOffset = 20;
constexpr uint32_t kHeaderSize = 24;

// Optional headers start right after the header, 8 bytes each.
constexpr uint32_t kOptionalHeaderTableOffset = kHeaderSize;
constexpr uint32_t kOptionalHeaderSize = 8;

// Value: the guest address of the entry point.
constexpr uint32_t kKeyEntryPoint = 0x00010100;
// Value: file offset of the execution-info block.
constexpr uint32_t kKeyExecutionInfo = 0x00040006;
// Value: the main thread's stack size in bytes.
constexpr uint32_t kKeyDefaultStackSize = 0x00020200;

constexpr uint32_t kExecutionInfoSize = 24;
constexpr uint32_t kExecutionInfoTitleIdOffset = 12;

}  // namespace vela::xex
