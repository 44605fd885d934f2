#include "game/effects/image_constants_effects.h"

#include "game/effects/sprite_batch_records.h"

namespace korvend::effects {
namespace {

constexpr uint32_t kAdditive = kMaterialAdditiveBlend << kMaterialBlendShift;
constexpr int32_t kNone = -1;

constexpr int32_t Bank7(int32_t entry) { return 0x00070000 | entry; }

}  // namespace

// Images of the resident bank 7: entries 0-3 serve the glows and sparks, 4
// is the beam strip (bright along its middle) and 5 the soft glow.
ImageConstant<std::array<BuiltinEffect, kBuiltinEffectCount>> kBuiltinEffectTable{
    "BuiltinEffectTable",
    {{
        {kAdditive, {Bank7(4), kNone}},
        {kAdditive, {Bank7(4), Bank7(5)}},
        {kAdditive, {Bank7(5), kNone}},
        {kAdditive, {Bank7(0), kNone}},
        {kAdditive, {Bank7(1), kNone}},
        {kAdditive, {Bank7(2), kNone}},
        {kAdditive, {Bank7(3), kNone}},
        {0, {Bank7(5), kNone}},
    }}};

ImageConstant<be_f32> kEffectStartTimeScale{"kEffectStartTimeScale", be_f32{1.0f}};
ImageConstant<EffectEntryValue> kFallbackEffectEntry{"kFallbackEffectEntry", EffectEntryValue{}};

}  // namespace korvend::effects
