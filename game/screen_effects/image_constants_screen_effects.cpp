// The kind table of task 26 and the constants of its routines. The values
// are chosen so that every kind's defaults give a visible effect: lines
// a quarter spread around full length with alphas of about half to three
// quarters, and a colour-matrix slope of 1 at the default levels.

#include "game/screen_effects/image_constants_screen_effects.h"

#include <cstring>
#include <numbers>

#include <initializer_list>

#include "game/flow/depth_blur_request.h"
#include "game/screen_effects/colour_effects.h"
#include "game/screen_effects/effect_kinds.h"
#include "game/screen_effects/effect_program_texts.h"
#include "game/screen_effects/glow_composite.h"
#include "game/screen_effects/history_trail.h"
#include "game/screen_effects/radial_lines.h"
#include "game/screen_effects/scene_filters.h"
#include "game/screen_effects/trail_grade.h"
#include "generated/default/function_table.h"

namespace korvend::screen_effects {
namespace {

// Layers of the kinds with a place in the order; every other kind keeps to
// layer 0, so its requests queue, age and order like any other.
constexpr int32_t kFadeLayer = 0;
constexpr int32_t kFocusLayer = 1;
constexpr int32_t kGlowLayer = 2;
constexpr int32_t kFilterLayer = 3;
constexpr int32_t kTrailLayer = 4;
constexpr int32_t kHistoryLayer = 5;
constexpr int32_t kOtherLayer = 0;

void SetTexts(ScreenEffectKind& kind, std::initializer_list<const ImageConstant<EffectProgramText>*> fragments) {
  uint32_t slot = 0;
  for (const ImageConstant<EffectProgramText>* text : fragments) kind.fragment_texts[slot++] = text->address();
  kind.vertex_text = kEffectVertexText.address();
}

}  // namespace

ScreenEffectKindTableImage::ScreenEffectKindTableImage()
    : GuestGlobal<ScreenEffectKindTable>("ScreenEffectKindTable") {}

void ScreenEffectKindTableImage::WriteInitialValue(uint8_t* host) const {
  ScreenEffectKindTable table{};
  for (ScreenEffectKind& kind : table) kind.layer = kOtherLayer;
  table[kFocusKind].draw = GuestAddressOf<&flow::DrawDepthBlurRequest>();
  table[kFocusKind].layer = kFocusLayer;
  SetTexts(table[kFocusKind], {&kFocusFragmentText});
  table[kHistoryKind].draw = GuestAddressOf<&DrawHistoryTrail>();
  table[kHistoryKind].layer = kHistoryLayer;
  SetTexts(table[kHistoryKind], {&kTrailFragmentText});
  table[kGlowKind].draw = GuestAddressOf<&DrawGlowComposite>();
  table[kGlowKind].layer = kGlowLayer;
  SetTexts(table[kGlowKind], {&kGlowTintFragmentText, &kGlowBlurFragmentText, &kGlowCombineFragmentText});
  table[kFourTapKind].draw = GuestAddressOf<&DrawFourTapFilter>();
  table[kFourTapKind].layer = kFilterLayer;
  SetTexts(table[kFourTapKind], {&kFourTapFragmentText});
  table[kViewLinesKind].update = GuestAddressOf<&BuildRadialLinesInView>();
  table[kViewLinesKind].layer = kTrailLayer;
  table[kColourMatrixKind].draw = GuestAddressOf<&DrawColorMatrixPass>();
  table[kColourMatrixKind].layer = kFilterLayer;
  SetTexts(table[kColourMatrixKind], {&kColourMatrixFragmentText});
  table[kScreenFadeKind].update = GuestAddressOf<&UpdateColorFade>();
  table[kScreenFadeKind].draw = GuestAddressOf<&DrawColorOverlay>();
  table[kScreenFadeKind].layer = kFadeLayer;
  table[kTrailKind].draw = GuestAddressOf<&DrawTrailGrade>();
  table[kTrailKind].update = GuestAddressOf<&BuildRadialLinesInTarget>();
  table[kTrailKind].layer = kTrailLayer;
  SetTexts(table[kTrailKind], {&kPatternFragmentText});
  std::memcpy(host, &table, sizeof(table));
}

ScreenEffectKindTableImage kScreenEffectKinds;

ImageConstant<be_f32> kFxConstD{"kFxConstD", be_f32{1.0f}};   // kind 24's alpha scale
ImageConstant<be_f32> kFxConstE{"kFxConstE", be_f32{1.0f}};   // unit gains; the colour matrix's range
ImageConstant<be_f32> kFxConstF{"kFxConstF", be_f32{0.5f}};
ImageConstant<be_f32> kFxConstG{"kFxConstG", be_f32{1.0f}};
ImageConstant<be_f32> kFxConstH{"kFxConstH", be_f32{0.75f}};
ImageConstant<be_f32> kFxConstI{"kFxConstI", be_f32{2.0f}};
ImageConstant<be_f32> kFxConstJ{"kFxConstJ", be_f32{0.25f}};
ImageConstant<be_f32> kFxConstK{"kFxConstK", be_f32{16.0f}};  // kind 24's inner radius base, pixels
ImageConstant<be_f32> kFxConstL{"kFxConstL", be_f32{0.25f}};  // the lines' random spread
ImageConstant<be_f32> kFxConstM{"kFxConstM", be_f32{100.0f}};
ImageConstant<be_f32> kFxConstN{"kFxConstN", be_f32{10.0f}};
ImageConstant<be_f32> kFxConstO{"kFxConstO", be_f32{0.5f}};
ImageConstant<be_f32> kFxConstP{"kFxConstP", be_f32{0.0f}};   // the colour matrix's lower clamp
ImageConstant<be_f32> kFxConstQ{"kFxConstQ", be_f32{1.0f}};
ImageConstant<be_f32> kFxConstR{"kFxConstR", be_f32{1.0f}};
ImageConstant<be_f32> kFxConstT{"kFxConstT", be_f32{1.0f}};
ImageConstant<be_f32> kFxConstU{"kFxConstU", be_f32{255.0f}};  // line alpha scale; the matrix's upper clamp
ImageConstant<be_f32> kFxConstV{"kFxConstV", be_f32{32.0f}};   // the lines' inner radius, pixels
ImageConstant<be_f64> kFxLineAngleStep{"kFxLineAngleStep", be_f64{2.0 * std::numbers::pi / 512.0}};

// Each older history layer is sampled 2% further in on every side.
ImageConstant<be_f32> gTrailStep{"gTrailStep", be_f32{0.02f}};
ImageConstant<be_f32> gTrailInset{"gTrailInset", be_f32{0.02f}};
// A glow of ten passes and spread 1/2 moves its taps one texel of a
// 640-texel entry per pass.
ImageConstant<be_f32> kFxBlurFactorU{"kFxBlurFactorU", be_f32{0.03125f}};
ImageConstant<be_f32> kFxBlurFactorV{"kFxBlurFactorV", be_f32{0.03125f}};
// Taps 1..3 on a triangle of radius s / 2 around tap 0: up, lower left and
// lower right.
ImageConstant<be_f32> kFxTapDirA{"kFxTapDirA", be_f32{0.4330127f}};
ImageConstant<be_f32> kFxTapDirB{"kFxTapDirB", be_f32{-0.4330127f}};
ImageConstant<be_f32> kFxTapDirC{"kFxTapDirC", be_f32{-0.25f}};
// With a gain of 1 the pattern item spans the view: the texel is the
// reciprocal of the authored pattern's 8-texel side.
ImageConstant<be_f32> kFxPatternGainU{"kFxPatternGainU", be_f32{1.0f}};
ImageConstant<be_f32> kFxPatternGainV{"kFxPatternGainV", be_f32{1.0f}};
ImageConstant<be_f32> kFxPatternCapU{"kFxPatternCapU", be_f32{1.0f}};
ImageConstant<be_f32> kFxPatternCapV{"kFxPatternCapV", be_f32{1.0f}};
ImageConstant<be_f32> kFxPatternViewU{"kFxPatternViewU", be_f32{1.0f}};
ImageConstant<be_f32> kFxPatternViewV{"kFxPatternViewV", be_f32{1.0f}};
ImageConstant<be_f32> kFxPatternTexel{"kFxPatternTexel", be_f32{0.125f}};

ImageConstant<core::ImageText<16>> kPackNameFormat{"kScreenEffectPackNameFormat",
                                                   core::MakeImageText<16>("effect\\%s.txp")};
ImageConstant<core::ImageText<8>> kPackName{"kScreenEffectPackName", core::MakeImageText<8>("screen")};
ImageConstant<core::ImageText<16>> kPackOwnerTag{"kScreenEffectPackOwnerTag",
                                                 core::MakeImageText<16>("ScreenEffect")};

}  // namespace korvend::screen_effects
