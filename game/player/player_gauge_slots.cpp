/*
 * Drives the gauge, dial and meter displays as small state machines, one per slot, whose state is
 * kept in slot.step between calls. Setup steps fall through into the steps that repeat, so a new
 * object is already updated in the call that creates it, except for the gauge frame. The alert
 * writes fill_height, and the frame and fill read it as their vertical scale, so all three move
 * together. Special mode and a full gauge are the conditions that switch animations and nodes.
 */
#include "game/player/player_gauge_slots.h"

#include "game/audio/sound_calls.h"
#include "game/draw/image_constants_draw.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player.h"
#include "game/player/player_slot_objects.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <bit>

namespace korvend::player {
namespace {

constexpr uint32_t kDialModel = 0x2002A;
constexpr uint32_t kGaugeModel = 0x20023;
constexpr uint32_t kMeterBarModel = 0x20026;
constexpr uint32_t kWarningModel = 0x20027;
constexpr uint32_t kAlertCue = 0x10042;
constexpr int32_t kWarnStep = 10;
// Motion states whose pulled-back lever the dial shows unscaled.
constexpr int32_t kUnscaledStates[] = {1, 4, 6};

bool Full(const PlayerRecord& r) { return r.fill_level >= *math::kOne; }

// An object's settable state, read, changed by placement and written back.
class SlotState {
 public:
  explicit SlotState(PartSlot& slot) : slot_(slot), scratch_(sizeof(scene::SceneObjectState)) {
    scene::GetSceneObjectState(SlotHandle(slot_), ptr());
  }
  // The write-back happens on destruction, so changes take effect when the SlotState goes away. A
  // copy would write the state twice, hence the deleted copy operations.
  ~SlotState() { scene::SetSceneObjectState(SlotHandle(slot_), ptr()); }
  SlotState(const SlotState&) = delete;
  SlotState& operator=(const SlotState&) = delete;

  // Position and pivot at (x, y, zero), the scale (sx, sy, sz).
  void Place(float x, float y, float sx, float sy, float sz) {
    scene::SceneObjectState& s = *ptr();
    // The state's fields are raw words, so the float's bits are stored unchanged instead of being
    // converted to an integer.
    s.position[0] = std::bit_cast<uint32_t>(x);
    s.position[1] = std::bit_cast<uint32_t>(y);
    s.position[2] = std::bit_cast<uint32_t>(float{*math::kZero});
    s.pivot[0] = s.position[0];
    s.pivot[1] = s.position[1];
    s.pivot[2] = s.position[2];
    s.scale[0] = std::bit_cast<uint32_t>(sx);
    s.scale[1] = std::bit_cast<uint32_t>(sy);
    s.scale[2] = std::bit_cast<uint32_t>(sz);
  }

 private:
  GuestPtr<scene::SceneObjectState> ptr() const { return GuestPtr<scene::SceneObjectState>(scratch_.address()); }

