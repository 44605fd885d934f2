/*
 * Counts references on package slots and loads a package either at once or through a linked list
 * of slots. A queued slot submits its texture pack first; the completion callbacks then work
 * through the pack, start the model file and at the end hand the queue on through
 * AdvanceSpriteLoadQueue. The blocking path goes through the same stages in one call and leaves
 * the queue alone. The pending and done flags of a slot say which halves may exist, and the
 * release goes by them when it frees.
 */
#include "game/sprites/sprite_package_load.h"

#include "game/data/load_request.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_compact.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_steps.h"
#include "game/sprites/sprite_package_textures.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

#include <cstddef>

namespace korvend::sprites {
namespace {

constexpr uint32_t kSpriteFileHeap = 5;

// Leaves the renderer's locked mode however the wait ends.
class GpuLockedWait {
 public:
  GpuLockedWait() { render::EnableGpuLocking(); }
  ~GpuLockedWait() { render::DisableGpuLocking(); }
  GpuLockedWait(const GpuLockedWait&) = delete;
  GpuLockedWait& operator=(const GpuLockedWait&) = delete;
};

// Submits and waits; the data, or 0 when there is none.
uint32_t LoadFileNow(uint32_t request, uint32_t name) {
  // A refused request returns here, since there is no read to wait for.
  if (!data::SubmitLoadRequest(request, name, kSpriteFileHeap)) return 0;
  {
    // The scope closes right after the wait, so locked mode has ended before the data is looked
    // up.
    GpuLockedWait locked;
    data::WaitLoadRequest(request);
  }
  return data::GetLoadRequestData(request);
}

// An empty queue makes the slot its head and starts it at once. Otherwise the slot is linked
// behind the last one and nothing is submitted until the slots before it finish or are released.
// The walk ends at a queue_next of 0, so the caller must have cleared that field in the new slot.
void AppendToQueue(uint32_t slot) {
  SpritePackageHeader& header = *gSpritePackageHeader;
  if (header.queue_head == 0u) {
    header.queue_head = slot;
    StartQueuedSpriteLoad(slot);
    return;
  }
  uint32_t last = header.queue_head;
  while (SpritePackageSlotAt(last).queue_next != 0u) last = SpritePackageSlotAt(last).queue_next;
  SpritePackageSlotAt(last).queue_next = slot;
}

// A released slot leaves the queue; a released head passes the queue on.
void UnlinkFromQueue(uint32_t slot) {
  SpritePackageHeader& header = *gSpritePackageHeader;
  uint32_t next = SpritePackageSlotAt(slot).queue_next;
  // The link is saved in `next` and cleared first, so a slot that is requested again later does
  // not drag its old successors along.
  SpritePackageSlotAt(slot).queue_next = 0;
  if (header.queue_head == slot) {
    header.queue_head = next;
    StartQueuedSpriteLoad(next);
    return;
  }
  // Further back only the predecessor's link changes: with A, B, C queued, releasing B makes A
  // point to C while A goes on loading. A slot that is not queued matches nothing and the list
  // stays as it was.
  for (uint32_t each = header.queue_head; each != 0u; each = SpritePackageSlotAt(each).queue_next) {
    if (SpritePackageSlotAt(each).queue_next == slot) {
      SpritePackageSlotAt(each).queue_next = next;
      return;
    }
  }
}

// The records and the display lists are given up together, and the zeroed address makes a second
// call do nothing. The list names go first, while first_list and list_count still describe the
// range.
void FreeElementRecords(SpritePackageSlot& record) {
  if (record.element_records == 0u) return;
  render::glDeleteLists(record.first_list, static_cast<int32_t>(uint32_t{record.list_count}));
  record.first_list = 0;
  record.list_count = 0;
  core::FreeGameMemory(record.element_records);
  record.element_records = 0;
}

// A package already held, loaded or still loading, only gains a reference.
bool AddReferenceIfHeld(SpritePackageSlot& record) {
  if (record.references <= 0) return false;
  record.references = record.references + 1;
  return true;
}

}  // namespace

// The order matters: the conversion comes first because the builders read native words and
// addresses, and both buffer tables are built before compaction, which drops the index data they
// are made from. Compaction answers the model's address, so the element table is built last, from
// that one.
void PrepareSpriteModelNow(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  uint32_t request = SpriteModelRequest(slot);
  FixupSpriteLayout(record.model, data::GetLoadRequestSize(request), slot + offsetof(SpritePackageSlot, model_name));
  BuildSpriteRecordTable(slot);
  BuildSpriteMeshTable(slot);
  record.model = CompactSpriteLayoutData(request);
  BuildSpriteElementTable(record.number, record.model);
}

void StartQueuedSpriteLoad(uint32_t slot) {
  // Callers pass on queue_next unchecked, so 0 is the normal end of the queue.
  if (slot == 0) return;
  uint32_t request = SpritePackRequest(slot);
  if (!data::SubmitLoadRequest(request, slot + offsetof(SpritePackageSlot, pack_name), kSpriteFileHeap)) {
    VELA_LOG("sprites", spdlog::level::err, "sprite package {}: the loader refused texture pack \"{}\"",
             int32_t{SpritePackageSlotAt(slot).number}, SpritePackageSlotAt(slot).pack_name);
    return;
  }
  // Both callbacks get the slot's address as their argument, which is how the steps find the
  // record again.
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&SpriteTextureLoadStep>(), slot);
  data::SetLoadRequestCallback(request, data::kLoadCallbackAbort, GuestAddressOf<&SpriteTextureLoadFailed>(), slot);
}

