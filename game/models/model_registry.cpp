/*
 * Runs the model registry's life as a task: init allocates and publishes the registry, loads the
 * stage's banks and creates its placed models, update advances the entries, and exit releases what
 * init took. The shared state is the work area, whose address sits in gModelRegistryPointer.
 * CreatePlacedModels finds the registry through that pointer, so init sets it once both pools
 * exist and before it places a model. The update walks the entry list from its head, and
 * UpdateEntry settles restarts before it advances the animation.
 */
#include "game/models/model_registry.h"

#include "game/data/load_request.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/models/image_constants_models.h"
#include "game/models/model_animation.h"
#include "game/models/model_entries.h"
#include "game/models/model_package_check.h"
#include "game/models/model_package_data.h"
#include "game/models/model_package_relocation.h"
#include "game/models/model_registry_draw.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::models {
namespace {

ModelRegistry& RegistryAt(uint32_t work) { return *GuestRecord<ModelRegistry>(work); }

void LoadStageBanks(uint32_t work, int32_t stage) {
  // A 0 ends a row early, so bank 0 can never be requested through this table; a row without a 0
  // is read to its full length.
  for (const be_u32& bank : (*kStageModelBanks)[stage]) {
    if (bank == 0u) return;
    LoadModelBank(work, bank);
  }
}

// Entries with a frame limit give up their armed restart each frame, and
// their bound parts' slot values fall back to the default.
void ResetFrameLimitSlots(ModelEntry& entry) {
  entry.root.flags = entry.root.flags & ~kPartAutoRestart;
  // limit_source addresses two floats: UpdateEntry compares the first with the frame limit, and
  // the second, 4 bytes on, is reset here.
  GuestRecord<be_f32>(entry.limit_source + 4)[0] = ClearFloat->get();
  // The attachment array ends at a record of type 0; an address of 0 means the entry has none.
  for (uint32_t record = entry.attachments; record != 0 && GuestRecord<ModelAttachment>(record)->type != 0u;
       record += sizeof(ModelAttachment)) {
    const ModelAttachment& attachment = *GuestRecord<ModelAttachment>(record);
    if (attachment.type != kAttachmentBindSlot) continue;
    if (ModelPart* part = ResolveModelPart(entry, attachment.part_word & 0xFF)) {
      part->slot_value = ClearFloat->get();
      part->flags = part->flags & ~kPartAutoRestart;
    }
  }
}

void UpdateEntry(uint32_t address, float rate) {
  ModelEntry& entry = *GuestRecord<ModelEntry>(address);
  const int32_t limit = entry.frame_limit;
  const uint32_t flags = entry.root.flags;
  // A limit restart needs kPartAutoRestart, which ResetFrameLimitSlots clears at the end of the
  // update, so it must be armed again for the next frame. With a limit of 30, a value of 29.5
  // changes nothing and 30.0 requests the restart. Limits of -1 and 0 never request one, nor does
  // an entry that still carries kPartRestarted.
  if (limit != -1 && (flags & kPartAutoRestart) != 0 && (flags & kPartRestarted) == 0 && limit != 0 &&
      !(static_cast<float>(limit) > GuestRecord<be_f32>(entry.limit_source)[0])) {
    entry.root.flags = flags | kPartRestart | kPartLimitReached;
  }
  if (entry.on_update != 0u) CallGuest<void>(entry.on_update.get(), entry.key.get(), address + offsetof(ModelEntry, user));
  // Read only after the handler has run, so an entry whose in_use the handler cleared is not
  // animated.
  if (entry.in_use != 0u) {
    if ((entry.root.flags & kPartRestart) != 0) {
      // The request is swapped for kPartRestarted, so it is served once. Restarting before the
      // advance lets animation 0 already move by `rate` in this frame.
      entry.root.flags = (entry.root.flags & ~kPartRestart) | kPartRestarted;
      SelectModelAnimation(address, 0);
      RestartModelEntry(address, FlipFloat->get(), UnitFloat->get());
    }
    AdvanceModelAnimation(address, rate);
    UpdateModelBlink(address);
  }
  if (limit != -1) ResetFrameLimitSlots(entry);
}

}  // namespace