  PartSlot& slot_;
  GuestStackScratch scratch_;
};

void SetDialNode(PartSlot& slot, const ImageConstant<DisplayName>& node, float value) {
  // The node is looked up by name on every call, so no node reference has to be kept across a
  // recreated object.
  const scene::SceneHandlePtr handle = SlotHandle(slot);
  scene::SetSceneObjectNodeTime(handle, scene::FindSceneObjectNode(handle, node.address()), 1, value);
}

// min(rate x (t - start), one): the share of a ramp, negative before it.
float Ramp(PartSlot& slot, float start) {
  return std::min(*kAlertTimeScale * (scene::GetSceneObjectTime(SlotHandle(slot)) - start), float{*math::kOne});
}

bool Done(PartSlot& slot) { return scene::IsSceneObjectAnimationDone(SlotHandle(slot)) != 0; }

void PlaceFill(PlayerRecord& r, PartSlot& slot) {
  // The temporary lives until the end of this statement, and its destructor then sends the new
  // placement to the object. The level stretches the fill sideways, the alert's height vertically.
  SlotState(slot).Place(*kGaugeX, *kGaugeY, r.fill_level, r.fill_height, *math::kOne);
}

// The warning's level for the shown share of the maximum: 0 (none) above
// the first level, then 1..3; a 0/0 share (NaN) is below every level.
int32_t WarningLevel(float share) {
  // The comparison is strict, so a share exactly at the first level already warns.
  if (share > *kWarnLevel1) return 0;
  if (share > *kWarnLevel2) return 1;
  if (share > *kWarnLevel3) return 2;
  return 3;
}

}  // namespace

float DialValue(float lever, int32_t state) {
  float x = lever;
  const bool unscaled = std::find(std::begin(kUnscaledStates), std::end(kUnscaledStates), state) !=
                        std::end(kUnscaledStates);
  // A lever of -0.5 is multiplied by kDialNegativeScale in state 2 but stays -0.5 in state 4. The
  // range tests below see the scaled value.
  if (!unscaled && x < *math::kZero) x = x * *kDialNegativeScale;
  // Each range has its own line. At the low edge itself the first term is zero, so the result is
  // kDialLowBase.
  if (x <= *kDialLowEdge) return ((x - *kDialLowEdge) * *kDialLowSlope) * *kDialLowScale + *kDialLowBase;
  if (x <= *math::kZero) return (x * *kDialMidSlope) * *kDialMidScale + *kDialMidBase;
  return ((*math::kOne + x) * *kHitSoundInterval) * *kDialHighScale;
}

void UpdateDialSlot(RecordPtr record) {
  PlayerRecord& r = *record;
  PartSlot& slot = r.slots[1];
  const float v = DialValue(r.speed_factor, r.state);
  // A reference into the slot, so each assignment to state is kept for the next call.
  be_i32& state = slot.step;
  switch (state) {
    case 0:
      scene::CreateSceneObjectFromData(SlotHandle(slot), kDialModel, *draw::kDefaultLayer);
      scene::SetSceneObjectLoop(SlotHandle(slot), 1);
      state = 1;
      [[fallthrough]];
    case 1:
      scene::SelectSceneObjectNode(SlotHandle(slot), kDialNodeA.address());
      state = 2;
      [[fallthrough]];
    case 2:
      SetDialNode(slot, kDialNodeA, v);
      // The switch takes effect in the next call, where step 3 selects the other node; this call
      // has still set the time on the first one.
      if (InSpecialMode(r)) state = 3;
      break;
    case 3:
      scene::SelectSceneObjectNode(SlotHandle(slot), kDialNodeB.address());
      state = 4;
      [[fallthrough]];
    case 4:
      SetDialNode(slot, kDialNodeB, v);
      if (!InSpecialMode(r)) state = 1;
      break;
    default:
      break;
  }
}

// Takes the alert through idle, rise, hold, special mode and fall, then back to idle. Steps 0 and
// 1 prepare, 2, 6 and 10 wait for the gauge or the mode, and 4, 8 and 12 wait for an animation to
// end. A gauge that drains without special mode goes from 6 straight to the fall at 11.
void UpdateAlertSlot(RecordPtr record) {
  PlayerRecord& r = *record;
  PartSlot& slot = r.slots[4];
  const scene::SceneHandlePtr handle = SlotHandle(slot);
  be_i32& state = slot.step;
  switch (state) {
    case 0:
      CreateSlot(slot, 0, kGaugeModel);
      scene::SelectSceneObjectNode(handle, kAlertNode.address());
      state = 1;
      [[fallthrough]];
    case 1:
      scene::SetSceneObjectLoop(handle, 1);
      // Each return to idle puts the height back to one, whatever the fall had reached.
      r.fill_height = *math::kOne;
      PlaySlot(slot, kAlertIdleAnim);
      state = 2;
      [[fallthrough]];
    case 2:
      if (Full(r) || InSpecialMode(r)) state = 3;
      break;
    case 3:
      PlaySlot(slot, kAlertRiseAnim);
      scene::SetSceneObjectLoop(handle, 0);
      audio::PlaySound(kAlertCue);
      // Leaving this step at once is what makes the cue sound only once per rise.
      state = 4;
      break;
    case 4:
      // kDisplayLayer serves here as the span of the ramp: a share of 0.5 adds half of it to one.
      r.fill_height = Ramp(slot, *kAlertRiseStart) * *kDisplayLayer + *math::kOne;
      if (Done(slot)) state = 5;
      break;
    case 5:
      scene::SetSceneObjectLoop(handle, 1);
      r.fill_height = *kDefaultLevel;
      PlaySlot(slot, kAlertHoldAnim);
      state = 6;
      break;
    case 6:
      if (InSpecialMode(r)) {
        state = 7;
      } else {
        if (!Full(r)) state = 11;
        break;
      }
      // Entering special mode starts its animation in this same call, while a drained gauge has
      // left the switch above and starts its fall in the next.
      [[fallthrough]];
    case 7:
      PlaySlot(slot, kAlertFlagAnim);
      scene::SetSceneObjectLoop(handle, 0);
      state = 8;
      break;
    case 8:
      if (Done(slot)) state = 9;
      break;
    case 9:
      scene::SetSceneObjectLoop(handle, 1);
      PlaySlot(slot, kAlertFlagLoopAnim);
      state = 10;
      break;
    case 10:
      if (InSpecialMode(r)) break;
      state = 11;
      [[fallthrough]];
    case 11:
      scene::SetSceneObjectLoop(handle, 0);
      PlaySlot(slot, kAlertFallAnim);
      state = 12;
      [[fallthrough]];
    case 12:
      r.fill_height = Ramp(slot, *kAlertFallStart) * *kAlertFallSpan + *kDefaultLevel;
      if (Done(slot)) state = 1;
      // A gauge that fills again cuts the fall short. Step 1 then falls through to 2, which sees
      // the full gauge and leads to a new rise.
      if (Full(r)) state = 1;
      break;
    default:
      break;
  }
}

// Set up in the first call only; from the second on the frame stands at the
// gauge's place, scaled by the gauge's height.
void UpdateGaugeFrameSlot(RecordPtr record) {
  PlayerRecord& r = *record;
  PartSlot& slot = r.slots[5];
  if (slot.step == 0) {
    ui::DefaultSceneDesc desc;
    desc->flags = desc->flags | kCreateLooping;
    desc->model_id = kGaugeModel;
    desc->layer = *kDisplayLayer;
    scene::SetupSceneObject(SlotHandle(slot), desc.ptr());
    scene::SelectSceneObjectNode(SlotHandle(slot), kGaugeFrameNode.address());
    slot.step = 1;
  } else if (slot.step == 1) {
    SlotState(slot).Place(*kGaugeX, *kGaugeY, *math::kOne, r.fill_height, *math::kOne);
  }
}

void UpdateGaugeFillSlot(RecordPtr record) {
  PlayerRecord& r = *record;
  PartSlot& slot = r.slots[6];
  be_i32& state = slot.step;
  switch (state) {
    // The braces end the descriptor's lifetime before the next case label, since a switch may not
    // jump into the scope of an initialized object.
    case 0: {
      ui::DefaultSceneDesc desc;
      desc->flags = desc->flags | kCreateLooping;
      desc->model_id = kGaugeModel;
      desc->position[0] = *kGaugeCreateX;
      desc->position[1] = *kGaugeCreateY;
      desc->position[2] = *math::kZero;
      desc->pivot[0] = *kGaugeCreateX;
      desc->pivot[1] = *kGaugeCreateY;
      desc->pivot[2] = *math::kZero;
      desc->layer = *kDisplayLayer;
      scene::SetupSceneObject(SlotHandle(slot), desc.ptr());
      state = 1;
    }
      [[fallthrough]];
    case 1:
      scene::SelectSceneObjectNode(SlotHandle(slot), kGaugeNodeA.address());
      state = 2;
      [[fallthrough]];
    case 2:
      PlaceFill(r, slot);
      if (Full(r)) state = 3;
      break;
    case 3:
      scene::SelectSceneObjectNode(SlotHandle(slot), kGaugeNodeB.address());
      state = 4;
      [[fallthrough]];
    case 4:
      PlaceFill(r, slot);
      // Both conditions must fail before the filling node returns, so the full look stays while
      // special mode lasts even if the level is dropping.
      if (!InSpecialMode(r) && !Full(r)) state = 1;
      break;
    default:
      break;
  }
}

// Paused, so its time is only what is set here: the bar's animation time
// is the shown energy's share of the maximum; with no maximum it stands at
// the animation's start.
void UpdateMeterBarSlot(RecordPtr record) {
  PlayerRecord& r = *record;
  PartSlot& slot = r.slots[8];
  const scene::SceneHandlePtr handle = SlotHandle(slot);
  const bool created = slot.step == 0;
  if (created) {
    CreateSlot(slot, kCreatePaused, kMeterBarModel);
    slot.step = slot.step + 1;
  }
  // The creating call goes on to set the time, and so does each later call at step 1; with another
  // step value the slot is left alone.
  if (!created && slot.step != 1) return;
  // Handled apart to avoid dividing by zero. The handle is checked first because the start time is
  // read through it.
  if (r.meter_max == 0) {
    if (*handle) scene::SetSceneObjectTime(handle, (*handle)->start);
    return;
  }
  // The casts keep the division in floating point: 30 of 120 gives a quarter of kMeterBarTime,
  // where an integer quotient would be zero.
  scene::SetSceneObjectTime(handle,
                            *kMeterBarTime * static_cast<float>(r.meter_shown) / static_cast<float>(r.meter_max));
}

void UpdateMeterWarningSlot(RecordPtr record) {
  PlayerRecord& r = *record;
  PartSlot& slot = r.slots[10];
  const int32_t level = WarningLevel(static_cast<float>(r.meter_shown) / static_cast<float>(r.meter_max));
  if (level == 0) {
    if (slot.step != 0) {
      scene::DestroySceneObject(SlotHandle(slot));
      slot.step = 0;
    }
    return;
  }
  // The tens digit holds the level and the unit tells whether it is shown. Going from level 1 to
  // 2, step 11 becomes 20, the object is rebuilt and the step ends at 21; the next call finds 21 /
  // 10 = 2 and returns below.
  if (slot.step / kWarnStep != level) slot.step = level * kWarnStep;
  if (slot.step != level * kWarnStep) return;
  scene::DestroySceneObject(SlotHandle(slot));
  CreateSlot(slot, kCreateLooping, kWarningModel);
  // The levels' animations lie one after another from kWarnAnim, so level 3 starts two entries in.
  // The end name directly follows the start name within an entry.
  const uint32_t start = kWarnAnim.address() + static_cast<uint32_t>(level - 1) * sizeof(DisplayAnim);
  scene::SetSceneObjectAnimation(SlotHandle(slot), start, start + sizeof(DisplayName));
  slot.step = slot.step + 1;
}

}  // namespace korvend::player
