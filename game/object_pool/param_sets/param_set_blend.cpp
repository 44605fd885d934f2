/*
 * Builds one body from two by a weight t, with the lights and the brightness block handled by
 * separate entry points that share no state. BlendParamSets walks from's list, then to's,
 * appending finished records to dst through one running index, and writes the merged main light
 * and the end record last. A seen table carries the slots already written from the first walk into
 * the second. BlendParamSetAuxBlock mixes numbers through BlendParamValue but takes modes and
 * level words from to unblended.
 */
#include "game/object_pool/param_sets/param_set_blend.h"

#include "game/math/image_constants_math.h"
#include "game/math/interpolation.h"
#include "game/math/vector_helpers.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <array>
#include <cstddef>

namespace korvend::object_pool {
namespace {

constexpr uint32_t kLightRecords = kParamSetLightCount;

// The fade vector: four fade components, in guest memory for LerpVec4.
class FadeVector {
 public:
  // The lerp takes guest addresses, so the vector lives in scratch memory; a pointer from get() is
  // good only while this object lives.
  FadeVector() : scratch_(4 * sizeof(be_f32)) {
    be_f32* v = scratch_.as<be_f32>();
    for (int i = 0; i < 4; ++i) v[i] = math::kZero->get();
  }
  GuestPtr<be_f32> get() const { return GuestPtr<be_f32>(scratch_.address()); }

 private:
  GuestStackScratch scratch_;
};

GuestPtr<ParamLightEntry> Light(GuestPtr<ParamSetBody> body, uint32_t i) {
  // The lights stand at offset 0 of the body, so no base offset is added: record 2 begins 208
  // bytes in.
  return GuestPtr<ParamLightEntry>(body.address() + i * uint32_t{sizeof(ParamLightEntry)});
}

template <typename Field>
GuestPtr<be_f32> At(GuestPtr<ParamLightEntry> light, Field offset) {
  return GuestPtr<be_f32>(light.address() + static_cast<uint32_t>(offset));
}

GuestPtr<be_f32> Direction(GuestPtr<ParamLightEntry> l) { return At(l, offsetof(ParamLightEntry, direction)); }

// The four colour vectors of a light, one after another.
GuestPtr<be_f32> Colour(GuestPtr<ParamLightEntry> l, uint32_t k) {
  // Steps of 16 bytes from diffuse at 32 reach 48, 64 and 80, which relies on the four colour
  // arrays staying adjacent and in order.
  return At(l, offsetof(ParamLightEntry, diffuse) + 16 * k);
}

void LerpColours(GuestPtr<ParamLightEntry> out, GuestPtr<ParamLightEntry> a, GuestPtr<ParamLightEntry> b, float t) {
  for (uint32_t k = 0; k < 4; ++k) math::LerpVec4(Colour(out, k), Colour(a, k), Colour(b, k), t);
}

// Either end may be the fade vector in place of a light's colours.
void LerpColoursWith(GuestPtr<ParamLightEntry> out, GuestPtr<ParamLightEntry> light, GuestPtr<be_f32> fade, float t,
                     bool fade_in) {
  for (uint32_t k = 0; k < 4; ++k) {
    if (fade_in) {
      math::LerpVec4(Colour(out, k), fade, Colour(light, k), t);
    } else {
      math::LerpVec4(Colour(out, k), Colour(light, k), fade, t);
    }
  }
}

void CopyDirection(GuestPtr<ParamLightEntry> out, GuestPtr<ParamLightEntry> in) {
  for (int i = 0; i < 3; ++i) out->direction[i] = in->direction[i].get();
}

// One walk of a list: records before its end record, at most 29. Slots
// outside 0..27 are passed over, logged once.
bool UsableSlot(uint32_t slot) {
  // The slot is unsigned, so a negative value stored in a record also fails here; callers index a
  // 28-entry array with what passes.
  if (slot < kParamSetLightSlots) return true;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("object_pool", spdlog::level::warn, "BlendParamSets: light slot {} outside 0..{} passed over", slot,
             kParamSetLightSlots - 1);
  }
  return false;
}

// Gives the first record with the slot, or a null pointer that callers test; records after the end
// record are never looked at.
GuestPtr<ParamLightEntry> FindSlot(GuestPtr<ParamSetBody> body, uint32_t slot) {
  for (uint32_t i = 0; i < kLightRecords; ++i) {
    const GuestPtr<ParamLightEntry> light = Light(body, i);
    const uint32_t s = light->slot;
    if (s == kParamSetLightEnd) break;
    if (s == slot) return light;
  }
  return GuestPtr<ParamLightEntry>();
}

}  // namespace

