/*
 * Fills a record's motion block from two stage entries at weight t. Speeds are blended and then
 * scaled to the frame rate, most other words are blended through an index table, a few are taken
 * from entry B, and two are derived from other values. StageMotionEntryFor supplies table entries
 * by stage number, which ApplyStageOverlayParams uses to pick the next stage's camera preset.
 */
#include "game/player/stage_motion_params.h"

#include "game/camera/camera_settings.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/tasks/frame_timer.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::player {
namespace {

// Where a blended source word lands in the record's block.
struct BlendedWord {
  // Indices differ between the two layouts: {6, 3} blends word 3 of both entries into word 6 of
  // the block.
  int target;
  int source;
};
constexpr BlendedWord kBlendedWords[] = {
    {6, 3},   {4, 4},   {7, 5},   {8, 6},   {9, 7},   {11, 9},  {12, 10}, {13, 11}, {14, 12},
    {15, 13}, {17, 14}, {34, 15}, {35, 16}, {38, 17}, {26, 22}, {27, 23}, {28, 24}, {29, 25},
};
// Words taken from entry B as they are.
constexpr BlendedWord kCopiedWords[] = {{19, 26}, {20, 18}, {21, 19}, {23, 20}, {24, 21}};
constexpr int kRateWords = 3;  // words 0..2: per-second speeds turned into per-frame steps
constexpr int kMiddleWord = 5;
constexpr int kClimbRatioWord = 10;

float Lerp(float a, float b, float t) { return std::fmaf(b - a, t, a); }

}  // namespace

void BlendPlayerMotionParams(GuestPtr<StageParamBlock> params, GuestPtr<StageMotionEntry> a,
                             GuestPtr<StageMotionEntry> b, float t) {
  be_f32* w = params->words;
  const be_f32* A = a->words;
  const be_f32* B = b->words;
  for (int k = 0; k < kRateWords; ++k) {
    const float scaled = Lerp(A[k], B[k], t) * *kRateScale;
    w[k] = tasks::ScaleByFrameRate(scaled);
  }
  // The middle height follows floor and ceiling, so those two come first.
  for (const BlendedWord& m : kBlendedWords) {
    w[m.target] = Lerp(A[m.source], B[m.source], t);
    if (m.target == kCeiling) w[kMiddleWord] = (float{w[kRiseCeiling]} + float{w[kCeiling]}) * *kMidFactor;
  }
  for (const BlendedWord& m : kCopiedWords) w[m.target] = B[m.source];
  const float pa = float{A[kMotionClimbWeight]} * float{A[kMotionNormalSpeed]};
  const float pb = float{B[kMotionClimbWeight]} * float{B[kMotionNormalSpeed]};
  const float p = Lerp(pa, pb, t);
  // Dividing the blended product by the blended speed weights each entry by its speed. With speeds
  // 2 and 4, weights 0.5 and 1 and t 0.5, this is 2.5 / 3, about 0.83, not the plain average 0.75.
  w[kClimbRatioWord] = p / Lerp(A[kMotionNormalSpeed], B[kMotionNormalSpeed], t);
}

void ApplyStageOverlayParams() {
  const int32_t preset = StageMotionEntryFor(flow::GetNextStageNumber())->camera_preset;
  camera::BlendCameraPresets(preset, preset, *math::kOne);
}

GuestPtr<StageMotionEntry> StageMotionEntryFor(int32_t stage) {
  if (stage < 0 || stage >= kStageMotionEntries) {
    // One flag serves all stage numbers, so a second, different bad number is not logged.
    static bool logged = false;
    if (!logged) {
      VELA_LOG("player", spdlog::level::warn, "StageMotionTable: stage {} is outside 0..{}, entry 0 read", stage,
               kStageMotionEntries - 1);
      logged = true;
    }
    stage = 0;
  }
  // Points into the shared table itself, so a write through it would change the entry for later
  // readers.
  return GuestPtrTo(&(*StageMotionTable)[static_cast<size_t>(stage)]);
}

}  // namespace korvend::player
