#include "platform/runtime/system/initialize_kernel.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/system/kernel_state.h"
#include "platform/runtime/logging.h"

namespace vela::kernel {
namespace {

constexpr uint32_t kCrtHeapBase = 0x40000000;
constexpr uint32_t kMaxCrtHeapSizeMb = 512;

}  // namespace

void InitializeKernel(Runtime* /*runtime*/, system::KernelState* kernel_state) {
  // The title image supplies the title id when it loads.
  kernel_state->set_title_id(0);
}

namespace crt {

bool InitHeap(uint32_t size_mb, uint8_t* guest_memory) {
  if (size_mb == 0 || size_mb > kMaxCrtHeapSizeMb) {
    VELA_LOG("core", spdlog::level::err, "velacrt heap size {} MiB is outside 1..{} MiB", size_mb, kMaxCrtHeapSizeMb);
    return false;
  }
  if (!guest_memory || guest_memory != GuestMemory::Base()) {
    VELA_LOG("core", spdlog::level::err, "velacrt heap needs the reserved guest memory");
    return false;
  }
  GuestMemory::Commit(kCrtHeapBase, uint64_t{size_mb} << 20, "velacrt heap");
  return true;
}

}  // namespace crt
}  // namespace vela::kernel
