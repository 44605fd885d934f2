/*
 * Builds a table of blur strength by depth and uploads it for the depth-blur composite.
 * DrawDepthBlurRequest asks the default view for its focus point and clip range,
 * ComputeDepthBlurBand turns them into table indices and ramp rates, and BuildDepthBlurTable fills
 * the entries from those. The texture written alternates with the parity of the task pass, and the
 * composite runs last because it needs the fresh table.
 */
#include "game/flow/depth_blur_request.h"

#include "game/core/float_truncation.h"
#include "game/flow/image_constants_brightness.h"
#include "game/flow/image_constants_timed_effect_draw.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/views/view_values.h"
#include "game/views/view_pose.h"
#include "game/views/view_table.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/screen_effects/focus_composite.h"
#include "game/screen_effects/render_targets.h"
#include "game/tasks/frame_driver.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <cmath>

namespace korvend::flow {
namespace {

constexpr uint32_t kLastTableIndex = kDepthBlurTableSize - 1;
constexpr uint32_t kUnsignedByteTexels = 0x1401;  // GL_UNSIGNED_BYTE
constexpr uint32_t kLuminanceTexels = 0x1909;     // GL_LUMINANCE

// The console's conversion: toward zero into 64 bits, saturating; the low
// word serves as an unsigned number.
uint32_t TruncateToWord(float value) { return static_cast<uint32_t>(core::TruncateSaturating<int64_t>(value)); }

uint8_t RampByte(float value, float saturation) {
  // Values above the saturation level skip the conversion, whose low word starts again from 0 at
  // 2^32. Below that the top byte is the result: 2^31 gives 0x80.
  if (value > saturation) return 0xFF;
  return static_cast<uint8_t>(TruncateToWord(value) >> 24);
}

// Guest scratch for the view queries and the texel upload.
struct DepthBlurScratch {
  be_f32 focus[3];
  be_f32 projected[3];
  be_f32 near_distance;
  be_f32 far_distance;
  uint8_t table[kDepthBlurTableSize];
};

}  // namespace

DepthBlurBand ComputeDepthBlurBand(float eye_z, float near_distance, float far_distance, uint32_t near_width,
                                   uint32_t far_width) {
  const float unit = *math::kOne;
  const float index_scale = *kAlphaScale;
  // Equals unit - (eye_z + offset) * factor. It sets the width of the sharp band, and at unit or
  // more it turns the blur off altogether.
  const float band_term = -std::fmaf(eye_z + *kDepthBandOffset, *kDepthBandFactor, -unit);
  const float span = far_distance - near_distance;
  // Perspective depth rebuilt from the eye depth and the clip distances. It divides by eye_z and
  // by far - near, so neither may be zero.
  const float depth =
      *kDepthNearFarFactor * far_distance * near_distance / (span * -eye_z) + (far_distance + near_distance) / span;
  const uint32_t half = TruncateToWord(index_scale * band_term) >> 1;
  float focus_depth = *kFocusDepthScale * std::fmaf(depth + unit, *math::kCentringFactor, -*kFocusDepthOffset);
  // A negative depth must not reach the unsigned conversion: -1 would come out as 0xFFFFFFFF and
  // not as the near end of the table.
  if (focus_depth < *math::kZero) focus_depth = *math::kZero;
  const uint32_t focus =
      TruncateToWord(static_cast<float>(static_cast<double>(index_scale) * static_cast<double>(focus_depth)));
  DepthBlurBand band;
  band.sharp_everywhere = band_term >= unit;
  // The comparison comes before the subtraction because these are unsigned and would wrap. Focus
  // 10 with half 20 gives the band 0 to 30; focus 250 gives 230 to 255.
  band.lo = focus >= half ? focus - half : 0;
  band.hi = focus + half < kLastTableIndex ? focus + half : kLastTableIndex;
  // A width of 16 gives 0x0FFFFFFF per step, so 16 steps climb almost the full 32-bit range. The
  // lower bound of 1 avoids a division by zero.
  band.near_rate = 0xFFFFFFFFu / std::max(near_width, 1u);
  band.far_rate = 0xFFFFFFFFu / std::max(far_width, 1u);
  return band;
}

void BuildDepthBlurTable(const DepthBlurBand& band, DepthBlurTable& table) {
  if (band.sharp_everywhere) {
    table.fill(0);
    return;
  }
  const float unit = *math::kOne;
  const float saturation = *kDepthBlurSaturation;
  const float lo = static_cast<float>(band.lo);
  // Height of the near ramp at index 0, from which it falls to zero at lo. For width 16 and lo 8
  // this is 2^31 in float; index 4 gets half of it, 2^30, whose top byte is 0x40. With lo = 0 the
  // near branch is never entered, so its division by lo does not happen.
  const float near_top = lo * static_cast<float>(band.near_rate);
  const float far_rate = static_cast<float>(band.far_rate);
  for (uint32_t i = 0; i < kDepthBlurTableSize; ++i) {
    if (i < band.lo) {
      table[i] = RampByte(near_top * (unit - static_cast<float>(i) / lo), saturation);
    } else if (i < band.hi) {
      table[i] = 0;
    } else {
      // The far ramp starts from zero at hi itself, so the table has no jump there.
      table[i] = RampByte(static_cast<float>(i - band.hi) * far_rate, saturation);
    }
  }
}

void DrawDepthBlurRequest(uint32_t work_area, uint32_t request) {
  const int32_t pass = tasks::GetTaskPassIndex();
  GuestStackScratch scratch_block(sizeof(DepthBlurScratch));
  DepthBlurScratch& scratch = *scratch_block.as<DepthBlurScratch>();
  scratch = DepthBlurScratch{};
  // The focus, clip range and projection below are all asked of the default view, so it has to
  // stay pushed until the last of them. The early return pops it as well to keep the view stack
  // balanced.
  views::PushView(views::kDefaultViewId);
  if (!views::GetViewFocusPoint(GuestPtrTo(&scratch.focus[0]))) {
    views::PopView();
    return;
  }
  views::GetViewClipRange(GuestPtrTo(&scratch.near_distance),
                         GuestPtrTo(&scratch.far_distance));
  math::ViewProjectPoint(GuestPtrTo(&scratch.focus[0]), GuestPtrTo(&scratch.projected[0]));
  views::PopView();

  const DepthBlurRequestWords& words = *GuestRecord<DepthBlurRequestWords>(request);
  const DepthBlurBand band = ComputeDepthBlurBand(scratch.projected[2], scratch.near_distance, scratch.far_distance,
                                                  words.near_width, words.far_width);
  // The OR works as an addition only because the first table target, 18, is even: odd passes get
  // 19.
  const uint32_t index = (static_cast<uint32_t>(pass) & 1u) | screen_effects::kFirstDepthBlurTableTarget;
  const screen_effects::RenderTargetEntry& target = *GuestRecord<screen_effects::RenderTargetEntry>(screen_effects::GetRenderTargetEntry(index));
  DepthBlurTable table;
  BuildDepthBlurTable(band, table);
  // The upload takes a guest address, so the table is copied from host memory into guest scratch.
  std::copy(table.begin(), table.end(), scratch.table);
  render::glBindTexture(target.bind_target, target.texture_name);
  // The upload reads as many bytes as the target is wide, so that width must not exceed the
  // table's 256 entries.
  render::glTexImage1D(target.bind_target, 0, render::kGlLuminance8, static_cast<uint32_t>(target.width.get()), 0,
                       kLuminanceTexels, kUnsignedByteTexels, GuestPtrTo(&scratch.table[0]).address());
  render::glBindTexture(target.bind_target, 0);
  screen_effects::ComposeDepthBlurPass(work_area, request);
}

}  // namespace korvend::flow
