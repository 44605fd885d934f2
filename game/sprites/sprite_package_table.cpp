/*
 * Sets up the fixed table of 49 sprite package slots with the header beside it, and answers small
 * questions from their stored fields. InitSpritePackageTable has to run first: it names every
 * slot's two files, starts the load of the name directory and resets the draw queue, which in turn
 * calls back into InitSpriteDrawState here. Afterwards the setters change single fields and the
 * queries read the reference count, the loaded byte or the texture-name address. Slot numbers are
 * checked before they are turned into addresses.
 */
#include "game/sprites/sprite_package_table.h"

#include "game/data/file_load_request.h"
#include "game/data/load_request.h"
#include "game/data/text_format.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <cstring>

namespace korvend::sprites {

GuestGlobal<SpritePackageHeader> gSpritePackageHeader{"SpritePackageHeader", PinnedAt{kSpritePackageHeaderAddress}};
GuestGlobal<SpritePackageSlots> gSpritePackageSlots{"SpritePackageSlots", PinnedAt{kSpritePackageSlotsAddress}};

SpritePackageSlot& SpritePackageSlotAt(uint32_t slot_address) { return *GuestRecord<SpritePackageSlot>(slot_address); }

namespace {

// The model and pack names differ only in their format; both take the slot's entry of the
// base-name table, so the two files of a slot share one stem.
void FormatSlotName(uint32_t destination, uint32_t format, int32_t slot) {
  uint32_t base_name = kSpritePackageBaseNames->at(static_cast<size_t>(slot));
  data::FormatToBuffer(destination, kSpriteFileNameLimit + 1, format, data::FormatArg::String(base_name));
}

bool IsLoading(const SpritePackageSlot& slot) { return slot.references > 0 && slot.loaded == 0; }

}  // namespace

void InitSpritePackageTable() {
  // Cleared before the loop, because the numbers, names and option bytes are written into these
  // same records afterwards.
  std::memset(static_cast<void*>(gSpritePackageSlots.get()), 0, sizeof(SpritePackageSlots));
  for (int32_t n = 0; n < kSpritePackageSlotCount; ++n) {
    uint32_t slot = SpritePackageSlotAddress(n);
    SpritePackageSlotAt(slot).number = n;
    FormatSlotName(slot + offsetof(SpritePackageSlot, model_name), kSpriteModelFileFormat.address(), n);
    FormatSlotName(slot + offsetof(SpritePackageSlot, pack_name), kSpritePackFileFormat.address(), n);
  }
  gSpritePackageHeader->directory_request = data::CreateFileLoadRequest(kSpriteNameDirectoryFile.address());
  // Releases the queue's lists through their class words, so SpriteQueueInit must already have
  // run. It also runs InitSpriteDrawState, which leaves directory_request alone, so the request
  // made above survives.
  SpriteResetQueue();
  gSpritePackageHeader->buffer_objects = 1;
  SetAllSpritePackagesOption(1);
  gSpritePackageHeader->immediate_mode = 0;
}

void InitSpriteDrawState() {
  SpritePackageHeader& header = *gSpritePackageHeader;
  for (be_u32& counter : header.model_draw_counters) counter = 0;
  header.shader_name_override = 0;
  header.bound_material = 0;
  header.batch_open = 0;
  header.buffer_objects = 1;
}

void SetSpriteBufferObjectsByte(uint32_t value) { gSpritePackageHeader->buffer_objects = static_cast<uint8_t>(value); }

uint32_t SetSpriteShaderNameOverride(uint32_t name) {
  gSpritePackageHeader->shader_name_override = name;
  return name;
}

void SpriteSetPackageByte(uint32_t value) { gSpritePackageHeader->immediate_mode = static_cast<uint8_t>(value); }

void SetSpritePackageOption(int32_t slot, uint32_t value) {
  if (!IsSpriteSlotNumber(slot)) {
    VELA_LOG("sprites", spdlog::level::warn, "SetSpritePackageOption: slot {} is outside 0..48", slot);
    return;
  }
  // Only the low byte is kept: 0x100 stores 0.
  SpritePackageSlotAt(SpritePackageSlotAddress(slot)).option = static_cast<uint8_t>(value);
}

void SetAllSpritePackagesOption(uint32_t value) {
  for (SpritePackageSlot& slot : gSpritePackageSlots->slots) slot.option = static_cast<uint8_t>(value);
}

uint32_t IsSpritePackageLoading(int32_t slot) {
  if (slot == -1) {
    for (const SpritePackageSlot& each : gSpritePackageSlots->slots) {
      if (IsLoading(each)) return 1;
    }
    return 0;
  }
  // A bad number gives 0 without a log line here and in the queries below, so 0 alone does not
  // prove that the slot exists.
  if (!IsSpriteSlotNumber(slot)) return 0;
  return IsLoading(SpritePackageSlotAt(SpritePackageSlotAddress(slot))) ? 1 : 0;
}

uint32_t IsSpritePackageHeld(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return 0;
  return SpritePackageSlotAt(SpritePackageSlotAddress(slot)).references > 0 ? 1 : 0;
}

// Ignores the reference count: a slot nobody holds counts as unloaded here, while
// IsSpritePackageLoading gives 0 for it.
uint32_t IsSpritePackageUnloaded(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return 0;
  return SpritePackageSlotAt(SpritePackageSlotAddress(slot)).loaded == 0 ? 1 : 0;
}

uint32_t SpriteSlotTextureNames(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return 0;
  return SpritePackageSlotAt(SpritePackageSlotAddress(slot)).texture_names;
}

// 0 covers both a finished request and no request at all; ask SpriteNameDirectoryData whether
// there is data.
uint32_t IsSpriteNameDirectoryLoading() {
  uint32_t request = gSpritePackageHeader->directory_request;
  return request != 0 && data::IsLoadRequestBusy(request) ? 1 : 0;
}

void DestroySpriteNameDirectory() {
  data::DestroyLoadRequest(gSpritePackageHeader->directory_request);
  gSpritePackageHeader->directory_request = 0;
}

uint32_t SpriteNameDirectoryData() {
  uint32_t request = gSpritePackageHeader->directory_request;
  return request != 0 ? data::GetLoadRequestData(request) : 0;
}

}  // namespace korvend::sprites
