/*
 * Chooses one flash impulse by its on-screen weight and drives a single brightness envelope from
 * it. ComputeFlashLevel first has SelectFlashImpulse age, free and weigh the entries, then may
 * restart the envelope with the chosen one before stepping it. Entries and envelope persist in the
 * FlashBlock, so every call counts as one time step.
 */
#include "game/flow/flash_level.h"

#include "game/flow/image_constants_brightness.h"
#include "game/flow/level_envelope.h"
#include "game/flow/screen_share.h"
#include "game/math/image_constants_math.h"
#include "generated/default/guest_thread.h"

namespace korvend::flow {
namespace {

void FreeAllImpulses(FlashBlock& block, float zero) {
  for (FlashImpulse& impulse : block.impulses) impulse.duration = zero;
}

}  // namespace

void SelectFlashImpulse(GuestPtr<FlashBlock> block, GuestPtr<object_pool::LevelParams> params, GuestPtr<be_u32> chosen,
                        GuestPtr<be_f32> weight) {
  const float zero = math::kZero->get();
  const float step = kBrightnessTimeStep->get();
  *weight = zero;
  *chosen = 0;
  const ScreenShareFrame frame = MakeScreenShareFrame(*params);
  for (FlashImpulse& impulse : block->impulses) {
    if (impulse.duration == zero) continue;
    if (impulse.duration <= impulse.age) {
      impulse.duration = zero;
      continue;
    }
    impulse.age = impulse.age + step;
    // A taken impulse keeps ageing and holds its entry until it expires, but it cannot start the
    // envelope a second time.
    if (impulse.taken == 1) continue;
    const float centre[3] = {impulse.position[0], impulse.position[1], impulse.position[2]};
    const std::optional<float> w = ScreenShareWeight(frame, centre, impulse.radius);
    // A loser is freed at once, not just passed over. Weights 0.3, 0.5, 0.4 in entry order choose
    // the second and free the third, while the first, already beaten, keeps its entry. On a tie
    // the later entry wins.
    if (!w || weight->get() > *w) {
      impulse.duration = zero;
      continue;
    }
    *weight = *w;
    *chosen = GuestPtrTo(&impulse).address();
  }
}

float ComputeFlashLevel(GuestPtr<FlashBlock> b, GuestPtr<object_pool::LevelParams> params) {
  FlashBlock& block = *b;
  const object_pool::LevelParams& p = *params;
  const float zero = math::kZero->get();
  const float one = math::kOne->get();
  float weight;
  uint32_t chosen;
  {
    GuestStackScratch out(2 * sizeof(be_u32));
    SelectFlashImpulse(b, params, GuestPtr<be_u32>(out.address()), GuestPtr<be_f32>(out.address() + 4));
    chosen = out.as<be_u32>()[0];
    weight = GuestRecord<be_f32>(out.address() + 4)->get();
  }
  // Checked after the selection, whose result is dropped here. One is the neutral factor in the
  // combined level.
  if (p.enable == 0) {
    FreeAllImpulses(block, zero);
    block.peak = zero;
    block.ramp_phase = kEnvelopeIdle;
    block.blend_phase = kEnvelopeIdle;
    block.output = one;
    return one;
  }
  LevelEnvelope e = ReadEnvelope(block);
  e.clock = e.clock + kBrightnessTimeStep->get();
  // A new flash takes over if it is at least as strong as the current one, or if the output is no
  // longer above one.
  if (chosen != 0 && (weight >= e.peak || e.output <= one)) {
    FlashImpulse& impulse = *GuestRecord<FlashImpulse>(chosen);
    impulse.taken = 1;
    // The clock starts at the impulse's own age, so one that waited in its entry joins the
    // envelope part-way.
    e.clock = impulse.age;
    e.ramp_phase = kEnvelopeWaiting;
    e.peak = weight;
    e.blend_phase = kEnvelopeWaiting;
  }
  StepLevelEnvelope(e, p);
  // The envelope was stepped in a local copy; without this write the next call would start from
  // the old state.
  WriteEnvelope(block, e);
  return e.output;
}

}  // namespace korvend::flow
