/*
 * Gives arrays and records of other modules their start values by writing guest memory directly.
 * FillFloats is driven by the rows of kFloatFills, each of which becomes its own guest function,
 * while three further functions clear the transform matrices, clear a scratch block and fill the
 * speaker defaults. The image constants must be in place first, as the fill value and the angles
 * are read when a filler runs.
 */
#include "game/globals/start_value_fillers.h"

#include "game/math/image_constants_math.h"

#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace korvend::globals {
namespace {

constexpr size_t kFloatFillCount = std::size(kFloatFills);

// Binds one table row to a function without parameters, so a row added to kFloatFills gets its
// guest function with no other change.
template <size_t Row>
void FillFloatsRow() {
  FillFloats(kFloatFills[Row]);
}

template <size_t... Rows>
constexpr auto FloatFillDefs(std::index_sequence<Rows...>) {
  return std::array<GuestFunctionDef, sizeof...(Rows)>{
      GuestFunctionDef{"FillFloats", kFloatFills[Rows].initialiser, &GuestThunk<&FillFloatsRow<Rows>>}...};
}

}  // namespace

GuestGlobal<SoundEngineDefaults> gSoundEngineDefaults{"SoundEngineDefaults", PinnedAt{0x84B40210}};
// The speaker ring's angles in degrees, which the sound player's pan law
// also uses as its sector ends (its rear midpoints sit between them).
ImageConstant<be_f32> kSpeakerAngleSurroundLeft{"kSpeakerAngleSurroundLeft", PinnedAt{0x82002390}, be_f32{-120.0f}};
ImageConstant<be_f32> kSpeakerAngleFrontLeft{"kSpeakerAngleFrontLeft", PinnedAt{0x82002388}, be_f32{-30.0f}};
ImageConstant<be_f32> kSpeakerAngleFrontRight{"kSpeakerAngleFrontRight", PinnedAt{0x82002380}, be_f32{30.0f}};
ImageConstant<be_f32> kSpeakerAngleSurroundRight{"kSpeakerAngleSurroundRight", PinnedAt{0x8200237C}, be_f32{120.0f}};

// Writes the leading `floats` words of each element and skips the rest of the stride. The row at
// 0x84ADF418 with count 2, floats 4 and stride 3192 writes 16 bytes there and 16 at 0x84AE0090,
// leaving the bytes between untouched.
void FillFloats(const FloatFill& fill) {
  const uint32_t value = std::bit_cast<uint32_t>(math::kZero->get());
  for (uint32_t element = 0; element < fill.count; ++element) {
    const uint32_t base = fill.first + element * fill.stride;
    for (uint32_t k = 0; k < fill.floats; ++k) *GuestRecord<be_u32>(base + 4 * k) = value;
  }
}

// Clears 128 of each slot's 164 bytes; the last 36 keep what they held, so one memset over the
// whole table would do more than this.
void ClearTransformSlotMatrices() {
  for (uint32_t slot = 0; slot < kTransformSlotCount; ++slot) {
    std::memset(GuestRecord<uint8_t>(kTransformSlotTableAddress + slot * kTransformSlotBytes), 0,
                kTransformSlotMatrixBytes);
  }
}

void ClearSpriteScratchBlock() {
  std::memset(GuestRecord<uint8_t>(kSpriteScratchBlockAddress), 0, kSpriteScratchBlockBytes);
}

void FillSoundEngineDefaults() {
  SoundEngineDefaults& defaults = *gSoundEngineDefaults;
  // Offset 4 and length 32 cover exactly angles[0] to angles[7]. This must come before the angle
  // stores, which it would otherwise wipe.
  std::memset(GuestRecord<uint8_t>(gSoundEngineDefaults.address() + 4), 0, 32);
  defaults.count = kSpeakerRingCount;
  defaults.first = kSpeakerRingFirst;
  // Angles go in at ring indexes 1 to 4, matching first = 1 and count = 4; indexes 0 and 5 to 7
  // stay zero.
  defaults.angles[1] = *kSpeakerAngleSurroundLeft;
  defaults.angles[2] = *kSpeakerAngleFrontLeft;
  defaults.angles[3] = *kSpeakerAngleFrontRight;
  defaults.angles[4] = *kSpeakerAngleSurroundRight;
}

std::span<GuestGlobalBase* const> FillerGlobals() {
  static GuestGlobalBase* const globals[] = {&gSoundEngineDefaults, &kSpeakerAngleSurroundLeft,
                                             &kSpeakerAngleFrontLeft, &kSpeakerAngleFrontRight,
                                             &kSpeakerAngleSurroundRight};
  return globals;
}

std::span<const GuestFunctionDef> FillerFunctions() {
  static constexpr auto float_fills = FloatFillDefs(std::make_index_sequence<kFloatFillCount>());
  static const std::array<GuestFunctionDef, 3> others = {
      GUEST_FUNCTION_AT(kClearTransformSlotsInitialiser, ClearTransformSlotMatrices),
      GUEST_FUNCTION_AT(kClearSpriteScratchInitialiser, ClearSpriteScratchBlock),
      GUEST_FUNCTION_AT(kFillSoundEngineDefaultsInitialiser, FillSoundEngineDefaults),
  };
  // The two arrays are joined in one vector because a span needs contiguous entries; it is static
  // so that the span outlives the call.
  static const std::vector<GuestFunctionDef> functions = [] {
    std::vector<GuestFunctionDef> all(float_fills.begin(), float_fills.end());
    all.insert(all.end(), others.begin(), others.end());
    return all;
  }();
  return functions;
}

}  // namespace korvend::globals
