/*
 * Turns the controller of an input source into that source's output block and hands finished
 * blocks to readers. UpdateInputSource normalises the sticks and triggers, then ORs three sets of
 * action bits: those of the button mappings, of the preset's axes and the forced ones.
 * ReadSourceOutput goes through output_slot, so a source may read the block that the other
 * source's update wrote. Both updates should therefore have run before the frame's reads.
 */
#include "game/tasks/input_source.h"

#include "game/controllers/image_constants_controller.h"
#include "game/tasks/image_constants_input.h"
#include "game/tasks/input_map.h"

#include <cmath>

namespace korvend::tasks {
namespace {

using core::ControllerState;

// Output values 0, 1 and 3 by the stick treatment of the source's preset.
enum : int32_t {
  kPresetRightStickAxis = 1,  // value 3 from the right stick's vertical axis
  kPresetSwappedSticks = 2,   // values 0 and 1 from the right stick, 3 from the left one
  kPresetTriggerAxis = 3,     // value 3 from the right trigger
};

struct NormalisedInputs {
  float lx, ly, rx, ry, lt, rt;
};

float Normalise(int32_t raw) { return static_cast<float>(raw) * kStickScale->get(); }

NormalisedInputs NormaliseInputs(const ControllerState& c) {
  return {Normalise(c.left_x),  Normalise(c.left_y),       Normalise(c.right_x),
          Normalise(c.right_y), Normalise(c.left_trigger), Normalise(c.right_trigger)};
}

float OrOffBelow(float value, float dead_zone) {
  return std::fabs(value) < dead_zone ? core::kVibrationOffLevel->get() : value;
}

uint32_t MappedActions(const InputSource& source, uint32_t held) {
  uint32_t actions = 0;
  for (const InputMapEntry& entry : source.mappings) {
    // One held bit of an entry's mask is enough, and entries that match together add up.
    if ((held & entry.mask) != 0u) actions |= entry.actions;
  }
  return actions;
}

// Writes values 0, 1 and 3 of the source's output; returns the action bits
// that the preset's axes add.
uint32_t ShapeAxes(InputSource& source, const NormalisedInputs& in) {
  // The two options pick their factors the opposite way round: with both clear, value 0 gets
  // factor B and value 1 gets factor A.
  float f0 = source.first_axis_option ? kAxisFactorA->get() : kAxisFactorB->get();
  float f1 = source.second_axis_option ? kAxisFactorB->get() : kAxisFactorA->get();
  float a = kAxisFactorA->get();
  be_f32* values = source.output.values;
  uint32_t actions = 0;
  switch (int32_t{source.preset}) {
    case kPresetRightStickAxis:
      values[0] = f0 * in.lx;
      values[1] = f1 * in.ly;
      values[3] = OrOffBelow(a * in.ry, kAxisDeadZone->get());
      break;
    case kPresetSwappedSticks:
      values[0] = f0 * in.rx;
      values[1] = f1 * in.ry;
      values[3] = OrOffBelow(a * in.ly, kAxisDeadZone->get());
      break;
    case kPresetTriggerAxis: {
      values[0] = f0 * in.lx;
      values[1] = f1 * in.ly;
      float axis = std::fma(in.rt, kTriggerAxisScale->get(), kAxisFactorB->get());
      float trigger = OrOffBelow(axis, kTriggerDeadZone->get());
      values[3] = trigger;
      // The thresholds see the value after the dead zone, and both comparisons are strict.
      if (trigger > kTriggerHighThreshold->get()) {
        actions |= kTriggerHighAction;
      } else if (trigger < kTriggerLowThreshold->get()) {
        actions |= kTriggerLowAction;
      }
      break;
    }
    default:
      values[0] = f0 * in.lx;
      values[1] = f1 * in.ly;
      // The stronger trigger wins, the right one negated: rt 0.75 and lt 0.5 give -0.75, while a
      // tie at 0.5 gives +0.5.
      values[3] = in.rt > in.lt ? -in.rt : in.lt;
      break;
  }
  return actions;
}

}  // namespace

void UpdateInputSource(int32_t source) {
  InputSource* record = SourceAt(source);
  if (!record) return;
  // Cleared before the controller test, so a missing or disconnected one leaves zeros, and the
  // values that no preset writes stay zero.
  for (be_f32& value : record->output.values) value = 0.0f;
  uint32_t actions = 0;
  const ControllerState* controller = SourceController(source);
  if (controller && controller->connected) {
    actions = MappedActions(*record, controller->buttons);
    actions |= ShapeAxes(*record, NormaliseInputs(*controller));
  }
  // The forced bits go out even without a controller.
  record->output.action_bits = actions | record->forced_actions;
}

int32_t ReadSourceOutput(GuestPtr<PadInputSample> out, int32_t source) {
  const InputSource* record = SourceAt(source);
  if (!out || !record) return 0;
  const InputSource* slot = SourceAt(record->output_slot);
  if (!slot) return 0;
  *out = slot->output;
  return 1;
}

}  // namespace korvend::tasks
