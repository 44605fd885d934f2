#pragma once
// Handles: 32-bit names of kernel objects, shared by every console call that
// hands one out. A handle keeps its object alive until it is closed; an object
// can outlive its handle while someone still uses it.
//
// The table is an array of slots, one per handle ever made, read without a
// lock: two threads that use unrelated objects never touch the same memory.

#include <cstdint>
#include <memory>

namespace korvend::kernel {

// The kinds the console's waits and signals tell apart without a dynamic cast.
enum class ObjectType : uint8_t { kOther, kEvent, kSemaphore, kMutant, kThread };

class KernelObject {
 public:
  explicit KernelObject(ObjectType type = ObjectType::kOther) : type_(type) {}
  virtual ~KernelObject() = default;
  ObjectType type() const { return type_; }

 private:
  const ObjectType type_;
};

// Never 0 and never reused while the process runs.
uint32_t CreateHandle(std::shared_ptr<KernelObject> object);

// Null for 0, an unknown or a closed handle.
std::shared_ptr<KernelObject> LookupHandle(uint32_t handle);

template <typename T>
std::shared_ptr<T> LookupHandleAs(uint32_t handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

// The object of an open handle without a reference count of its own, for the
// calls that must stay cheap (waits and signals): the calling thread keeps the
// objects it used last in a small cache that holds them alive, so the pointer
// stays valid until the same thread's next look-up. Null as LookupHandle.
KernelObject* BorrowHandle(uint32_t handle);

// False for 0, an unknown or an already closed handle.
bool CloseKernelHandle(uint32_t handle);

}  // namespace korvend::kernel
