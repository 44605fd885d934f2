/*
 * Plays entries of the loaded sprite-animation table through small handles kept in guest memory.
 * BindSpriteAnim looks a number up in gSpriteAnimTable and stores the entry's address with a rate;
 * after that the handle is used without going back to the table. AdvanceSpriteAnim and
 * SetSpriteAnimPosition move the time in frames, and ApplySpriteAnimFrame turns time into the
 * curve parameter and has EvaluateSpriteAnimCurves write the vectors. No function compares a bound
 * handle with the table, so an entry address kept past a release goes unnoticed here.
 */
#include "game/models/sprite_anim.h"

#include "game/models/image_constants_models.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/sprite_anim_records.h"
#include "game/models/sprite_batch_data.h"
#include "game/tasks/key_curve.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::models {
namespace {

SpriteAnimHandle& HandleAt(uint32_t handle) { return *GuestRecord<SpriteAnimHandle>(handle); }
const SpriteAnimEntry& EntryOf(const SpriteAnimHandle& handle) { return *GuestRecord<SpriteAnimEntry>(handle.entry); }

// max(t, lo), then hi unless below it: the end frame wins when the range is
// empty.
float ClampIntoFrames(const SpriteAnimEntry& entry, float t) {
  // Start 10, end 5, t 7 gives 10 from the first step and 5 from the second. A NaN t fails both
  // comparisons and comes out as the end frame.
  const auto lo = static_cast<float>(entry.start_frame.get());
  const auto hi = static_cast<float>(entry.end_frame.get());
  const float low_clamped = lo > t ? lo : t;
  return hi > low_clamped ? low_clamped : hi;
}

// Channel c lies 8 bytes after the one before it, so channel 4 is read at channels + 32. The
// record has the layout of a key curve and is passed as one directly.
float EvaluateChannel(uint32_t channels, uint32_t c, float u) {
  return tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(channels + c * sizeof(SpriteAnimChannel)), u);
}

// Source and destination are both big-endian floats, so elements go across one by one with no
// address check; callers test the destination for 0 first.
void CopyVector(const be_f32 (&source)[3], uint32_t destination) {
  be_f32* out = GuestRecord<be_f32>(destination);
  for (int i = 0; i < 3; ++i) out[i] = source[i];
}

}  // namespace

void ResetSpriteAnim(uint32_t handle) {
  SpriteAnimHandle& record = HandleAt(handle);
  record.entry = 0u;
  record.time = ClearFloat->get();
  record.rate = ClearFloat->get();
}

// A refused file leaves data set but the entry count 0, so the range test turns away any number.
// The handle is written only after the last test has passed.
uint32_t BindSpriteAnim(uint32_t handle, int32_t number) {
  const SpriteAnimTable& table = *gSpriteAnimTable;
  if (table.data == 0u || number < 0 || number >= table.entry_count) return 0;
  const uint32_t entry = GuestRecord<be_u32>(table.data)[number];
  if (entry == 0) return 0;
  // The signed read matters: a count with its top bit set is negative and takes the fallback,
  // which also prevents a division by 0. The warning appears once per run, not once per entry.
  int32_t frames = GuestRecord<SpriteAnimEntry>(entry)->frame_count;
  if (frames <= 0) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      VELA_LOG("models", spdlog::level::warn, "sprite animation {}: frame count {}, played at the rate of 1 frame",
               number, frames);
    }
    frames = 1;
  }
  SpriteAnimHandle& record = HandleAt(handle);
  record.entry = entry;
  // The time is not clamped here, so it may lie below the entry's start frame until the first
  // advance or position change.
  record.time = ClearFloat->get();
  record.rate = UnitFloat->get() / static_cast<float>(frames);
  return 1;
}

// A step that hits a limit still answers 1; reaching the end shows through
// IsSpriteAnimAtLastFrame. With end frame 20, time 19.5 and step 1 make 20.5, stored as 20. A
// negative step runs back to the start frame.
uint32_t AdvanceSpriteAnim(uint32_t handle, float step) {
  SpriteAnimHandle& record = HandleAt(handle);
  if (record.entry == 0u) return 0;
  const float t = record.time.get() + step;
  record.time = ClampIntoFrames(EntryOf(record), t);
  return 1;
}

uint32_t ApplySpriteAnimFrame(uint32_t handle, uint32_t output_a, uint32_t output_b) {
  const SpriteAnimHandle& record = HandleAt(handle);
  if (record.entry == 0u) return 0;
  // Time is in frames, the curves' parameter is not: with UnitFloat at 1 and 30 frames, time 15
  // gives 0.5. Nothing moves the time here, so repeated calls evaluate the same pose.
  const float u = record.time.get() * record.rate.get();
  return EvaluateSpriteAnimCurves(record.entry, u, output_a, output_b);
}

// Takes the entry itself instead of a handle and does not test it for 0; ApplySpriteAnimFrame does
// that before calling.
uint32_t EvaluateSpriteAnimCurves(uint32_t entry, float u, uint32_t output_a, uint32_t output_b) {
  const uint32_t channels = GuestRecord<SpriteAnimEntry>(entry)->channels;
  if (output_a != 0) {
    be_f32* a = GuestRecord<be_f32>(output_a);
    for (uint32_t i = 0; i < 3; ++i) a[i] = EvaluateChannel(channels, i, u);
  }
  if (output_b != 0) {
    be_f32* b = GuestRecord<be_f32>(output_b);
    const float scale = kSpriteAnimOutputBScale->get();
    for (uint32_t i = 0; i < 3; ++i) b[i] = scale * EvaluateChannel(channels, 3 + i, u);
  }
  return 1;
}

uint32_t GetSpriteAnimBasePose(uint32_t handle, uint32_t output_a, uint32_t output_b) {
  const SpriteAnimHandle& record = HandleAt(handle);
  if (record.entry == 0u) return 0;
  if (output_a != 0) CopyVector(EntryOf(record).vector_a, output_a);
  if (output_b != 0) CopyVector(EntryOf(record).vector_b, output_b);
  return 1;
}

float GetSpriteAnimPosition(uint32_t handle) {
  const SpriteAnimHandle& record = HandleAt(handle);
  return record.entry == 0u ? ClearFloat->get() : record.time.get();
}

void SetSpriteAnimPosition(uint32_t handle, float p) {
  SpriteAnimHandle& record = HandleAt(handle);
  if (record.entry == 0u) return;
  record.time = ClampIntoFrames(EntryOf(record), p);
}

// Exact comparison of floats works because the clamp returns this same conversion of the end
// frame, not a computed value near it.
uint32_t IsSpriteAnimAtLastFrame(uint32_t handle) {
  const SpriteAnimHandle& record = HandleAt(handle);
  if (record.entry == 0u) return 0;
  return record.time.get() == static_cast<float>(EntryOf(record).end_frame.get()) ? 1 : 0;
}

float GetSpriteAnimLastFrame(uint32_t handle) {
  const SpriteAnimHandle& record = HandleAt(handle);
  return record.entry == 0u ? ClearFloat->get() : static_cast<float>(EntryOf(record).end_frame.get());
}

// With destination 0 this is a plain test of whether the handle is bound.
uint32_t GetSpriteAnimVector(uint32_t handle, uint32_t destination) {
  const SpriteAnimHandle& record = HandleAt(handle);
  if (record.entry == 0u) return 0;
  if (destination != 0) CopyVector(EntryOf(record).vector_c, destination);
  return 1;
}

}  // namespace korvend::models
