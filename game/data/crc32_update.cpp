/*
 * Computes CRC-32 with zlib's calling convention, using carry-less multiplication where the
 * processor has it. UpdateCrc32 sends short inputs and older processors to zlib; otherwise FoldCrc
 * takes the whole 16-byte blocks and zlib finishes the tail.
 */
#include "game/data/crc32_update.h"

#include <immintrin.h>
#include <zlib.h>

namespace korvend::data {
namespace {

constexpr size_t kFoldBlock = 64;

// Lets single functions use these instructions without building the whole file for them, so
// FoldCrc may run only after HasCarrylessMultiply has said yes.
#define KORVEND_CLMUL __attribute__((target("pclmul,sse4.1")))

KORVEND_CLMUL inline __m128i Load(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// x times the two halves of k, plus the next 16 bytes.
KORVEND_CLMUL inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  // Selector 0x00 multiplies the two low halves, 0x11 the two high ones; XOR is addition in this
  // arithmetic.
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11)), next);
}

// Folding constants of the reflected polynomial: x^(4*128+32) and
// x^(4*128-32) mod P, x^(128+32) and x^(128-32) mod P, x^64 mod P, then P'
// and the Barrett constant mu.
KORVEND_CLMUL uint32_t FoldCrc(uint32_t state, const uint8_t* bytes, size_t size) {
  const __m128i fold4 = _mm_set_epi64x(0x00000001c6e41596, 0x0000000154442bd4);
  const __m128i fold1 = _mm_set_epi64x(0x00000000ccaa009e, 0x00000001751997d0);
  const __m128i fold64 = _mm_set_epi64x(0, 0x0000000163cd6124);
  const __m128i barrett = _mm_set_epi64x(0x00000001f7011641, 0x00000001db710641);
  const __m128i mask32 = _mm_set_epi32(0, 0, 0, -1);

  // XORing the register into the first four bytes has the same effect as starting the CRC from it.
  // The four loads need at least 64 bytes, and `size` must be a multiple of 16 or the rest is
  // dropped.
  __m128i x1 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(state)));
  __m128i x2 = Load(bytes + 16);
  __m128i x3 = Load(bytes + 32);
  __m128i x4 = Load(bytes + 48);
  bytes += kFoldBlock;
  size -= kFoldBlock;
  // The four lanes do not depend on each other, so their multiplications can overlap; each moves
  // 64 bytes ahead per round.
  for (; size >= kFoldBlock; bytes += kFoldBlock, size -= kFoldBlock) {
    x1 = Fold(x1, fold4, Load(bytes));
    x2 = Fold(x2, fold4, Load(bytes + 16));
    x3 = Fold(x3, fold4, Load(bytes + 32));
    x4 = Fold(x4, fold4, Load(bytes + 48));
  }
  // Joins the lanes in the order of their bytes, x1 being the earliest; each step moves the sum 16
  // bytes on.
  x1 = Fold(x1, fold1, x2);
  x1 = Fold(x1, fold1, x3);
  x1 = Fold(x1, fold1, x4);
  for (; size >= 16; bytes += 16, size -= 16) x1 = Fold(x1, fold1, Load(bytes));

  // 128 to 64 bits, then 64 to 32, then the Barrett reduction.
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(fold1, x1, 0x01), _mm_srli_si128(x1, 8));
  __m128i high = _mm_srli_si128(x1, 4);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask32), fold64, 0x00), high);
  __m128i reduced = _mm_clmulepi64_si128(_mm_and_si128(x1, mask32), barrett, 0x10);
  reduced = _mm_clmulepi64_si128(_mm_and_si128(reduced, mask32), barrett, 0x00);
  // The reduction leaves the 32-bit remainder in the second word, not the lowest.
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(reduced, x1), 1));
}

#undef KORVEND_CLMUL

bool HasCarrylessMultiply() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

}  // namespace

uint32_t UpdateCrc32(uint32_t crc, const uint8_t* bytes, size_t size) {
  if (size < kFoldBlock || !HasCarrylessMultiply()) return static_cast<uint32_t>(crc32_z(crc, bytes, size));
  size_t folded = size & ~size_t{15};
  // zlib passes the CRC complemented while FoldCrc works on the bare register, hence the
  // complement on both sides. For 100 bytes, 96 are folded (64 at once, then two steps of 16) and
  // zlib takes the last 4.
  crc = ~FoldCrc(~crc, bytes, folded);
  return static_cast<uint32_t>(crc32_z(crc, bytes + folded, size - folded));
}

}  // namespace korvend::data
