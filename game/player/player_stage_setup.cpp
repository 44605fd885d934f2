/*
 * Puts a record at its starting place for a stage and gives it fresh scene objects, score and
 * light entry. Preparation runs first because placement takes the start height and side speed from
 * the motion parameters it loads. The local flag then splits the work: a local record starts from
 * its side's position, while another one gets a course anchor and scripted state and uses
 * different part slots.
 */
#include "game/player/player_stage_setup.h"

#include "game/flow/game_state.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_stage_preparation.h"
#include "game/player/player_reticle.h"
#include "game/roster/roster.h"
#include "game/scene/scene_object.h"
#include "game/score/score_records.h"
#include "game/stage/twin_slot_task.h"
#include "game/ui/front_end_mode.h"

namespace korvend::player {
namespace {

constexpr int32_t kScriptedFlight = 7;
constexpr int32_t kFullGaugeMode = 3;
constexpr int32_t kMarkersRemoved = -2;
constexpr uint32_t kStageLightKind = 4;
constexpr uint32_t kNoLightEntry = 255;
constexpr int kDisplayParts = 13;
constexpr int kRosterParts[] = {13, 14, 15};

GuestPtr<be_f32> At(be_f32* field) { return GuestPtrTo(field); }

scene::SceneHandlePtr HandleOf(PartSlot& slot) { return scene::SceneHandlePtr(GuestPtrTo(&slot.handle).address()); }

// Index 0 is the first side; every other index counts as the second, so the lookup stays within
// two entries.
size_t Side(const PlayerRecord& r) { return r.index == 0 ? 0 : 1; }

void PlaceRecord(PlayerRecord& r) {
  const float zero = *math::kZero;
  r.scalar_a = zero;
  r.scalar_g = zero;
  for (be_f32& f : r.course_anchor) f = zero;
  // With the flag clear, the anchor and both scalars stay at the zeros written above.
  if (flow::IsGameFlag22() != 0) {
    roster::RosterEntryCopyVector(At(r.course_anchor));
    roster::RosterEntryGetFloatB(At(&r.scalar_g));
    roster::RosterEntryGetFloatA(At(&r.scalar_a));
  }
  r.position[1] = r.motion_params.words[kStartHeight];
  r.position[2] = zero;
  r.position[0] = (*kPlayerSideX)[Side(r)];
  for (be_f32& f : r.spare_vector) f = zero;
  // This branch overrides the roster's anchor from above and the state that preparation chose.
  if ((r.flags & kPlayerLocal) == 0) {
    r.spare_vector[0] = (*kOtherSideX)[Side(r)];
    r.course_anchor[0] = zero;
    r.course_anchor[1] = zero;
    r.course_anchor[2] = *kOtherStartTrack;
    r.state = kScriptedFlight;
  }
  for (be_f32& f : r.rotation) f = zero;
  for (be_f32& f : r.aim_angles) f = zero;
  r.body_offset[0] = zero;
  r.body_offset[1] = zero;
  // The forward component starts at minus the side speed, which PlayerGetScaledBodyOffset reports
  // as zero for a positive speed: -10 + 10 = 0.
  r.body_offset[2] = -float{r.motion_params.words[kSideSpeed]};
  for (be_f32& f : r.vector_d) f = zero;
  for (int i = 0; i < 16; ++i) r.model_matrix[i] = (*math::IdentityMatrix)[static_cast<size_t>(i)];
}

void RecreateParts(PlayerRecord& r) {
  if ((r.flags & kPlayerLocal) != 0) {
    for (int k = 0; k < kDisplayParts; ++k) {
      PartSlot& slot = r.slots[k];
      // An object left in the slot is destroyed before the handle is reused.
      if (scene::GetSceneObject(HandleOf(slot)) != 0) scene::DestroySceneObject(HandleOf(slot));
      scene::CreateSceneObject(HandleOf(slot));
      slot.step = 0;
      slot.level = 0;
    }
    r.fill_height = *math::kOne;
    return;
  }
  for (int k : kRosterParts) {
    PartSlot& slot = r.slots[k];
    scene::CreateSceneObject(HandleOf(slot));
    slot.alpha = *math::kOne;
    slot.step = 0;
    slot.level = 1;
  }
}

}  // namespace

void ResetPlayerForStage(GuestPtr<PlayerRecord> record) {
  PreparePlayerRecordForStage(record);
  PlayerRecord& r = *record;
  PlaceRecord(r);
  r.fill_level = ui::GetFrontEndMode() == kFullGaugeMode ? float{*math::kOne} : float{*kInitialGauge};
  r.tally = *math::kZero;
  r.roster_mode = kMarkersRemoved;
  r.roster_mode_prev = kMarkersRemoved;
  stage::ActivateTwinSlot(r.index);
  CreatePlayerMainObject(record);
  RecreateParts(r);
  score::ResetScoreRecord(r.index);
  const uint32_t entry = flow::AllocLtetEntry(kStageLightKind);
  r.stage_entry = static_cast<int32_t>(entry);
  // The value 255 means no entry was allocated; it is stored in the record but not activated.
  if (entry != kNoLightEntry) flow::SetLtetEntryActive(entry, 1);
}

}  // namespace korvend::player
