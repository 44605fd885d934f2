#pragma once
// Title-image data of the heap set and its entry points: the heap descriptor
// table, the heaps' names and the owner tags that allocations carry.

#include "game/memory/game_heap.h"
#include "game/memory/image_constants_heap.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::core {

constexpr uint32_t kHeapDescriptorCount = 3;

// The descriptor table as the image holds it. A descriptor names its heap by
// the address of a name placed elsewhere in the image, so the name words are
// filled in when the image loads.
class HeapDescriptorTable final : public GuestGlobal<std::array<HeapDescriptor, kHeapDescriptorCount>> {
 public:
  struct Entry {
    uint32_t slot;
    uint32_t size;
    uint32_t alignment;
    const GuestGlobalBase* name;
  };

  HeapDescriptorTable(const char* name, const std::array<Entry, kHeapDescriptorCount>& entries)
      : GuestGlobal(name), entries_(entries) {}

  void WriteInitialValue(uint8_t* host) const override;

 private:
  std::array<Entry, kHeapDescriptorCount> entries_;
};

extern HeapDescriptorTable gHeapDescriptors;
// The inline heaps' names select their memory class (kMemoryClassNames).
extern ImageConstant<HeapLabel> kGpuHeapName;
extern ImageConstant<HeapLabel> kPhysicalHeapName;
extern ImageConstant<HeapLabel> kGameHeapName;

// Owner tags: PrimeHeapSet's block, XMemAlloc requests, the operator-new hook
// and the renderer's hook.
extern ImageConstant<HeapLabel> kPrimeOwnerTag;
extern ImageConstant<HeapLabel> kXMemAllocOwnerTag;
extern ImageConstant<HeapLabel> kGameOwnerTag;
extern ImageConstant<HeapLabel> kGraphicsOwnerTag;

}  // namespace korvend::core
