#pragma once
// What the runtime is told about the translated image: where code and image
// lie in guest memory and which host function implements each guest address.

#include <cstdint>

namespace korvend {
struct GuestCpuState;
}

namespace vela {

namespace system {
class KernelState;
}

using PPCFunc = void(korvend::GuestCpuState& state, uint8_t* base);

// One row of the function table: a guest address widened to 64 bits and the
// host function behind it. The table is ascending and ends with a zero row.
struct PPCFuncMapping {
  uint64_t guest_address;
  PPCFunc* host_function;
};
static_assert(sizeof(PPCFuncMapping) == 16);

struct PPCImageInfo {
  uint32_t code_base;
  uint32_t code_size;
  uint32_t image_base;
  uint32_t image_size;
  const PPCFuncMapping* function_table;
  bool run_velacrt_heap;
  uint8_t reserved0[7];
  void (*post_setup_callback)(system::KernelState* kernel_state);
  uint8_t reserved1[7];
  uint8_t runtime_flag;
};
static_assert(sizeof(PPCImageInfo) == 48);
static_assert(__builtin_offsetof(PPCImageInfo, function_table) == 16);
static_assert(__builtin_offsetof(PPCImageInfo, run_velacrt_heap) == 24);
static_assert(__builtin_offsetof(PPCImageInfo, post_setup_callback) == 32);
static_assert(__builtin_offsetof(PPCImageInfo, runtime_flag) == 47);

}  // namespace vela
