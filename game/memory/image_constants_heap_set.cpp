#include "game/memory/image_constants_heap_set.h"

#include <cstring>

namespace korvend::core {

// Memory budget. All three heaps are physical memory, carved out of the
// console's 512 MiB; what they leave (128 MiB) stays for the physical
// allocations made outside the heap set.
//
// - Slot 0, GPU resources (descriptor heap, write-combined): texture and
//   buffer storage of the renderer and the Direct3D runtime's resources. A
//   stage's textures, render targets and vertex data fit in 96 MiB; the
//   render targets alone take well under 32 MiB at 1280 x 720; the shadow
//   slot bank's render target and five textures about 14 MiB more: 128 MiB.
// - Slot 2, the remaining physical requests of the libraries (memory type 1
//   with small alignment): few and small, 32 MiB leaves ample headroom.
// - Slot 4, general game memory (slot 5 is its high end for long-lived loaded
//   data): the small-block pool (8,448,080 bytes, about 8 MiB), the three
//   1 MiB buffers of the resource loader, sound engine and audio set-up,
//   task work areas, model instances, scene objects, every non-physical
//   library request, and a stage's loaded data (sprite packages, shader
//   records, save content). 224 MiB holds all of that with more than 70 MiB
//   to spare for fragmentation between the two ends.
constexpr uint32_t kMiB = 1024 * 1024;
constexpr uint32_t kGpuHeapSize = 128 * kMiB;
constexpr uint32_t kPhysicalHeapSize = 32 * kMiB;
constexpr uint32_t kGameHeapSize = 224 * kMiB;
// Inline-header heaps never align below 32 bytes; asking for more would only
// widen every block.
constexpr uint32_t kInlineHeapAlignment = 32;

static_assert(uint64_t{kGpuHeapSize} + kPhysicalHeapSize + kGameHeapSize <= 512ull * kMiB,
              "the heaps must fit in physical memory");

// The descriptor heap is write-combined whatever its name; the two inline
// heaps hold their block headers inside their memory and take cached
// read-write memory (classes 3 and 1).
ImageConstant<HeapLabel> kGpuHeapName{"kGpuHeapName", MakeImageText<32>("GpuHeap")};
ImageConstant<HeapLabel> kPhysicalHeapName{"kPhysicalHeapName", MakeImageText<32>("SystemHeap")};
ImageConstant<HeapLabel> kGameHeapName{"kGameHeapName", MakeImageText<32>("GameHeap")};

HeapDescriptorTable gHeapDescriptors{"gHeapDescriptors",
                                     {{
                                         {0, kGpuHeapSize, 0, &kGpuHeapName},
                                         {2, kPhysicalHeapSize, kInlineHeapAlignment, &kPhysicalHeapName},
                                         {4, kGameHeapSize, kInlineHeapAlignment, &kGameHeapName},
                                     }}};

ImageConstant<HeapLabel> kPrimeOwnerTag{"kPrimeOwnerTag", MakeImageText<32>("HeapSetPrime")};
ImageConstant<HeapLabel> kXMemAllocOwnerTag{"kXMemAllocOwnerTag", MakeImageText<32>("XMemAlloc")};
ImageConstant<HeapLabel> kGameOwnerTag{"kGameOwnerTag", MakeImageText<32>("OperatorNew")};
ImageConstant<HeapLabel> kGraphicsOwnerTag{"kGraphicsOwnerTag", MakeImageText<32>("Graphics")};

void HeapDescriptorTable::WriteInitialValue(uint8_t* host) const {
  std::array<HeapDescriptor, kHeapDescriptorCount> table{};
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    table[i] = HeapDescriptor{entry.slot, entry.size, entry.alignment, entry.name->address()};
  }
  std::memcpy(host, &table, sizeof(table));
}

}  // namespace korvend::core
