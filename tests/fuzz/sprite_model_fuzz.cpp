// Sprite model files as their load delivers them, through the whole model
// pipeline on the recorder: whatever the bytes, a file the check refuses
// is "no model" to every reader; one it accepts converts, gets its vertex
// and index buffers, compacts by no more than its size and relocates, after
// which every record and name lies inside the shortened block and no bulk
// reference is left; releasing the buffers empties both tables.

#include "fuzz_guest_memory.h"
#include "game/core/system_state.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_compact.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_model_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/storage.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/physical_memory.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::sprites;

namespace {

constexpr int32_t kSlot = 0;

uint32_t PhysicalAlloc(uint32_t size, uint32_t) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); }
void PhysicalFree(uint32_t block, uint32_t) { xapi::XPhysicalFree(block); }

// The title image, a guest thread, the heaps and a renderer on the
// recorder, once; refused files are logged, which would be most of the work.
d3d::D3DRecorder& Recorder() {
  static d3d::D3DRecorder* recorder = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    static d3d::D3DRecorder backend;
    for (const char* category : {"sprites", "render"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    d3d::SetD3DAllocator({&PhysicalAlloc, &PhysicalFree});
    core::InitMemoryHooks();
    d3d::SetD3DBackend(&backend);
    if (render::InitGraphicsDevice() != 1) std::abort();
    return &backend;
  }();
  return *recorder;
}

struct Block {
  uint32_t begin;
  uint32_t end;
  void Require(uint64_t address, uint64_t length) const {
    if (address < begin || address + length > end) std::abort();
  }
};

void CheckName(const Block& block, uint32_t name) {
  block.Require(name, 1);
  if (std::memchr(GuestRecord<char>(name), 0, block.end - name) == nullptr) std::abort();
}

void CheckElement(const Block& block, uint32_t element) {
  block.Require(element, sizeof(SpriteElement));
  const SpriteElement& record = *GuestRecord<SpriteElement>(element);
  block.Require(record.materials, uint64_t{record.material_count} * sizeof(SpriteMaterial));
  if (record.aux_count != 0u) block.Require(record.aux, uint64_t{record.aux_count} * sizeof(SpriteAuxRecord));
  if (record.part_count == 0u) return;
  block.Require(record.parts, uint64_t{record.part_count} * sizeof(SpritePart));
  for (uint32_t p = 0; p < record.part_count; ++p) {
    const SpritePart& part = GuestRecord<SpritePart>(record.parts)[p];
    for (const be_u32& stream : part.streams) {
      if (stream != 0u) std::abort();
    }
    block.Require(part.groups, uint64_t{part.group_count} * sizeof(SpriteGroup));
    for (uint32_t n = 0; n < part.group_count; ++n) {
      const SpriteGroup& group = GuestRecord<SpriteGroup>(part.groups)[n];
      if (group.extra != 0u || group.indices != 0u) std::abort();
    }
  }
}

void CheckCompacted(uint32_t data, uint32_t size) {
  const Block block{data, data + size};
  const SpriteModelHeader& header = *GuestRecord<SpriteModelHeader>(data);
  block.Require(header.element_table, uint64_t{header.element_count} * 4);
  block.Require(header.name_table, uint64_t{header.element_count} * 4);
  for (uint32_t i = 0; i < header.element_count; ++i) {
    CheckElement(block, GuestRecord<be_u32>(header.element_table)[i]);
    CheckName(block, GuestRecord<be_u32>(header.name_table)[i]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  d3d::D3DRecorder& recorder = Recorder();
  uint32_t file = fuzz::PlaceInput(data, size);
  uint32_t slot = SpritePackageSlotAddress(kSlot);
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  record.model = file;
  uint32_t length = static_cast<uint32_t>(size);
  if (FixupSpriteLayout(file, length, 0) != 1) {
    // A file shorter than its header lies in a loader buffer of at least
    // 2,048 bytes; here the header would read past the input.
    bool readable = length >= sizeof(SpriteModelHeader);
    if (readable && (GetSpriteLayout(kSlot) != 0 || GetSpriteElementCount(kSlot) != 0)) std::abort();
    record.model = 0;
    return 0;
  }
  BuildSpriteRecordTable(slot);
  BuildSpriteMeshTable(slot);
  uint32_t removed = CompactSpriteModelData(file, length);
  if (removed > length) std::abort();
  RelocateSpriteModelData(file);
  CheckCompacted(file, length - removed);
  ReleaseElementIndexBuffers(slot);
  ReleaseElementVertexBuffers(slot);
  if (record.vertex_buffers != 0u || record.index_buffers != 0u) std::abort();
  record.model = 0;
  recorder.Clear();
  return 0;
}
