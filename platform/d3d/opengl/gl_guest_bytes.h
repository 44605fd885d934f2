#pragma once
// Reading guest data for upload: byte-order conversion into host buffers and
// the content hash that notices CPU writes nobody announced.

#include <cstdint>
#include <span>

namespace korvend::d3d::opengl {

// Host pointer to guest bytes [address, address + size), or null when any of
// them is not committed.
const uint8_t* GuestBytes(uint32_t address, uint64_t size);

// Copies `size` bytes reversing each 2- or 4-byte word; a trailing partial
// word is copied as it is.
void CopySwap16(uint8_t* out, const uint8_t* in, uint64_t size);
void CopySwap32(uint8_t* out, const uint8_t* in, uint64_t size);

// A 64-bit hash of the bytes, for change detection only.
uint64_t HashBytes(std::span<const uint8_t> bytes);

}  // namespace korvend::d3d::opengl
