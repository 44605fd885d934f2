#pragma once

#include <cstdint>

namespace vela {
class Runtime;
namespace system {
class KernelState;
}
}  // namespace vela

namespace vela::kernel {

// Sets up the emulated kernel's state for a runtime and starts its vertical-blank source.
void InitializeKernel(Runtime* runtime, system::KernelState* kernel_state);

namespace crt {
// Sets up the guest C run-time heap in guest memory; true on success.
bool InitHeap(uint32_t size_mb, uint8_t* guest_memory);
// Guest address of the heap's memory, 0 before InitHeap succeeded.
uint32_t HeapBase();
}  // namespace crt

}  // namespace vela::kernel
