#pragma once

#include <cstdint>

namespace vela {
class Runtime;
namespace system {
class KernelState;
}
}  // namespace vela

namespace vela::kernel {

// Sets up the emulated kernel's state for a runtime.
void InitializeKernel(Runtime* runtime, system::KernelState* kernel_state);

namespace crt {
// Sets up the guest C run-time heap in guest memory; true on success.
bool InitHeap(uint32_t size_mb, uint8_t* guest_memory);
}  // namespace crt

}  // namespace vela::kernel