void BlendParamSets(GuestPtr<ParamSetBody> dst, GuestPtr<ParamSetBody> from, GuestPtr<ParamSetBody> to, float t) {
  const FadeVector fade;
  std::array<bool, kParamSetLightSlots> seen{};
  GuestPtr<ParamLightEntry> main_from, main_to;
  uint32_t out = 0;
  auto emit = [&](uint32_t slot) {
    Light(dst, out)->slot = slot;
    ++out;
  };
  const uint32_t from_main = static_cast<uint32_t>(from->key_light_slot.get());
  for (uint32_t i = 0; i < kLightRecords && out < kLightRecords - 1; ++i) {
    const GuestPtr<ParamLightEntry> light = Light(from, i);
    const uint32_t slot = light->slot;
    if (slot == kParamSetLightEnd) break;
    // Tested before the skips below, so a main light already in slot 3 is still found. One in slot
    // 5 is written twice: under 5 here, and under 3 at the end. Where several records share the
    // slot, the last one walked is kept.
    if (slot == from_main) main_from = light;
    if (slot == kMainLightSlot || !UsableSlot(slot)) continue;
    seen[slot] = true;
    const GuestPtr<ParamLightEntry> target = Light(dst, out);
    if (const GuestPtr<ParamLightEntry> pair = FindSlot(to, slot)) {
      math::Vec3Lerp(Direction(target), Direction(light), Direction(pair), t);
      LerpColours(target, light, pair, t);
    } else {
      CopyDirection(target, light);
      LerpColoursWith(target, light, fade.get(), t, false);
    }
    // The slot is stored once the record's vectors are done, and only this moves the index on, so
    // skipped lights leave no gap in dst.
    emit(slot);
  }
  const uint32_t to_main = static_cast<uint32_t>(to->key_light_slot.get());
  for (uint32_t i = 0; i < kLightRecords && out < kLightRecords - 1; ++i) {
    const GuestPtr<ParamLightEntry> light = Light(to, i);
    const uint32_t slot = light->slot;
    if (slot == kParamSetLightEnd) break;
    if (slot == to_main) main_to = light;
    // The seen test leaves out lights the first walk has paired, which would otherwise be written
    // again as fading in.
    if (slot == kMainLightSlot || !UsableSlot(slot) || seen[slot]) continue;
    seen[slot] = true;
    const GuestPtr<ParamLightEntry> target = Light(dst, out);
    CopyDirection(target, light);
    LerpColoursWith(target, light, fade.get(), t, true);
    emit(slot);
  }
  // When only one set has a main light, both ends become that light, so it is blended with itself
  // and does not fade. With neither, no slot-3 record is written and dst keeps its key_light_slot.
  const GuestPtr<ParamLightEntry> a = main_from ? main_from : main_to;
  const GuestPtr<ParamLightEntry> b = main_to ? main_to : main_from;
  if (a && out < kLightRecords - 1) {
    const GuestPtr<ParamLightEntry> target = Light(dst, out);
    math::Vec3Lerp(Direction(target), Direction(a), Direction(b), t);
    LerpColours(target, a, b, t);
    emit(kMainLightSlot);
    dst->key_light_slot = static_cast<int32_t>(kMainLightSlot);
  }
  // Every append above requires an index below 28, so the index is at most 28 here and the last of
  // the 29 records is free for the end mark.
  Light(dst, out)->slot = kParamSetLightEnd;
}

float BlendParamValue(float from, float to, float t) {
  // From 2 to 4 at t 0.25 gives 2 + 2 x 0.25 = 2.5.
  const double a = from;
  return static_cast<float>(a + (double{to} - a) * double{t});
}

void BlendParamSetAuxBlock(GuestPtr<ParamSetBody> dst, GuestPtr<ParamSetBody> from, GuestPtr<ParamSetBody> to,
                           float t) {
  static constexpr be_f32 BrightnessAdaptParams::*kModeValues[] = {
      &BrightnessAdaptParams::step_numerator, &BrightnessAdaptParams::measure_blend,
      &BrightnessAdaptParams::scale_min, &BrightnessAdaptParams::scale_max, &BrightnessAdaptParams::fixed_gain};
  BrightnessAdaptParams& out = dst->luminance.brightness;
  const BrightnessAdaptParams& a = from->luminance.brightness;
  const BrightnessAdaptParams& b = to->luminance.brightness;
  // Taken before out.mode is written, so the comparison would still hold if dst were the same body
  // as from.
  const bool same_mode = a.mode.get() == b.mode.get();
  out.mode = b.mode.get();
  for (be_f32 BrightnessAdaptParams::*value : kModeValues) {
    out.*value = same_mode ? BlendParamValue(a.*value, b.*value, t) : (b.*value).get();
  }
  LuminanceBlock& lum = dst->luminance;
  lum.luminance_scale = BlendParamValue(from->luminance.luminance_scale, to->luminance.luminance_scale, t);
  for (int i = 0; i < 5; ++i) lum.levels[i] = BlendParamValue(from->luminance.levels[i], to->luminance.levels[i], t);
  // From here nothing depends on t: 6 + 9 + 9 level words and the status brightness switch to to's
  // values at once, even at t 0.
  dst->sun_level = to->sun_level;
  dst->model_level = to->model_level;
  dst->flash_level = to->flash_level;
  dst->status_brightness = to->status_brightness.get();
}

}  // namespace korvend::object_pool