GuestGlobal<be_u32> gModelRegistryPointer{"ModelRegistryPointer"};
GuestGlobal<be_u32> gModelRegistrySkipOnce{"ModelRegistrySkipOnce"};
GuestGlobal<uint8_t> gModelSpecialDrawByte{"ModelSpecialDrawByte"};
GuestGlobal<std::array<uint8_t, 64>> gModelRegistryGlobals{"ModelRegistryGlobals"};

ModelRegistry* CurrentModelRegistry() {
  const uint32_t work = *gModelRegistryPointer;
  return work != 0 ? GuestRecord<ModelRegistry>(work) : nullptr;
}

// Init has run by the time this returns, but 1 only says that the task exists: if a pool could not
// be allocated, init stops early and publishes nothing.
uint32_t CreateModelRegistryTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTask(kModelRegistryTaskId, sizeof(ModelRegistry), kModelRegistryTaskGroup);
  if (!task) {
    VELA_LOG("models", spdlog::level::err, "CreateModelRegistryTask: no task record for task {}", kModelRegistryTaskId);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&ModelRegistryInit>(), GuestAddressOf<&ModelRegistryUpdate>(),
                         GuestAddressOf<&ModelRegistryExit>(), GuestAddressOf<&ModelRegistryDraw>());
  tasks::SetTaskOptions(task, options);
  tasks::RunTaskInitNow(task);
  return 1;
}

void ModelRegistryInit(uint32_t work) {
  const int32_t stage = flow::GetStageNumber();
  ModelRegistry& registry = RegistryAt(work);
  // Clearing first means an early return below leaves 0 for whatever was not allocated, and
  // ModelRegistryExit frees by those fields.
  std::memset(static_cast<void*>(&registry), 0, sizeof(ModelRegistry));
  registry.entry_pool = ui::AllocGameMemory(kEntryPoolBytes, kModelEntryPoolTag.address());
  if (registry.entry_pool == 0u) return;
  crt::memset(registry.entry_pool, 0, kEntryPoolBytes);
  registry.part_pool = ui::AllocGameMemory(kPartPoolBytes, kModelPartPoolTag.address());
  if (registry.part_pool == 0u) return;
  crt::memset(registry.part_pool, 0, kPartPoolBytes);
  *gModelRegistryPointer = work;
  // Tested after publishing, so a skipped init still leaves an empty registry that others can use.
  // A stage number out of range ends the same way.
  if (*gModelRegistrySkipOnce != 0u) {
    *gModelRegistrySkipOnce = 0;
    return;
  }
  if (stage < 0 || stage >= kModelStageCount) return;
  LoadStageBanks(work, stage);
  // Must be stored before the next call, which reads it back through the published pointer.
  registry.placements = ResetModelRegistryGlobals();
  CreatePlacedModels(kPlacementHidden);
  *gModelSpecialDrawByte = 0;
}

void ModelRegistryUpdate(uint32_t work) {
  if (CurrentModelRegistry() == nullptr) return;
  const float rate = tasks::GetGameClockRate();
  math::MatrixPushIdentity();
  // The link is read after the entry's update, so a change its handler makes to `next` counts in
  // this same pass.
  for (uint32_t entry = RegistryAt(work).head; entry != 0; entry = GuestRecord<ModelEntry>(entry)->next) {
    UpdateEntry(entry, rate);
  }
  math::MatrixPop();
}

