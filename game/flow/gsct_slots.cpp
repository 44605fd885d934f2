// The state machines of the decision screen's eleven slots, run once per
// update in the order the screen's objects depend on: slot 9 leads and sets
// the phase that the others follow in the same update.

#include "game/flow/game_state.h"
#include "game/flow/gsct_task.h"
#include "game/flow/image_constants_game_state.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/flow/key_table.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kDecisionModelKey = 0x2000A;
// The counters fade from this frame of the decided phase on.
constexpr int32_t kFadeStartFrame = 30;
// Slot 7 shares its node name with the name-entry screen's backdrop; that
// screen sits above this area and owns the string.
constexpr uint32_t kBackdropNodeName = 0x8201E5F8;

// Guest addresses of the two markers that bound a stretch of animation; the scene calls receive
// these addresses, not frame numbers.
struct Range {
  uint32_t start;
  uint32_t end;
};

template <typename A, typename B>
Range RangeOf(const A& start, const B& end) {
  return {start.address(), end.address()};
}

Range Intro() { return RangeOf(kIntroStartMarker, kIntroEndMarker); }
Range Loop() { return RangeOf(kLoopStartMarker, kLoopEndMarker); }
Range Outro() { return RangeOf(kOutroStartMarker, kOutroEndMarker); }
Range Yes() { return RangeOf(kYesStart, kYesEnd); }
Range No() { return RangeOf(kNoStart, kNoEnd); }
Range YesC() { return RangeOf(kYesCStart, kYesCEnd); }
Range YesB() { return RangeOf(kYesBStart, kYesBEnd); }
Range AltIn() { return RangeOf(kAltInStart, kAltInEnd); }
Range VariantIn() { return RangeOf(kVariantInStart, kVariantInEnd); }
Range AltLoop() { return RangeOf(kAltLoopStart, kAltLoopEnd); }
Range AltNo() { return RangeOf(kAltNoStart, kAltNoEnd); }
Range LeaveC0() { return RangeOf(kLeaveC0Start, kLeaveC0End); }
// Start and end are the same marker, so the range has no length, unlike CatLeave(1), which runs
// from that marker to kLeaveC1End.
Range EnterC1() { return RangeOf(kLeaveC1Start, kLeaveC1Start); }
Range CatLoop(uint32_t category) {
  return category == 0 ? RangeOf(kLoopC0Start, kLoopC0End) : RangeOf(kLoopC1Start, kLoopC1End);
}
Range CatSwitch(uint32_t category) {
  return category == 0 ? RangeOf(kSwitchC0Start, kSwitchC0End) : RangeOf(kSwitchC1Start, kSwitchC1End);
}
Range CatLeave(uint32_t category) {
  return category == 0 ? LeaveC0() : RangeOf(kLeaveC1Start, kLeaveC1End);
}

// One slot's object with the calls of the state tables.
class Slot {
 public:
  // Holds a reference to the slot, so a Slot can be passed by value and a state written through a
  // copy still lands in the work record.
  explicit Slot(SequenceObjectSlot& slot) : slot_(slot), handle_(SlotHandle(slot)) {}

  int32_t state() const { return slot_.state; }
  // The handlers test the state once per update, so a new state is acted on at the next update at
  // the earliest.
  void Go(int32_t state) { slot_.state = state; }

  void Create(uint32_t node, float layer = kPointMaxLength.value()) {
    scene::CreateSceneObjectWithNode(handle_, LookupKeyTable(kDecisionModelKey), node, layer);
  }
  void Anim(Range range) { scene::SetSceneObjectAnimation(handle_, range.start, range.end); }
  // The first range plays once, then the queued one.
  void Chain(Range first, Range then) {
    scene::SetSceneObjectAnimations(handle_, first.start, first.end, then.start, then.end);
  }
  void Chain() { Chain(Intro(), Loop()); }
  void LoopOn() { scene::SetSceneObjectLoop(handle_, 1); }
  void LoopOff() { scene::SetSceneObjectLoop(handle_, 0); }
  bool Done() const { return scene::IsSceneObjectAnimationDone(handle_) != 0; }
  void Destroy() { scene::DestroySceneObject(handle_); }
  void DestroyAndGo(int32_t next) {
    Destroy();
    Go(next);
  }
  // The loop ends and the range plays once; the slot moves on.
  void PlayOnce(Range range, int32_t next) {
    LoopOff();
    Anim(range);
    Go(next);
  }
  void PlayLooping(Range range, int32_t next) {
    Anim(range);
    LoopOn();
    Go(next);
  }
  // The first range, then the loop queued after it, looping.
  void ChainLooping(Range first, int32_t next) {
    Chain(first, Loop());
    LoopOn();
    Go(next);
  }
  // Once the playing animation ends, the object goes and the slot moves on.
  void DestroyWhenDone(int32_t next) {
    if (Done()) DestroyAndGo(next);
  }
  scene::SceneHandlePtr handle() const { return handle_; }

