/*
 * Completion and abort callbacks that turn a read texture pack and model file into a usable
 * package, a slice of work per call. step_state says where the next call resumes, and the answer
 * is 1 while work remains and 0 once the file is finished. Both files share step_state,
 * step_counter and registered, so each finish resets them before the other file starts or the
 * queue moves on. Whichever half finishes second registers the elements and marks the slot loaded.
 * In immediate mode a file goes through all its stages in a single call.
 */
#include "game/sprites/sprite_package_steps.h"

#include "game/data/load_request.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_compact.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_textures.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "game/tasks/frame_timer.h"

#include <cstddef>

namespace korvend::sprites {
namespace {

bool ImmediateMode() { return gSpritePackageHeader->immediate_mode != 0; }

// Registers elements until none remain (true) or the budget is spent (false).
bool RegisterElementsInSlice(int32_t slot) {
  uint32_t stamp = tasks::ClockNow();
  while (RegisterNextSpriteElement(slot) != 0) {
    // The clock is read after each element, so every call registers at least one while any remain,
    // even if that one alone uses up the budget.
    if (tasks::ClockElapsed(stamp) >= kSpriteStepBudget) return false;
  }
  return true;
}

uint32_t FinishTextureStep(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  data::CancelLoadRequest(SpritePackRequest(slot), 1);
  record.texture_pack = 0;
  // Reset before the model file is submitted, because its step function must begin at state 0.
  record.step_state = 0;
  record.step_counter = 0;
  record.registered = 0;
  data::SetLoadRequestCallback(SpritePackRequest(slot), data::kLoadCallbackAbort, 0, 0);
  // In the usual order the pack comes first, model_done is still 0 and the model file is started
  // next.
  if (record.model_done != 0) {
    record.loaded = 1;
    // The model step had found no textures and handed the slot back here.
    AdvanceSpriteLoadQueue(slot);
  } else {
    StartSpriteLayoutLoad(slot);
  }
  return 0;
}

uint32_t FinishLayoutStep(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  data::SetLoadRequestCallback(SpriteModelRequest(slot), data::kLoadCallbackAbort, 0, 0);
  record.step_state = 0;
  record.step_counter = 0;
  record.registered = 0;
  if (record.pack_done != 0) {
    record.loaded = 1;
    AdvanceSpriteLoadQueue(slot);
  } else {
    // The textures are missing, so the pack is submitted for the same slot; the queue does not
    // advance until FinishTextureStep finds model_done set.
    record.pack_pending = 1;
    StartQueuedSpriteLoad(slot);
  }
  return 0;
}

void ConvertModel(uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  FixupSpriteLayout(record.model, data::GetLoadRequestSize(SpriteModelRequest(slot)),
                    slot + offsetof(SpritePackageSlot, model_name));
}

void MarkModelDone(SpritePackageSlot& record) {
  record.model_pending = 0;
  record.model_done = 1;
}

uint32_t LayoutInOneGo(uint32_t data, uint32_t slot) {
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  // Stored first, because PrepareSpriteModelNow takes the data from the slot.
  record.model = data;
  PrepareSpriteModelNow(slot);
  MarkModelDone(record);
  if (record.pack_done != 0) RegisterAllSpriteElements(record.number);
  record.step_state = 6;
  return FinishLayoutStep(slot);
}

}  // namespace

uint32_t SpriteTextureLoadStep(uint32_t data, uint32_t slot) {
  if (data == 0 || slot == 0) return 0;
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  // Testing for state 0 keeps a file that is already partly stepped on the stepped path, even if
  // the mode is switched on meanwhile.
  if (ImmediateMode() && record.step_state == 0) {
    record.texture_pack = data;
    ParseSpritePackage(slot);
    record.pack_pending = 0;
    record.pack_done = 1;
    if (record.model_done != 0) RegisterAllSpriteElements(record.number);
    record.step_state = 3;
    return FinishTextureStep(slot);
  }
  switch (record.step_state) {
    case 0:
      record.texture_pack = data;
      record.step_counter = 0;
      record.step_state = 1;
      FixupSpritePack(slot);
      [[fallthrough]];
    case 1:
      // One texture per call, the first in the same call as the fixup. When none is left the state
      // moves on, but the finish waits for the next call.
      if (CreateNextPackTexture(slot) == 0) {
        record.registered = 0;
        record.pack_pending = 0;
        record.pack_done = 1;
        record.step_state = 2;
      }
      return 1;
    case 2:
      // Without a finished model there are no elements to register, so the step finishes at once
      // and leaves them to the layout step.
      if (record.model_done == 0 || RegisterElementsInSlice(record.number)) return FinishTextureStep(slot);
      return 1;
    default:
      return 1;
  }
}

uint32_t SpriteLayoutLoadStep(uint32_t data, uint32_t slot) {
  if (data == 0 || slot == 0) return 0;
  SpritePackageSlot& record = SpritePackageSlotAt(slot);
  if (ImmediateMode() && record.step_state == 0) return LayoutInOneGo(data, slot);
  switch (record.step_state) {
    case 0:
      record.model = data;
      record.step_counter = 0;
      ConvertModel(slot);
      record.step_state = 1;
      [[fallthrough]];
    case 1:
      // The only build stage with a time budget; it stays in state 1 until the builder answers 0.
      if (BuildSpriteRecordTableStep(slot, static_cast<uint32_t>(kSpriteStepBudget)) == 0) record.step_state = 2;
      return 1;
    case 2:
      // Has to run before state 3, since compaction drops the index data.
      BuildSpriteMeshTable(slot);
      record.step_state = 3;
      return 1;
    case 3:
      record.model = CompactSpriteLayoutData(SpriteModelRequest(slot));
      record.step_state = 4;
      return 1;
    case 4:
      BuildSpriteElementTable(record.number, record.model);
      record.registered = 0;
      MarkModelDone(record);
      record.step_state = 5;
      return 1;
    case 5:
      // Registering needs the textures too; if they are missing, FinishLayoutStep requests the
      // pack and its step registers the elements instead.
      if (record.pack_done == 0 || RegisterElementsInSlice(record.number)) return FinishLayoutStep(slot);
      return 1;
    default:
      return FinishLayoutStep(slot);
  }
}

uint32_t SpriteTextureLoadFailed(uint32_t /*data*/, uint32_t slot) {
  if (slot == 0) return 0;
  // The callback is cleared before the cleanup, so this abort is handled once.
  data::SetLoadRequestCallback(SpritePackRequest(slot), data::kLoadCallbackAbort, 0, 0);
  FreeSpritePackageTextures(slot);
  return 0;
}

uint32_t SpriteLayoutLoadFailed(uint32_t /*data*/, uint32_t slot) {
  if (slot == 0) return 0;
  data::SetLoadRequestCallback(SpriteModelRequest(slot), data::kLoadCallbackAbort, 0, 0);
  // Gives back one reference by slot number; if it was the last, the release also frees the
  // textures and moves the queue on.
  ReleaseSpritePackage(SpritePackageSlotAt(slot).number);
  return 0;
}

}  // namespace korvend::sprites
