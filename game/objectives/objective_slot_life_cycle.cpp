/*
 * Takes an objective slot from its start through its update passes to its release.
 * StartObjectiveSlot claims a free slot, fills it from the key and calls the kind's installer,
 * which supplies the handlers. RunObjectiveSlot calls init once and then, in each running pass,
 * steps the script, calls the update, refreshes the marker and advances the time.
 * ReleaseObjectiveSlot calls the exit handler and frees the kind's data, after which the slot can
 * be claimed again.
 */
#include "game/objectives/objective_slot_life_cycle.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/math/image_constants_math.h"
#include "game/objectives/objective_installers.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/objective_slot_task.h"
#include "game/scene/scene_object.h"
#include "game/tasks/game_clock.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_call.h"


namespace korvend::objectives {
namespace {

scene::SceneHandlePtr Marker(ObjectiveSlot& slot) { return GuestPtrTo(&slot.marker); }

// A zero handler is skipped, so a slot whose kind has no installer still runs its pass without
// calling anything.
void CallHandler(uint32_t handler, ObjectiveSlotPtr slot) {
  if (handler != 0u) CallGuest<void>(handler, slot.address());
}

// The script step: a playing effect holds the script; a stopped one moves it
// to the next entry, which starts now or is tried again next pass.
void StepScript(ObjectiveSlot& slot) {
  if (slot.scriptEffectId >= 0) {
    if (camera::IsOverlayEffectActive(slot.scriptEffectId) == 1u) return;
    // The script is a guest address, so the step to the next entry is a whole entry size in bytes.
    slot.script = slot.script + sizeof(ObjectiveScriptEntry);
    slot.scriptEffectId = -1;
  }
  const ObjectiveScriptEntry& entry = *GuestRecord<ObjectiveScriptEntry>(slot.script);
  if (entry.word == kScriptEnd) {
    slot.script = 0;
    return;
  }
  // On a failed start the id stays -1 and the script address stays put, which is what makes the
  // next pass come back to this same entry.
  if (camera::StartOverlayEffect(entry.effectId) != 0u) slot.scriptEffectId = entry.effectId;
}

}  // namespace

int32_t StartObjectiveSlot(int32_t key, float value) {
  const uint32_t work = ObjectiveSlotTaskArea();
  if (work == 0u || GuestRecord<ObjectiveSlotTaskWork>(work)->enabled == 0u) return -1;
  // Looked up before a slot is taken, so starting a key twice does not reset the running objective
  // or use up a second slot.
  const int32_t running = FindObjectiveSlotByKey(key);
  if (running >= 0) return running;
  const ObjectiveSlotPtr taken = TakeFreeObjectiveSlot(work);
  if (!taken) return -1;
  ObjectiveSlotTaskWork& w = *GuestRecord<ObjectiveSlotTaskWork>(work);
  // These words belong to the task's work area and not to one slot, so starting any new objective
  // clears them.
  w.status = 0;
  w.statusElapsed = 0;
  w.externalStatus = 0;
  w.externalElapsed = 0;
  ObjectiveSlot& slot = *taken;
  const uint32_t k = static_cast<uint32_t>(key);
  slot.key = key;
  slot.param = static_cast<int32_t>(ParamOfKey(k));
  slot.kind = static_cast<int32_t>(KindOfKey(k));
  slot.startValue = value;
  slot.elapsed = *math::kZero;
  slot.elapsedWhole = 0;
  slot.resultState = -1;
  slot.resultValue = kResultNone;
  slot.runState = kRunInitPending;
  slot.progress = 0;
  slot.previousProgress = 0;
  // Created before the installer runs, so the slot already has its scene object when its handlers
  // are first called.
  scene::CreateSceneObject(Marker(slot));
  const uint32_t installer = ObjectiveInstallerFor(KindOfKey(k));
  if (installer != 0u) CallGuest<void>(installer, slot.index.get());
  return slot.index;
}

ObjectiveSlotPtr TakeFreeObjectiveSlot(uint32_t work) {
  ObjectiveSlotTaskWork& w = *GuestRecord<ObjectiveSlotTaskWork>(work);
  for (ObjectiveSlot& slot : w.slots) {
    if ((slot.flags & kSlotInUse) != 0u) continue;
    // The index and the marker handle belong to the slot's place in the array and must survive the
    // wipe below.
    const be_i32 index = slot.index;
    const scene::SceneObjectHandle marker = slot.marker;
    slot = ObjectiveSlot{};
    slot.index = index;
    slot.marker = marker;
    slot.key = -1;
    slot.resultState = -1;
    slot.runState = kRunInitPending;
    slot.phase = 0;
    slot.elapsed = *math::kZero;
    slot.resultValue = kResultNone;
    slot.scriptEffectId = -1;
    slot.script = 0;
    slot.owner = work;
    // Assigned rather than combined, which also drops kSlotInitDone so that init runs for the new
    // objective.
    slot.flags = kSlotInUse;
    w.activeCount = w.activeCount + 1;
    return GuestPtrTo(&slot);
  }
  return ObjectiveSlotPtr();
}

void RunObjectiveSlot(ObjectiveSlotPtr ptr) {
  ObjectiveSlot& slot = *ptr;
  slot.flags = slot.flags & ~kSlotPerPassFlags;
  bool run = false;
  // The unsigned cast sends a negative run state to the other branch: -1 becomes 0xFFFFFFFF and is
  // not treated as pending.
  if (static_cast<uint32_t>(slot.runState.get()) <= 1u) {
    if ((slot.flags & kSlotInitDone) == 0u) {
      CallHandler(slot.initHandler, ptr);
      slot.flags = slot.flags | kSlotInitDone;
    }
    // Init may already have finished the slot; the update is then not called.
    if (slot.runState != kRunFinished) {
      slot.runState = kRunRunning;
      run = true;
    }
  } else {
    run = slot.runState == kRunRunning;
  }
  if (run) {
    slot.rate = tasks::GetGameClockRate();
    slot.rateWhole = static_cast<int32_t>(slot.rate.get());
    // Stepped before the update, so a script that the update starts is first stepped in the next
    // pass.
    if (slot.script != 0u) StepScript(slot);
    CallHandler(slot.updateHandler, ptr);
    // Copied after the update, which can therefore still compare progress with the value of the
    // pass before.
    slot.previousProgress = slot.progress;
    // Follows the update so that a new phase or result reaches the marker in the same pass.
    UpdateObjectiveSlotMarker(ptr);
    if (slot.phase > kPhaseUnderWay) {
      // Time is added last, so the update sees the time before this pass. The fraction is kept in
      // elapsed: three passes at a rate of 0.5 give 1.5, and elapsedWhole is cut to 1.
      slot.elapsed = slot.elapsed + slot.rate;
      slot.elapsedWhole = static_cast<int32_t>(slot.elapsed.get());
    }
  }
  // The flag is tested again because the handlers were given the slot and may have released it.
  if ((slot.flags & kSlotInUse) != 0u) slot.frameCount = slot.frameCount + 1;
}

void ReleaseObjectiveSlot(ObjectiveSlotPtr ptr) {
  ObjectiveSlot& slot = *ptr;
  // A second release of the same slot does nothing.
  if ((slot.flags & kSlotInUse) == 0u) return;
  scene::DestroySceneObject(Marker(slot));
  slot.markerState = 0;
  slot.scriptEffectId = -1;
  slot.script = 0;
  // Must come before the block is freed and the handler fields are zeroed, as exit handlers read
  // handlerData.
  CallHandler(slot.exitHandler, ptr);
  if (slot.handlerData != 0u) {
    ui::FreeGameMemory(slot.handlerData);
    slot.handlerData = 0;
  }
  slot.progress = 0;
  slot.initHandler = 0;
  slot.updateHandler = 0;
  slot.exitHandler = 0;
  slot.drawHandler = 0;
  slot.runState = kRunInitPending;
  slot.flags = slot.flags & ~(kSlotInUse | kSlotInitDone);
}

// The slot's script fields change only once the effect has started, so a failed start leaves a
// script that is already playing in place.
uint32_t StartObjectiveSlotScript(ObjectiveSlotPtr ptr, uint32_t entry) {
  if (entry == 0u) return 0;
  const ObjectiveScriptEntry& first = *GuestRecord<ObjectiveScriptEntry>(entry);
  if (first.word == kScriptEnd || camera::StartOverlayEffect(first.effectId) == 0u) return 0;
  ptr->script = entry;
  ptr->scriptEffectId = first.effectId;
  return 1;
}

// Only -1 means idle; 0 is a valid effect id.
uint32_t IsObjectiveScriptEffectPlaying(ObjectiveSlotPtr slot) { return slot->scriptEffectId != -1 ? 1u : 0u; }

}  // namespace korvend::objectives