 private:
  SequenceObjectSlot& slot_;
  scene::SceneHandlePtr handle_;
};

// Only a sign of exactly 1 counts as yes; -1 and 0 both select the no side.
bool SignIsYes() { return player::PlayerGetModeSign() == 1; }

// The decided exit of the category displays and slot 5.
Range YesCOrNo() { return SignIsYes() ? YesC() : No(); }

// Works from the object's present alpha, so each update takes off one more step until 0 holds.
// Slot 9 zeroes the frame count at the decision, which makes the delay count from there: frame 29
// changes nothing, frame 30 takes the first step.
void Fade(const GsctWork& work, Slot& slot) {
  if (work.phase != kGsctDecided || work.frame_count < kFadeStartFrame) return;
  const double zero = math::kZero.value();
  const double unit = math::kOne.value();
  double alpha = scene::GetSceneObjectAlpha(slot.handle()) - kDecisionFadeStep.value();
  if (alpha < zero) alpha = zero;
  if (alpha >= unit) alpha = unit;
  scene::SetSceneObjectAlpha(slot.handle(), static_cast<float>(alpha));
}

// Drives the phase for the other slots: waiting begins when the intro animation ends, decided when
// the mode sign is no longer 0. PlayerSetBothFlag21 gets 1 for the intro and the exit, and 0 while
// the choice is open and after the exit. State 4 has no case, so the slot rests there.
void RunLeadSlot(GsctWork& work, Slot slot) {
  switch (slot.state()) {
    case 0:
      player::PlayerSetBothFlag21(1);
      slot.Create(kDecisionLeadNode.address());
      slot.Anim(Intro());
      slot.Go(1);
      break;
    case 1:
      if (!slot.Done()) break;
      player::PlayerSetBothFlag21(0);
      work.phase = kGsctWaiting;
      slot.PlayLooping(Loop(), 2);
      break;
    case 2: {
      const int32_t sign = player::PlayerGetModeSign();
      if (sign == 0) break;
      player::PlayerSetBothFlag21(1);
      // The count restarts here, before the other slots run, since Fade and GsctScreenAlpha
      // measure from the decision.
      work.frame_count = 0;
      work.phase = kGsctDecided;
      slot.LoopOff();
      if (sign == 1) slot.Anim(Yes());
      if (sign == -1) slot.Anim(Outro());
      slot.Go(3);
      break;
    }
    case 3:
      if (!slot.Done()) break;
      player::PlayerSetBothFlag21(0);
      slot.DestroyAndGo(4);
      break;
    default: break;
  }
}

void RunCounterSlot(GsctWork& work, const GsctInputs& inputs, Slot slot) {
  if (slot.state() == 0) {
    slot.Create(kDecisionCounterNode.address());
    slot.Go(1);
  } else if (slot.state() == 1) {
    if (inputs.counter_rose) scene::SetSceneObjectAnimation(slot.handle(), kCounterRestart.address(), 0);
    Fade(work, slot);
  }
}

void RunBackdropSlot(GsctWork& work, const GsctInputs& inputs, Slot slot) {
  if (slot.state() == 0) {
    // Slot 9 has already run in this update, so the backdrop appears in the same update that opens
    // the waiting phase.
    if (work.phase != kGsctWaiting) return;
    slot.Create(kBackdropNodeName);
    slot.Go(1);
  } else if (slot.state() == 1) {
    if (inputs.counter_rose) scene::SetSceneObjectTime(slot.handle(), math::kZero.value());
    Fade(work, slot);
  }
}

