#pragma once
// Handles: 32-bit names of kernel objects, shared by every console call that
// hands one out. A handle keeps its object alive until it is closed; an object
// can outlive its handle while someone still uses it.

#include <cstdint>
#include <memory>

namespace korvend::kernel {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Never 0 and never reused while the process runs.
uint32_t CreateHandle(std::shared_ptr<KernelObject> object);

// Null for 0, an unknown or a closed handle.
std::shared_ptr<KernelObject> LookupHandle(uint32_t handle);

template <typename T>
std::shared_ptr<T> LookupHandleAs(uint32_t handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

// False for 0, an unknown or an already closed handle.
bool CloseKernelHandle(uint32_t handle);

}  // namespace korvend::kernel
