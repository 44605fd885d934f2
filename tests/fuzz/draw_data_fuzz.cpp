// Texture packs, the screen effects' pack and image bank files as their loads
// deliver them (the first byte picks which): whatever the bytes, a pack the
// check accepts converts and creates its textures through the renderer, and
// freeing its list leaves the texture table empty; the screen effects' load
// ends with no list or one texture per entry of the pack; a bank is loaded only when its check accepts it,
// its lookups answer 0 or an entry inside its block, the slot never stays
// loading, and its release leaves nothing behind.

#include "fuzz_guest_memory.h"
#include "game/core/system_state.h"
#include "game/data/load_request.h"
#include "game/draw/asset_slots.h"
#include "game/draw/bank_file.h"
#include "game/draw/texture_pack.h"
#include "game/draw/texture_table.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/storage.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/physical_memory.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace korvend;

namespace {

constexpr uint32_t kBank = 4;
constexpr uint32_t kLookups = 64;

uint32_t PhysicalAlloc(uint32_t size, uint32_t) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); }
void PhysicalFree(uint32_t block, uint32_t) { xapi::XPhysicalFree(block); }

// The title image, a guest thread, the heaps and a renderer on the null
// backend, once; every refused file is logged, which would be most of the work.
uint32_t Scratch() {
  static const uint32_t scratch = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    for (const char* category : {"data", "render", "draw", "d3d"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    d3d::SetD3DAllocator({&PhysicalAlloc, &PhysicalFree});
    core::InitMemoryHooks();
    core::InitHeapSet();  // the screen effects' name array comes from heap 5
    if (render::InitGraphicsDevice() != 1) std::abort();
    draw::InitTextureTable();
    return fuzz::OutputBuffer(16);
  }();
  return scratch;
}

void CheckTableEmpty() {
  const draw::TextureTable& table = *draw::gTextureTable;
  if (table.live_records != 0 || table.references_held != 0 || table.live_bytes != 0) std::abort();
}

void FuzzPack(uint32_t pack, uint32_t size) {
  if (!draw::CheckTexturePack(pack, size).empty()) return;
  draw::FixupTexturePack(pack);
  uint32_t out = Scratch();
  if (draw::CreatePackTextures(pack, out, 0) != 1) std::abort();
  uint32_t list = *GuestRecord<be_u32>(out);
  if (draw::PackTextureListLength(list) != draw::PackEntryCount(pack)) std::abort();
  draw::FreePackTextures(list);
  CheckTableEmpty();
}

// The start-up poll of the screen effects on a finished load of the bytes.
void FuzzScreenEffectPack(uint32_t data, uint32_t size) {
  namespace fx = screen_effects;
  const uint32_t request = fx::gScreenEffectPackRequest.address();
  *fx::gScreenEffectPack = fx::ScreenEffectPack{};
  data::InitLoadRequest(request);
  data::LoadRequest& record = data::LoadRequestAt(request);
  record.state = data::kLoadComplete;
  record.data = data;
  record.size = size;
  if (fx::PollScreenEffectPackLoad() != 1) std::abort();
  const fx::ScreenEffectPack& pack = *fx::gScreenEffectPack;
  if (pack.texture_list != 0 &&
      draw::PackTextureListLength(pack.texture_list) != static_cast<uint32_t>(int32_t{pack.texture_count})) {
    std::abort();
  }
  // The input is not the loader's to free.
  data::InitLoadRequest(request);
  fx::ReleaseScreenEffectPack();
  CheckTableEmpty();
}

void CheckLookups(uint32_t block, uint32_t size) {
  for (uint32_t index = 0; index < kLookups; ++index) {
    uint32_t entry = draw::GetImageBankEntry(kBank << 16 | index);
    if (entry != 0 && (entry < block || entry + sizeof(draw::ImageEntry) > block + size)) std::abort();
    (void)draw::GetImageTexture(kBank << 16 | index);
    (void)draw::GetImageTexture(0x80000000u | kBank << 16 | index);
  }
}

void FuzzBank(uint32_t data, uint32_t size) {
  bool accepted = draw::CheckBankFile(data, size).empty();
  uint32_t slot = draw::gDrawAssetModule.address() + kBank * sizeof(draw::AssetSlot);
  draw::AssetSlot& record = draw::AssetSlotAt(kBank);
  std::memset(GuestRecord<uint8_t>(slot), 0, sizeof(draw::AssetSlot));
  record.bank = kBank;
  record.references = 1;
  record.loading = 1;
  data::InitLoadRequest(slot + offsetof(draw::AssetSlot, request));
  record.request.state = data::kLoadDataReady;
  record.request.data = data;
  record.request.size = size;
  draw::OnAssetSlotLoaded(data, slot);
  if (record.loading != 0 || (record.block != 0) != accepted) std::abort();
  if (accepted) CheckLookups(record.block, GuestRecord<draw::BankHeader>(record.block)->size);
  draw::ReleaseAssetSlot(kBank);
  if (record.block != 0 || record.textures != 0) std::abort();
  CheckTableEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > fuzz::kRegionSize) return 0;
  Scratch();
  uint32_t file = fuzz::PlaceInput(data + 1, size - 1);
  if (data[0] == 0) {
    FuzzPack(file, static_cast<uint32_t>(size - 1));
  } else if (data[0] == 2) {
    FuzzScreenEffectPack(file, static_cast<uint32_t>(size - 1));
  } else {
    FuzzBank(file, static_cast<uint32_t>(size - 1));
  }
  return 0;
}