// One object serves both variants: a change of variant swaps the range and not the object, unlike
// slots 5 and 6, which hold one object each.
void RunVariantSlot(GsctWork& work, const GsctInputs& inputs, Slot slot) {
  const bool alt = work.variant != 0;
  switch (slot.state()) {
    case 0:
      slot.Create(kDecisionVariantNode.address());
      slot.Anim(alt ? VariantIn() : Intro());
      slot.Go(1);
      break;
    case 1:
      if (!slot.Done()) break;
      slot.PlayLooping(alt ? AltLoop() : Loop(), 2);
      break;
    case 2:
      // The loop flag is still on from PlayLooping, so a new range is enough. If the decision
      // falls in the same update, the exit range below replaces it.
      if (inputs.variant_changed) slot.Anim(alt ? AltLoop() : Loop());
      if (work.phase != kGsctDecided) break;
      slot.PlayOnce(SignIsYes() ? YesB() : alt ? AltNo() : No(), 3);
      break;
    case 3:
      slot.DestroyWhenDone(4);
      break;
    default: break;
  }
}

// Creates its object for variant 0 only. When variant 1 comes up during the waiting phase, this
// slot plays AltIn and destroys the object at its end, while slot 5, run just after it, creates
// its own with the same AltIn range.
void RunMainSlot(GsctWork& work, Slot slot) {
  const bool alt = work.variant != 0;
  switch (slot.state()) {
    case 0:
      if (alt) {
        slot.Go(kSlotNotShown);
        break;
      }
      slot.Create(kDecisionMainNode.address());
      slot.ChainLooping(Intro(), 1);
      break;
    case 1:
      // The decision is tested first, so it wins over a variant change seen in the same update. A
      // yes drops the object at once, without an exit animation.
      if (work.phase == kGsctDecided) {
        if (SignIsYes()) {
          slot.DestroyAndGo(kSlotNotShown);
        } else {
          slot.PlayOnce(No(), 2);
        }
      } else if (work.phase == kGsctWaiting && alt) {
        slot.PlayOnce(AltIn(), 2);
      }
      break;
    case 2:
      slot.DestroyWhenDone(3);
      break;
    default: break;
  }
}

// State 1 waits for variant 1 to come up; state 0 goes straight to the loop when the screen
// already starts with it.
void RunAltSlot(GsctWork& work, Slot slot) {
  const bool alt = work.variant != 0;
  switch (slot.state()) {
    case 0:
      if (!alt) {
        slot.Go(1);
        break;
      }
      slot.Create(kDecisionAltNode.address());
      slot.ChainLooping(Intro(), 2);
      break;
    case 1:
      // A change during the intro is held back until the phase moves on. If the decision is
      // already made by then, the object is created straight into its exit and skips state 2.
      if (!alt || work.phase == kGsctIntro) break;
      slot.Create(kDecisionAltNode.address());
      if (work.phase == kGsctWaiting) {
        slot.ChainLooping(AltIn(), 2);
      } else {
        slot.Anim(YesCOrNo());
        slot.Go(3);
      }
      break;
    case 2:
      if (work.phase != kGsctDecided) break;
      slot.Anim(YesCOrNo());
      slot.LoopOff();
      slot.Go(3);
      break;
    case 3:
      slot.DestroyWhenDone(4);
      break;
    default: break;
  }
}

// A category display between decisions: the switch animation when the
// category changed, else the loop again once the last animation ended.
void SwitchOrLoopCategory(Slot slot, const GsctInputs& inputs, uint32_t category) {
  // The category passed in is already the new one, so the switch range is that of the category
  // being entered; once it ends, a later update starts the loop.
  if (inputs.category_changed) {
    slot.LoopOff();
    slot.Anim(CatSwitch(category));
  } else if (slot.Done()) {
    slot.LoopOn();
    slot.Anim(CatLoop(category));
  }
}

// The category display of variant 0.
void RunCategoryASlot(GsctWork& work, const GsctInputs& inputs, Slot slot) {
  const bool alt = work.variant != 0;
  const uint32_t category = work.category;
  switch (slot.state()) {
    case 0:
      if (alt) {
        slot.Go(kSlotNotShown);
        break;
      }
      slot.Create(kDecisionCatANode.address());
      slot.Anim(Intro());
      slot.Go(1);
      break;
    case 1:
      if (alt) {
        // State 1 leaves through the C0 range whatever the category; only state 2, once a category
        // loop plays, picks the range by category.
        if (work.phase == kGsctWaiting) {
          slot.Anim(LeaveC0());
          slot.Go(3);
        } else if (work.phase == kGsctDecided) {
          slot.DestroyAndGo(kSlotNotShown);
        }
      } else if (slot.Done()) {
        slot.PlayLooping(CatLoop(category), 2);
      }
      break;
    case 2:
      if (work.phase == kGsctDecided) {
        if (alt) {
          slot.DestroyAndGo(kSlotNotShown);
        } else {
          slot.PlayOnce(No(), 3);
        }
      } else if (inputs.variant_changed) {
        slot.PlayOnce(CatLeave(category), 3);
      } else {
        SwitchOrLoopCategory(slot, inputs, category);
      }
      break;
    case 3:
      slot.DestroyWhenDone(4);
      break;
    default: break;
  }
}

