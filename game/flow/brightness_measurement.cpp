/*
 * Turns the drawn scene into one brightness number. Each measurement draws the scene into one ring
 * target, copies another, older target into a mapped pixel-pack buffer and reduces the middle of
 * that image on the CPU. UpdateBrightnessMeasurement decides whether to measure at all and stores
 * the result in the shared BrightnessState, which also holds the ring index and the buffer names
 * made by task 51.
 */
#include "game/flow/brightness_measurement.h"

#include "game/flow/brightness_state.h"
#include "game/flow/brightness_task.h"
#include "game/flow/image_constants_brightness.h"
#include "game/flow/image_constants_lights.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "game/sprites/image_constants_sprite_meshes.h"
#include "game/tasks/task_manager.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <cmath>

namespace korvend::flow {
namespace {

// The ring index picks both a render target and a pack buffer, so this has to agree with
// kBrightnessPackBufferCount.
constexpr uint32_t kRingSize = 3;
constexpr uint32_t kGlReadOnly = 35000;
constexpr uint32_t kGlUnsignedByte = 0x1401;
constexpr uint32_t kGlRgba = 0x1908;
// The window: rows 8..23, columns 8..23.
constexpr int kWindowSide = 16;
constexpr int kRowBytes = screen_effects::kBrightnessTargetSide * 4;
// Byte offset of pixel (8, 8): eight rows of 32 * 4 = 128 bytes make 1024, and eight pixels of 4
// bytes add 32.
constexpr int kWindowStart = 8 * kRowBytes + 8 * 4;
static_assert(kWindowStart == 1056);

bool gReadBackWarned = false;

// Draws the scene (render target 0) into the ring target as one stage.
void DownsampleScene(uint32_t ring_index) {
  screen_effects::PushRenderTarget(screen_effects::GetRenderTargetEntry(ring_index + screen_effects::kFirstBrightnessTarget));
  GuestStackScratch scratch(sizeof(screen_effects::TextureStageSet));
  screen_effects::InitTextureStageSet(scratch.address());
  screen_effects::TextureStageSet& set = *scratch.as<screen_effects::TextureStageSet>();
  set.stage_count = 1;
  // Or-ed in, so flag bits left by the init call stay set.
  set.flags = set.flags | screen_effects::kStageSetKeepContents | screen_effects::kStageSetNoBlend;
  set.stages[0].source = screen_effects::GetRenderTargetEntry(0);
  screen_effects::RenderTargetCompositePass(0, scratch.address());
  screen_effects::PopRenderTarget();
}

// The flag is never cleared and covers both causes, so after a missing buffer a later mapping
// failure goes unlogged.
void WarnReadBackOnce(uint32_t ring_index, uint32_t name) {
  if (gReadBackWarned) return;
  gReadBackWarned = true;
  VELA_LOG("flow", spdlog::level::warn,
           "scene brightness: pack buffer {} of ring target {} {}; the measured level stays as it was", name,
           ring_index, name == 0 ? "was never made" : "could not be mapped");
}

// The image's scales, read once per window.
struct PixelScales {
  float channel = sprites::kSpriteColourScale->get();
  double weight0 = kLuminanceWeightR->get();
  double weight1 = kLuminanceWeightG->get();
  double weight2 = kLuminanceWeightB->get();
  double alpha = kMeasurePixelScale->get();
};

// One pixel's weighted value, its alpha applied.
float PixelValue(const uint8_t* pixel, const PixelScales& k) {
  const double b0 = static_cast<float>(pixel[0]) * k.channel;
  const double b1 = static_cast<float>(pixel[1]) * k.channel;
  const double b2 = static_cast<float>(pixel[2]) * k.channel;
  // Byte 1's product is rounded first, then bytes 2 and 0 are fused on, all in double; only the
  // final result is narrowed to float. Regrouping the terms can change the last bits.
  const double weighted = std::fma(b0, k.weight0, std::fma(b2, k.weight2, b1 * k.weight1));
  return static_cast<float>(weighted * static_cast<double>(pixel[3]) * k.alpha);
}

}  // namespace

// Gathers sum, minimum and maximum in one walk, then returns x * mean + (1 - x) * mid. With x =
// 0.25, mean 0.4 and mid 0.6 that is 0.1 + 0.45 = 0.55. The last pixel read is (23, 23), so
// `image` must hold at least 3040 bytes.
float ReduceMeasureWindow(const uint8_t* image, float x) {
  const PixelScales scales;
  const float zero = math::kZero->get();
  float total = zero;
  float minimum = kMeasureMinimumStart->get();
  float maximum = zero;
  for (int row = 0; row < kWindowSide; ++row) {
    const uint8_t* pixel = image + kWindowStart + row * kRowBytes;
    float row_sum = zero;
    for (int column = 0; column < kWindowSide; ++column, pixel += 4) {
      const float v = PixelValue(pixel, scales);
      // Even columns are added straight to the total, odd ones to a row sum that joins it at the
      // row's end. Float addition depends on order, so a single running sum could round
      // differently.
      if (column % 2 == 0) {
        total += v;
      } else {
        row_sum += v;
      }
      if (v < minimum) {
        minimum = v;
      } else if (v > maximum) {
        maximum = v;
      }
    }
    total = row_sum + total;
  }
  const float mean = total * kMeasureMeanScale->get();
  const float mid = (maximum + minimum) * math::kCentringFactor->get();
  return std::fmaf(math::kOne->get() - x, mid, x * mean);
}

float MeasureSceneBrightness(uint32_t state, float x) {
  BrightnessState& s = *GuestRecord<BrightnessState>(state);
  const uint32_t drawn = s.ring_index;
  // The next slot round the ring was filled two calls ago: a call that draws into 2 reads 0.
  // Storing it also makes it the next call's draw target, after its content has been read. From
  // ring index 0, the first two calls read targets the ring has not filled yet.
  const uint32_t read = (drawn + 1) % kRingSize;
  s.ring_index = static_cast<uint8_t>(read);
  DownsampleScene(drawn);

  // The ring index is not a buffer name: the names the task made are read.
  const uint32_t name = s.pack_buffers[read];
  // The ring has already advanced and the scene is drawn by now, so a failed read loses one
  // measurement but does not stall the rotation.
  if (name == 0) {
    WarnReadBackOnce(read, name);
    return s.measured_level;
  }
  render::glBindBuffer(render::kGlPixelPackBuffer, name);
  const uint32_t mapped = render::glMapBuffer(render::kGlPixelPackBuffer, kGlReadOnly);
  if (mapped == 0) {
    // The binding is GL context state that outlives this call, so the failure path clears it too.
    render::glBindBuffer(render::kGlPixelPackBuffer, 0);
    WarnReadBackOnce(read, name);
    return s.measured_level;
  }
  const screen_effects::RenderTargetEntry& entry =
      *GuestRecord<screen_effects::RenderTargetEntry>(screen_effects::GetRenderTargetEntry(read + screen_effects::kFirstBrightnessTarget));
  const uint32_t target = entry.bind_target;
  render::glBindTexture(target, entry.texture_name);
  render::glGetTexImage(target, 0, kGlRgba, kGlUnsignedByte, mapped);
  render::glBindTexture(target, 0);
  // The reduction has to finish before the unmap below, because the mapped address is valid only
  // while the buffer is mapped.
  const float level =
      ReduceMeasureWindow(static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(mapped)), x);
  render::glUnmapBuffer(render::kGlPixelPackBuffer);
  render::glBindBuffer(render::kGlPixelPackBuffer, 0);
  return level;
}

void UpdateBrightnessMeasurement() {
  GuestPtr<object_pool::ParamSetBody> body = object_pool::GetCurrentParamSet(GuestPtr<be_u32>{});
  if (!body) return;
  const object_pool::BrightnessAdaptParams& params = body->luminance.brightness;
  // The pack buffers live from the task's init to its exit, hence the alive check. Mode 0 uses a
  // fixed gain and never divides by the measured level, so measuring would be wasted.
  if (tasks::IsTaskAlive(kBrightnessTaskId) == 0u || params.mode == 0) return;
  gBrightnessState->measured_level = MeasureSceneBrightness(kBrightnessStateAddress, params.measure_blend);
}

}  // namespace korvend::flow
