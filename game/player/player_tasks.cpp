/*
 * Creates the two player tasks of a stage and supplies their handlers, which work on the same
 * array of player records. The control task resets, updates and draws the records and releases
 * their sounds, scene objects and light entries at the end. The effect task owns the model
 * instances, runs the effects and draws the boost sprite. Play state and the local flag decide
 * which records a handler touches and in what order.
 */
#include "game/player/player_tasks.h"

#include "game/flow/game_state.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_drawing.h"
#include "game/models/sprite_anim.h"
#include "game/player/player_effects.h"
#include "game/player/player_record_update.h"
#include "game/player/player_stage_setup.h"
#include "game/player/player_boost_sprite.h"
#include "game/player/player_overlay_values.h"
#include "game/player/player_sounds.h"
#include "game/player/player_records.h"
#include "game/player/player_type_words.h"
#include "game/roster/roster.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/scene_object.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::player {
namespace {

constexpr int32_t kControlGroup = 6;
constexpr int32_t kEffectGroup = 9;
constexpr uint32_t kRosterFrameFlags = 0x600000;
constexpr uint32_t kStageEntryKind = 4;
constexpr int32_t kNoStageEntry = 255;
constexpr uint32_t kStageEndFlags = kPlayerStatus | kPlayerFadeIn;
constexpr uint32_t kEffectInitClearedFlags = kPlayerShowRequest | kPlayerLeaving;

// Guest addresses of the handlers, not host function pointers, since the task record stores them
// for the guest's function table.
struct TaskHandlers {
  uint32_t init, update, exit, draw;
};

uint32_t CreatePlayerTask(uint32_t tag, int32_t group, const TaskHandlers& h, uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(tag, 0, group);
  if (!task) {
    VELA_LOG("player", spdlog::level::err, "PlayerTasksCreate: no task record for tag 0x{:08X}", tag);
    return 0;
  }
  tasks::SetTaskHandlers(task, h.init, h.update, h.exit, h.draw);
  // The record array is the task's work area, which is how the handlers come by their records
  // argument.
  tasks::AttachTaskWorkArea(task, PlayerRecordsAddress());
  tasks::SetTaskOptions(task, options);
  return 1;
}

GuestPtr<PlayerRecord> RecordOf(RecordsPtr records, int i) { return GuestPtrTo(&records[i]); }

bool IsLocal(const PlayerRecord& record) { return (record.flags & kPlayerLocal) != 0; }

scene::SceneHandlePtr HandleOf(scene::SceneObjectHandle& handle) {
  return scene::SceneHandlePtr(GuestPtrTo(&handle).address());
}

GuestPtr<scene::ModelInstance> InstanceOf(const PlayerRecord& record) {
  return GuestPtr<scene::ModelInstance>(record.model_instance);
}

}  // namespace

uint32_t PlayerTasksCreate(uint32_t options) {
  const TaskHandlers control{GuestAddressOf<&PlayerControlInit>(), GuestAddressOf<&PlayerControlUpdate>(),
                             GuestAddressOf<&PlayerControlExit>(), GuestAddressOf<&DrawPlayerRecords>()};
  const TaskHandlers effects{GuestAddressOf<&PlayerEffectsInit>(), GuestAddressOf<&PlayerEffectsUpdate>(),
                             GuestAddressOf<&PlayerEffectsExit>(), GuestAddressOf<&PlayerEffectsDraw>()};
  uint32_t made = CreatePlayerTask(kPlayerControlTag, kControlGroup, control, options);
  // The bitwise form runs the second creation even if the first was refused, and 1 & 0 leaves 0 as
  // the result.
  made &= CreatePlayerTask(kPlayerEffectTag, kEffectGroup, effects, options);
  return made;
}

void PlayerControlInit(RecordsPtr records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    // A record with play state 0 is not in use and keeps its old contents.
    if (records[i].play_state != 0) ResetPlayerForStage(RecordOf(records, i));
  }
}

void PlayerControlUpdate(RecordsPtr records) {
  roster::RosterClearFlags(kRosterFrameFlags);
  if (flow::IsGameFlag23() != 0) {
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      // This pass does not look at the play state, so an unused non-local record is updated from
      // the roster too. One that is in play gets this call and then UpdatePlayerRecord in the last
      // loop.
      if (!IsLocal(records[i])) UpdateRosterPlayer(RecordOf(records, i));
    }
  }
  // Local records are updated before the others, whatever their index, so the second group runs
  // against local state that is already current for this frame.
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    if (records[i].play_state == 0 || !IsLocal(records[i])) continue;
    UpdatePlayerRecord(RecordOf(records, i));
    PushPlayerOverlayValues(RecordOf(records, i));
  }
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    if (records[i].play_state != 0 && !IsLocal(records[i])) UpdatePlayerRecord(RecordOf(records, i));
  }
}

void PlayerControlExit(RecordsPtr records) {
  // Covers both unused and used records, because the play state may have changed since the stage
  // began.
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = records[i];
    r.scalar_c = *math::kZero;
    models::ResetSpriteAnim(GuestPtrTo(&r.motion_clip).address());
    scene::DestroySceneObject(HandleOf(r.reticle.handle));
    for (PartSlot& slot : r.slots) scene::DestroySceneObject(HandleOf(slot.handle));
    StopPlayerSounds(RecordOf(records, i));
    // The entry number is needed for unlinking, so it is overwritten with 255 only afterwards.
    flow::UnlinkLtetEntry(kStageEntryKind, static_cast<uint32_t>(int32_t{r.stage_entry}));
    r.stage_entry = kNoStageEntry;
    r.flags = r.flags & ~kStageEndFlags;
  }
}

void DrawPlayerRecords(RecordsPtr records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    if (records[i].play_state != 0) DrawPlayerRecord(RecordOf(records, i));
  }
}

void PlayerEffectsInit(RecordsPtr records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = records[i];
    const int32_t model = static_cast<int32_t>(GetPlayerVariantWord(r.variant));
    // An instance is made for each record, in play or not. The body kind is the one SetTypeValues
    // stores, and the variant number is wrapped onto its table by the lookup.
    r.model_instance = scene::CreateModelInstance(r.body_kind, model, 0, 1, static_cast<uint32_t>(int32_t{r.index}))
                           .address();
    r.debris_timer = *math::kZero;
    // Clearing both request bits keeps a leftover from the last stage from making
    // PlayerEffectsUpdate process an unused record.
    r.flags = r.flags & ~kEffectInitClearedFlags;
    r.effect_a = 0u;
    r.effect_b = 0u;
    r.trail_effect = 0u;
    r.wreck_effect = 0u;
  }
}

void PlayerEffectsUpdate(RecordsPtr records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    const PlayerRecord& r = records[i];
    // A record whose play state is already 0 is still updated while a show request or leaving bit
    // is set, so that effect work can go on after play has ended.
    if (r.play_state != 0 || (r.flags & kEffectInitClearedFlags) != 0) UpdatePlayerEffects(RecordOf(records, i));
  }
}

void PlayerEffectsExit(RecordsPtr records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& r = records[i];
    scene::DestroyModelInstance(InstanceOf(r));
    // Zeroed right after the destruction so the record does not keep the address of a destroyed
    // instance.
    r.model_instance = 0u;
    ReleasePlayerLinkedObjects(RecordOf(records, i));
  }
}

void PlayerEffectsDraw(RecordsPtr records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    if (records[i].play_state != 0) DrawPlayerBoostSprite(RecordOf(records, i));
  }
}

}  // namespace korvend::player