void ModelRegistryExit(uint32_t work) {
  ModelRegistry& registry = RegistryAt(work);
  // Entries are destroyed first, while the banks, the pools and the published pointer are still in
  // place. With either pool missing, init stopped before it could create an entry.
  if (registry.entry_pool != 0u && registry.part_pool != 0u) DestroyAllModelEntries(work);
  for (ModelBankSlot& bank : registry.banks) {
    if (bank.data == 0u) continue;
    core::FreeToHeap(kModelPackageHeap, bank.data);
    bank = ModelBankSlot{};
  }
  if (registry.part_pool != 0u) ui::FreeGameMemory(registry.part_pool);
  if (registry.entry_pool != 0u) ui::FreeGameMemory(registry.entry_pool);
  std::memset(static_cast<void*>(&registry), 0, sizeof(ModelRegistry));
  *gModelRegistryPointer = 0;
}

uint32_t LoadModelBank(uint32_t registry, uint32_t bank) {
  // `bank` indexes the slots directly, so it must lie inside the array.
  ModelBankSlot& slot = RegistryAt(registry).banks[bank];
  if (slot.loaded != 0u) return slot.model_count;
  // The request is shared by all banks: two bank numbers in a stage's row give two separate copies
  // of the file it holds.
  const uint32_t request = gModelPackageRequest.address();
  const uint32_t data = data::GetLoadRequestData(request);
  const uint32_t size = data::GetLoadRequestSize(request);
  if (data == 0) {
    VELA_LOG("models", spdlog::level::warn, "model bank {}: the stage model file is not loaded", bank);
    return 0;
  }
  const uint32_t copy = core::AllocFromHeap(kModelPackageHeap, size, kModelBankTag.address(), 0);
  if (copy == 0) {
    VELA_LOG("models", spdlog::level::err, "model bank {}: no room for a copy of {} bytes", bank, size);
    return 0;
  }
  std::memcpy(GuestRecord<uint8_t>(copy), GuestRecord<uint8_t>(data), size);
  // The check comes before relocation, so a bad file is never converted. A refusal frees the copy
  // and leaves the slot unloaded, which lets a later call try again.
  const ModelCheckResult check = CheckModelPackage(copy, size);
  if (!check.Passed()) {
    VELA_LOG("models", spdlog::level::err, "model bank {} refused: model {}, {} at offset {}: {}", bank, check.model,
             ModelCheckName(check.check), check.offset, check.detail);
    core::FreeToHeap(kModelPackageHeap, copy);
    return 0;
  }
  data::WarnIfBlankLoad(request, "models", "the stage model file", "it holds no models");
  const uint32_t count = RelocateModelBank(GuestPtrTo(&slot).address(), copy);
  VELA_LOG("models", spdlog::level::debug, "model bank {} loaded: {} models", bank, count);
  return count;
}

uint32_t ResetModelRegistryGlobals() {
  gModelRegistryGlobals->fill(0);
  return (*kStageModelPlacementsWord)[0];
}

void CreatePlacedModels(uint32_t filter) {
  const ModelRegistry* registry = CurrentModelRegistry();
  if (registry == nullptr || registry->placements == 0u) return;
  const ModelPlacement* table = GuestRecord<ModelPlacement>(registry->placements);
  for (int32_t i = 0; table[i].key != 0u; ++i) {
    const uint32_t kind = table[i].mode;
    // Filter kPlacementHidden takes rows of kind 1 and 2 alike, and only kind 2 gets kPartHidden
    // below. Filter 1 takes rows of kind 0 whose own filter is 1. A row with key 0 ends the table.
    const bool selected = filter == kPlacementHidden ? kind != 0 : kind == 0 && table[i].filter == filter;
    if (!selected) continue;
    ModelPlacement copy = table[i];
    // The row number goes into a local copy, so the placement table itself stays unchanged.
    copy.index = i;
    const uint32_t key = CreateModelEntry(copy);
    if (kind != kPlacementHidden || key == 0) continue;
    if (ModelEntry* entry = LookupModelEntry(key)) entry->root.flags = entry->root.flags | kPartHidden;
  }
}

}  // namespace korvend::models
