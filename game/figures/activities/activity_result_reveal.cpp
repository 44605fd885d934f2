/*
 * Plays the result reveal as small state machines whose states live in the body's side slots, each
 * moving on by at most one step per call. The player's badge enters, holds beside a mark and
 * leaves; a second badge then follows, with a rank badge if there is one, and stays until the
 * body's ending word is set. In mode 2 two column badges show the outcome during the first part
 * and start to leave when the player's badge does. UpdateResultReveal must be called repeatedly,
 * since it also advances the animations the states wait for.
 */
#include "game/figures/activities/activity_result_reveal.h"

#include "game/audio/sound_calls.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/figures/activities/result_panels.h"
#include "game/flow/game_state.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_object_animation.h"

#include <cstddef>

namespace korvend::figures {
namespace {

constexpr uint32_t kGameMaskMuted = 3;
constexpr int32_t kComparedMode = 2;
constexpr int32_t kNoLeader = -1;
constexpr int32_t kNoRank = -1;
constexpr int32_t kRankNodeCount = 4;

ActivityBody& Body(uint32_t body) { return *GuestRecord<ActivityBody>(body); }

uint32_t Label(uint32_t k) { return kResultPanelLabels.address() + k * static_cast<uint32_t>(sizeof(core::ImageText<8>)); }
// Gives the guest address of a node name: offset picks the field of RevealNodes, index the name
// within it.
uint32_t Node(size_t offset, int32_t index = 0) {
  return kRevealNodes.address() + static_cast<uint32_t>(offset) + static_cast<uint32_t>(index) * sizeof(ResultName);
}

void BadgeIn(scene::SceneHandlePtr h) { scene::SetSceneObjectAnimation(h, Label(0), Label(1)); }
void BadgeOut(scene::SceneHandlePtr h) { scene::SetSceneObjectAnimation(h, Label(4), Label(5)); }
// Hands over the idle pair along with the entry, so no later state has to switch to it, as Idle
// does after BadgeIn.
void BadgeInThenIdle(scene::SceneHandlePtr h) {
  scene::SetSceneObjectAnimations(h, Label(0), Label(1), (*kMarkerAnimIdle)[0].get(), (*kMarkerAnimIdle)[1].get());
}
void Idle(scene::SceneHandlePtr h) {
  scene::SetSceneObjectLoop(h, 1);
  scene::SetSceneObjectAnimation(h, (*kMarkerAnimIdle)[0].get(), (*kMarkerAnimIdle)[1].get());
}
// Looping is switched off before the exit starts, because the states that follow wait for that
// animation to be done.
void Leave(scene::SceneHandlePtr h) {
  scene::SetSceneObjectLoop(h, 0);
  BadgeOut(h);
}

// The cue is chosen from column c's side: with leader 1, column 0 gets the losing cue and column 1
// the winning one.
uint32_t OutcomeCue(int32_t leader, int32_t c) {
  if (leader == kNoLeader) return kCueResultDraw;
  return leader == c ? kCueResultWin : kCueResultLose;
}

void StepPlayerBadge(uint32_t body) {
  ActivityBody& b = Body(body);
  const int32_t p = b.player.get();
  // side_slots has no entry for slot 0, so its index is the slot number less 1.
  ActivitySideSlot& s = b.side_slots[kFirstPanelSlot - 1 + p];
  const scene::SceneHandlePtr badge = ResultSlotHandle(body, kFirstPanelSlot + p);
  const scene::SceneHandlePtr mark = ResultSlotHandle(body, kExtraObjectSlot);
  const scene::SceneHandlePtr rank = ResultSlotHandle(body, kRankObjectSlot);
  const int32_t state = s.state.get();
  switch (state) {
    case 0:
      SetupResultObject(badge, Node(offsetof(RevealNodes, first)), kPanelBankD->get(), false);
      BadgeIn(badge);
      s.state = 1;
      break;
    case 1:
    case 4:
    case 6:
    case 9:
      // The waiting states share this step: once the badge's animation is done, the state goes up
      // by one.
      if (scene::IsSceneObjectAnimationDone(badge) != 0) s.state = state + 1;
      break;
    case 2:
      Idle(badge);
      SetupResultObject(mark, Node(offsetof(RevealNodes, player), p), kPanelBankD->get(), true);
      s.state = 3;
      break;
    case 3:
      // The first badge stays as long as lifetime is at or above kRevealHoldFrames.
      if (b.lifetime.get() >= kRevealHoldFrames) break;
      Leave(badge);
      scene::DestroySceneObject(mark);
      s.state = 4;
      break;
    case 5:
      // The second badge reuses the first one's handle, which is why state 4 waits for the exit to
      // end.
      SetupResultObject(badge, Node(offsetof(RevealNodes, second)), kMarkerDescLastFloat->get(), false);
      BadgeIn(badge);
      s.state = 6;
      break;
    case 7: {
      Idle(badge);
      const int32_t r = b.rank_class.get();
      // A rank outside 0 to 3 shows no rank badge and plays no cue, but the state still moves on
      // to 8.
      if (r != kNoRank && r >= 0 && r < kRankNodeCount) {
        SetupResultObject(rank, Node(offsetof(RevealNodes, rank), r), kPanelBankD->get(), true);
        BadgeInThenIdle(rank);
        audio::PlaySound(kCueRankBadge);
      }
      s.state = 8;
      break;
    }
    case 8:
      if (b.ending.get() == 0) break;
      Leave(badge);
      Leave(rank);
      s.state = 9;
      break;
    case 10:
      // No state follows, so later calls come back here.
      scene::DestroySceneObject(badge);
      scene::DestroySceneObject(rank);
      break;
    default:
      break;
  }
  scene::AdvanceSceneObjectAnimation(badge);
  scene::AdvanceSceneObjectAnimation(mark);
}

void StepColumnBadge(uint32_t body, int32_t c) {
  ActivityBody& b = Body(body);
  ActivitySideSlot& s = b.side_slots[kSecondPanelSlot - 1 + c];
  const scene::SceneHandlePtr badge = ResultSlotHandle(body, kSecondPanelSlot + c);
  const int32_t leader = b.leader.get();
  switch (s.state.get()) {
    case 0:
      if (leader == kNoLeader && c == 0) {
        s.state = 4;  // the tie's badge is column 1's
      } else {
        const uint32_t node = leader == kNoLeader ? Node(offsetof(RevealNodes, tie))
                                                  : Node(offsetof(RevealNodes, column), leader == c ? 0 : 1);
        SetupResultObject(badge, node, kPanelBank->get(), true);
        BadgeInThenIdle(badge);
        s.state = 1;
      }
      // Sits after the branch, so on a tie player 0 still gets the draw cue although column 0 has
      // no badge. State 0 is left in this same call, so the cue plays once.
      if (c == b.player.get() && flow::TestGameMaskWord(kGameMaskMuted) == 0u) audio::PlaySound(OutcomeCue(leader, c));
      break;
    case 1:
      // Tests for exactly 4, so this step must run while the player's badge is in that state, or
      // the column badge would stay.
      if (b.side_slots[kFirstPanelSlot - 1 + b.player.get()].state.get() != 4) break;
      Leave(badge);
      s.state = 2;
      break;
    case 2:
      if (scene::IsSceneObjectAnimationDone(badge) != 0) s.state = 3;
      break;
    case 3:
      scene::DestroySceneObject(badge);
      s.state = 4;
      break;
    default:
      break;
  }
  scene::AdvanceSceneObjectAnimation(badge);
}

}  // namespace

void UpdateResultReveal(uint32_t body) {
  // Runs first, so when the player's badge enters state 4 the column badges see it in the same
  // call and leave with it.
  StepPlayerBadge(body);
  if (Body(body).mode.get() != kComparedMode) return;
  for (int32_t c = 0; c < 2; ++c) StepColumnBadge(body, c);
  scene::AdvanceSceneObjectAnimation(ResultSlotHandle(body, kRankObjectSlot));
}

}  // namespace korvend::figures