// The category display of variant 1.
void RunCategoryBSlot(GsctWork& work, const GsctInputs& inputs, Slot slot) {
  const bool alt = work.variant != 0;
  const uint32_t category = work.category;
  switch (slot.state()) {
    case 0:
      if (!alt) {
        slot.Go(1);
        break;
      }
      slot.Create(kDecisionCatBNode.address());
      slot.Anim(Intro());
      slot.Go(2);
      break;
    case 1:
      if (!alt || work.phase == kGsctIntro) break;
      slot.Create(kDecisionCatBNode.address());
      if (work.phase == kGsctWaiting) {
        slot.Anim(category == 0 ? LeaveC0() : EnterC1());
        slot.Go(2);
      } else {
        slot.Anim(YesCOrNo());
        slot.Go(4);
      }
      break;
    case 2:
      // The phase is not looked at here: a decision made during the entrance takes effect in state
      // 3, after the animation ends.
      if (!slot.Done()) break;
      slot.PlayLooping(CatLoop(category), 3);
      break;
    case 3:
      if (work.phase == kGsctDecided) {
        slot.PlayOnce(YesCOrNo(), 4);
      } else {
        SwitchOrLoopCategory(slot, inputs, category);
      }
      break;
    case 4:
      slot.DestroyWhenDone(5);
      break;
    default: break;
  }
}

void RunPlayerSlot(GsctWork& work, Slot slot) {
  if (slot.state() == 0) {
    // Tested again on each update while in state 0, so the object appears whenever the flag comes
    // up, or stays absent if it does not.
    if (IsGameFlag23() == 0) return;
    const uint32_t node = player::PlayerGetId() == 0 ? kDecisionOwnNode.address() : kDecisionOtherNode.address();
    scene::CreateSceneObjectFromData(slot.handle(), LookupKeyTable(kDecisionModelKey), kPointMaxLength.value());
    scene::SelectSceneObjectNode(slot.handle(), node);
    slot.ChainLooping(Intro(), 1);
  } else if (slot.state() == 1 && work.phase == kGsctDecided) {
    slot.PlayOnce(Outro(), 2);
  }
}

// The draw code reads the number and caption parts from this object. State 1 also gates the
// caption, so renumbering the states here changes what is drawn.
void RunFrameSlot(GsctWork& work, Slot slot) {
  if (slot.state() == 0) {
    slot.Create(kDecisionFrameNode.address());
    slot.ChainLooping(Intro(), 1);
  } else if (slot.state() == 1 && work.phase == kGsctDecided) {
    slot.PlayOnce(Outro(), 2);
  }
}

// Without the loop flag the intro plays once and holds.
void RunBaseSlot(GsctWork& work, Slot slot) {
  if (slot.state() == 0) {
    slot.Create(kDecisionBaseNode.address(), kDecisionBaseLayer.value());
    slot.Chain();
    slot.Go(1);
  } else if (slot.state() == 1 && work.phase == kGsctDecided) {
    // The range is set without touching the loop flag, as this slot does not turn it on.
    slot.Anim(SignIsYes() ? Yes() : Outro());
    slot.Go(2);
  }
}

}  // namespace

// Slot 9 must stay first. When the sign turns to 1 it writes the decided phase, and in the same
// call a looping slot 4 turns to YesB and slot 6 drops its object; slots placed ahead of it would
// react one update late.
void RunGsctSlots(GsctWork& work, const GsctInputs& inputs) {
  auto& s = work.slots;
  RunLeadSlot(work, Slot(s[9]));
  RunCounterSlot(work, inputs, Slot(s[8]));
  RunVariantSlot(work, inputs, Slot(s[4]));
  RunMainSlot(work, Slot(s[6]));
  RunAltSlot(work, Slot(s[5]));
  RunCategoryASlot(work, inputs, Slot(s[3]));
  RunCategoryBSlot(work, inputs, Slot(s[2]));
  RunBackdropSlot(work, inputs, Slot(s[7]));
  RunPlayerSlot(work, Slot(s[10]));
  RunFrameSlot(work, Slot(s[1]));
  RunBaseSlot(work, Slot(s[0]));
}

}  // namespace korvend::flow
