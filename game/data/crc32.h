#pragma once
// CRC-32 of guest bytes: reflected polynomial 0xEDB88320, start value
// 0xFFFFFFFF, final complement; the checksum of the save image's blocks.

#include <cstdint>
#include <span>

namespace korvend::data {

// Over `length` bytes of guest memory from `data`.
uint32_t Crc32(uint32_t data, uint32_t length);
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace korvend::data
