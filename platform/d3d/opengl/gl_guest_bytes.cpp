/*
 * Gives checked access to guest memory, copies it with its bytes reversed per word, and hashes
 * blocks of it. The functions keep no state.
 */
#include "platform/d3d/opengl/gl_guest_bytes.h"

#include "platform/runtime/guest_memory.h"

#include <cstring>

namespace korvend::d3d::opengl {

const uint8_t* GuestBytes(uint32_t address, uint64_t size) {
  if (!vela::GuestMemory::IsCommitted(address, size)) return nullptr;
  return vela::GuestMemory::HostAddress(address);
}

void CopySwap16(uint8_t* out, const uint8_t* in, uint64_t size) {
  // Sizes need not be whole words: 7 bytes make three swapped pairs and one byte copied as it is.
  uint64_t words = size / 2;
  for (uint64_t i = 0; i < words; ++i) {
    uint16_t v;
    // memcpy lets both pointers be unaligned.
    std::memcpy(&v, in + i * 2, 2);
    v = __builtin_bswap16(v);
    std::memcpy(out + i * 2, &v, 2);
  }
  std::memcpy(out + words * 2, in + words * 2, size - words * 2);
}

void CopySwap32(uint8_t* out, const uint8_t* in, uint64_t size) {
  uint64_t words = size / 4;
  for (uint64_t i = 0; i < words; ++i) {
    uint32_t v;
    std::memcpy(&v, in + i * 4, 4);
    v = __builtin_bswap32(v);
    std::memcpy(out + i * 4, &v, 4);
  }
  std::memcpy(out + words * 4, in + words * 4, size - words * 4);
}

uint64_t HashBytes(std::span<const uint8_t> bytes) {
  // Word-wise multiply-mix in four independent lanes, so the multiplies of
  // neighbouring words overlap: fast on large texel blocks, good enough to see
  // a changed texel. Lanes are folded together at the end.
  constexpr uint64_t kMix = 0xFF51AFD7ED558CCDull;
  constexpr size_t kLanes = 4;
  uint64_t lanes[kLanes];
  // Each lane starts from its own seed, and the size is mixed in so that blocks of different
  // length start differently.
  for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = (0x9E3779B97F4A7C15ull + lane) ^ bytes.size();
  // For 100 bytes this gives 3 blocks of 32, leaving 4 bytes for the loop at the end.
  size_t blocks = bytes.size() / (8 * kLanes);
  for (size_t i = 0; i < blocks; ++i) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
      uint64_t v;
      std::memcpy(&v, bytes.data() + (i * kLanes + lane) * 8, 8);
      lanes[lane] = (lanes[lane] ^ v) * kMix;
      // A multiply carries changes only towards higher bits; the shift brings them back down.
      lanes[lane] ^= lanes[lane] >> 32;
    }
  }
  uint64_t hash = lanes[0];
  for (size_t lane = 1; lane < kLanes; ++lane) {
    hash = (hash ^ lanes[lane]) * kMix;
    hash ^= hash >> 32;
  }
  for (size_t i = blocks * 8 * kLanes; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
  return hash;
}

}  // namespace korvend::d3d::opengl