void StartSpriteLayoutLoad(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  // Set before the submit, so a release during the read also frees the model half.
  record.model_pending = 1;
  uint32_t request = SpriteModelRequest(slot);
  if (!data::SubmitLoadRequest(request, slot + offsetof(SpritePackageSlot, model_name), kSpriteFileHeap)) {
    VELA_LOG("sprites", spdlog::level::err, "sprite package {}: the loader refused model file \"{}\"",
             int32_t{record.number}, record.model_name);
    return;
  }
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&SpriteLayoutLoadStep>(), slot);
  data::SetLoadRequestCallback(request, data::kLoadCallbackAbort, GuestAddressOf<&SpriteLayoutLoadFailed>(), slot);
}

void AdvanceSpriteLoadQueue(uint32_t slot) {
  SpritePackageHeader& header = *gSpritePackageHeader;
  // A slot that is not the head, such as one loaded by LoadSpritePackage, must not push out the
  // package that is loading.
  if (header.queue_head != slot) return;
  uint32_t next = SpritePackageSlotAt(slot).queue_next;
  SpritePackageSlotAt(slot).queue_next = 0;
  header.queue_head = next;
  StartQueuedSpriteLoad(next);
}

uint32_t RequestSpritePackage(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return 0;
  uint32_t address = SpritePackageSlotAddress(slot);
  SpritePackageSlot& record = SpritePackageSlotAt(address);
  if (AddReferenceIfHeld(record)) return 1;
  // The reference is taken before anything is read, so a second request during the load only
  // raises it to 2 and does not queue the slot twice.
  record.references = 1;
  record.pack_done = 0;
  record.model_pending = 0;
  record.model_done = 0;
  record.loaded = 0;
  // The step functions resume from these fields, so values left from an earlier load would make
  // them start in the middle.
  record.step_state = 0;
  record.step_counter = 0;
  record.queue_next = 0;
  record.pack_pending = 1;
  AppendToQueue(address);
  return 1;
}

uint32_t LoadSpritePackage(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return 0;
  uint32_t address = SpritePackageSlotAddress(slot);
  SpritePackageSlot& record = SpritePackageSlotAt(address);
  if (AddReferenceIfHeld(record)) return 1;
  // The reference is added only at the end, so a failed load leaves the count as it was and the
  // caller has nothing to release.
  record.pack_pending = 1;
  record.texture_pack = LoadFileNow(SpritePackRequest(address), address + offsetof(SpritePackageSlot, pack_name));
  if (record.texture_pack == 0u) {
    record.pack_pending = 0;
    return 0;
  }
  uint32_t result = ParseSpritePackage(address);
  // The textures are made by now, so the request is cancelled and the pointer to the pack data is
  // dropped below.
  data::CancelLoadRequest(SpritePackRequest(address), 1);
  record.pack_done = 1;
  record.texture_pack = 0;
  record.pack_pending = 0;

  record.model_pending = 1;
  record.model = LoadFileNow(SpriteModelRequest(address), address + offsetof(SpritePackageSlot, model_name));
  if (record.model == 0u) {
    // Without its model the package is not usable, so the textures already made are freed and
    // pack_done is taken back, which keeps a later release from freeing them again.
    FreeSpritePackageTextures(address);
    record.pack_done = 0;
    record.model_pending = 0;
    return 0;
  }
  PrepareSpriteModelNow(address);
  record.model_pending = 0;
  record.model_done = 1;
  // Registration waits until both halves are done: the textures exist and the element table has
  // been built.
  RegisterAllSpriteElements(slot);
  record.loaded = 1;
  record.references = record.references + 1;
  return result;
}

void ReleaseSpritePackage(int32_t slot) {
  if (!IsSpriteSlotNumber(slot)) return;
  uint32_t address = SpritePackageSlotAddress(slot);
  SpritePackageSlot& record = SpritePackageSlotAt(address);
  // With two references the first release only counts down to 1 and returns; the second reaches 0
  // and goes on to free. A count already at 0 skips the countdown but still runs the whole
  // cleanup.
  if (record.references > 0) {
    record.references = record.references - 1;
    if (record.references > 0) return;
  }
  record.references = 0;
  // Leaving the queue as its head submits the next slot's pack right here, before this slot's own
  // resources are freed.
  UnlinkFromQueue(address);
  FreeElementRecords(record);
  // Both requests end now, a read in flight included: a request only marked
  // for cancelling stays busy, so a new reference could not submit it again,
  // and its abort callback would later release the slot a second time. This
  // release frees what the steps made itself.
  for (uint32_t request : {SpritePackRequest(address), SpriteModelRequest(address)}) {
    data::SetLoadRequestCallback(request, data::kLoadCallbackAbort, 0, 0);
    data::ReleaseLoadRequest(request);
  }
  // Pending counts as well as done, because a load stopped halfway may already have made some of
  // its textures; the model half below is tested the same way.
  if (record.pack_pending != 0 || record.pack_done != 0) FreeSpritePackageTextures(address);
  if (record.model_pending != 0 || record.model_done != 0) {
    if (record.element_table != 0u) core::FreeGameMemory(record.element_table);
    record.element_table = 0;
    ReleaseElementIndexBuffers(address);
    ReleaseElementVertexBuffers(address);
  }
  record.model = 0;
  record.texture_pack = 0;
  record.pack_pending = 0;
  record.pack_done = 0;
  record.model_pending = 0;
  record.model_done = 0;
  record.loaded = 0;
}

}  // namespace korvend::sprites
