#pragma once
// The emulated PowerPC state of one guest thread. Translated functions take
// their arguments from it and leave their results in it; see guest_call.h.

#include <cstdint>

namespace korvend {

union VectorRegister {
  uint8_t u8[16];
  uint32_t u32[4];
  float f32[4];
};
static_assert(sizeof(VectorRegister) == 16);

struct GuestCpuState {
  uint64_t r[32];
  double f[32];
  alignas(16) VectorRegister v[128];
  uint32_t cr;  // eight 4-bit fields, cr0 in the top nibble
  uint32_t xer;
  uint64_t lr;
  uint64_t ctr;
  uint32_t fpscr;
  uint64_t msr;
  uint32_t reserve_address;  // lwarx/ldarx reservation
  uint64_t reserve_value;
};

}  // namespace korvend
