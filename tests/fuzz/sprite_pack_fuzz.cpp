// A sprite package's texture pack as its load delivers it (the first byte
// picks the path: 0 all at once, else one texture per call): whatever the
// bytes, the slot ends with a texture-name table of its count or none, every
// id of a pack with an id table comes from inside the pack, and freeing the
// textures leaves the texture table empty.

#include "fuzz_guest_memory.h"
#include "game/core/system_state.h"
#include "game/data/load_request.h"
#include "game/draw/texture_pack.h"
#include "game/draw/texture_table.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_textures.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/storage.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/physical_memory.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {

constexpr int32_t kSlot = 3;
// Far more calls than a pack the check accepts can need.
constexpr int kMaxSteps = 1 << 16;

uint32_t PhysicalAlloc(uint32_t size, uint32_t) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); }
void PhysicalFree(uint32_t block, uint32_t) { xapi::XPhysicalFree(block); }

void SetUpOnce() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    for (const char* category : {"data", "render", "sprites", "xg"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    d3d::SetD3DAllocator({&PhysicalAlloc, &PhysicalFree});
    core::InitHeapSet();
    core::InitMemoryHooks();
    if (render::InitGraphicsDevice() != 1) std::abort();
    draw::InitTextureTable();
    return true;
  }();
  (void)ready;
}

// The slot holding the pack as its request's data, in the completion state.
uint32_t PrepareSlot(uint32_t pack, uint32_t size) {
  uint32_t slot = sprites::SpritePackageSlotAddress(kSlot);
  sprites::SpritePackageSlot& record = sprites::SpritePackageSlotAt(slot);
  std::memset(static_cast<void*>(&record), 0, sizeof(record));
  record.number = kSlot;
  record.texture_pack = pack;
  record.pack_request.state = data::kLoadDataReady;
  record.pack_request.data = pack;
  record.pack_request.size = size;
  return slot;
}

// The ids of a pack with an id table were read from it: the table lies inside.
void CheckIdTableInside(uint32_t pack, uint32_t size, const sprites::SpritePackageSlot& record) {
  if (record.texture_count == 0 || *GuestRecord<be_u32>(pack) != draw::kPackMagicV13) return;
  uint64_t offset = *GuestRecord<be_u32>(pack + 8);
  if (offset + 4 * uint64_t{record.texture_count} > size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0 || size > fuzz::kRegionSize) return 0;
  SetUpOnce();
  uint32_t pack = fuzz::PlaceInput(bytes + 1, size - 1);
  uint32_t pack_size = static_cast<uint32_t>(size - 1);
  uint32_t slot = PrepareSlot(pack, pack_size);
  sprites::SpritePackageSlot& record = sprites::SpritePackageSlotAt(slot);
  if (bytes[0] == 0) {
    sprites::ParseSpritePackage(slot);
  } else if (sprites::FixupSpritePack(slot)) {
    int steps = 0;
    while (sprites::CreateNextPackTexture(slot) != 0) {
      if (++steps > kMaxSteps) std::abort();
    }
  }
  if ((record.texture_names == 0) != (record.texture_count == 0)) std::abort();
  CheckIdTableInside(pack, pack_size, record);
  sprites::FreeSpritePackageTextures(slot);
  const draw::TextureTable& table = *draw::gTextureTable;
  if (table.live_records != 0 || table.references_held != 0) std::abort();
  return 0;
}
