/*
 * Turns the layer time into a whole frame number and from it decides which entries are shown,
 * which slot of the bank is selected and whether a sprite is drawn. The update handlers first
 * advance the scene object in the layer's buffer, if there is one, and then apply the frame's
 * choices. The timelines remember no earlier frame, so a jump in time needs no catching up.
 */
#include "game/scene/layer_timelines.h"

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/score/slot_bank_operations.h"
#include "game/scene/layer_effects.h"
#include "game/scene/scene_draw_conversions.h"
#include "game/scene/scene_object.h"
#include "game/sprites/sprite_draw_entries.h"
#include "generated/default/guest_thread.h"

namespace korvend::scene {
namespace {

using stage::SceneLayerWork;

// T1: the first group shows up to this frame, the second after it; slot 1
// of the bank is selected in [kT1SlotOneFirst, kT1SlotOneLast].
constexpr int32_t kT1LastFirstGroupFrame = 1300;
// Both ends lie after frame 1300, so slot 1 is selected only while T1 has the bank enabled.
constexpr int32_t kT1SlotOneFirst = 1651;
constexpr int32_t kT1SlotOneLast = 1800;

// T2: the bank's slot by frame range; any other frame turns the bank off.
struct BankRange {
  int32_t first;
  int32_t last;
  int32_t slot;
};
// The ranges neither overlap nor leave a gap between 1011 and 3000: frame 1300 gives slot 0, 1301
// gives slot 1, and 1010 matches none.
constexpr BankRange kT2Ranges[] = {{1011, 1300, 0}, {1301, 1460, 1}, {1461, 1730, 2}, {1731, 3000, 0}};

// Sprite package slot 21, element 39.
constexpr uint32_t kTimedSprite = 0x150027;
constexpr int32_t kTimedSpriteFirst = 361;
constexpr int32_t kTimedSpriteLast = 620;

void AdvanceBufferObject(GuestPtr<SceneLayerWork> work) {
  const SceneHandlePtr handle{stage::GetSceneLayerBuffer(work)};
  if (handle) AdvanceSceneObjectAnimation(handle);
}

void SetGamePointToOrigin() {
  GuestStackScratch origin(12);
  for (int32_t axis = 0; axis < 3; ++axis) origin.as<be_f32>()[axis] = *math::kZero;
  flow::SetGamePointA(GuestPtr<be_f32>(origin.address()));
}

void RunTimelineT1(GuestPtr<SceneLayerWork> work, const int32_t (&first)[3], const int32_t (&second)[2]) {
  AdvanceBufferObject(work);
  SetGamePointToOrigin();
  const int32_t frame = GetSceneLayerFrame();
  // 1 at frame 1300, 0 at 1301; the second group and the bank take early ^ 1, so they are on
  // exactly when the first group is off.
  const uint8_t early = frame <= kT1LastFirstGroupFrame ? 1 : 0;
  // The order of the arrays matters because the values count down: in timeline A entries 5, 6 and
  // 8 get 2, 1 and 0, entries 4 and 7 get 1 and 0.
  for (uint32_t k = 0; k < 3; ++k) stage::SetSceneElementObjectFlag(work, first[k], early, 2 - k);
  for (uint32_t k = 0; k < 2; ++k) stage::SetSceneElementObjectFlag(work, second[k], early ^ 1, 1 - k);
  score::SetSlotBankEnabled(early ^ 1);
  score::SelectSlotBankSlot(frame >= kT1SlotOneFirst && frame <= kT1SlotOneLast ? 1 : 0);
}

}  // namespace

int32_t GetSceneLayerFrame() { return TruncateToInt32(stage::GetSceneLayerTime()); }

void UpdateLayerTimelineA(GuestPtr<SceneLayerWork> work) { RunTimelineT1(work, {5, 6, 8}, {4, 7}); }

void UpdateLayerTimelineB(GuestPtr<SceneLayerWork> work) { RunTimelineT1(work, {6, 7, 9}, {5, 8}); }

void UpdateLayerBankTimeline(GuestPtr<SceneLayerWork> work) {
  AdvanceBufferObject(work);
  score::SetSlotBankEnabled(1);
  const int32_t frame = GetSceneLayerFrame();
  const BankRange* range = nullptr;
  for (const BankRange& candidate : kT2Ranges) {
    if (frame >= candidate.first && frame <= candidate.last) range = &candidate;
  }
  if (range != nullptr) {
    score::SelectSlotBankSlot(range->slot);
  } else {
    score::SetSlotBankEnabled(0);
  }
  UpdatePlacedObjects();
}

void DrawLayerTimedSprite(GuestPtr<SceneLayerWork>) {
  const int32_t frame = GetSceneLayerFrame();
  if (frame < kTimedSpriteFirst || frame > kTimedSpriteLast) return;
  // The identity is submitted before the draw so that the sprite does not take on the matrix that
  // was on top; the pop keeps the stack balanced.
  math::MatrixPushIdentity();
  math::MatrixSubmitTop();
  sprites::DrawSpriteById(kTimedSprite);
  math::MatrixPop();
}

}  // namespace korvend::scene
