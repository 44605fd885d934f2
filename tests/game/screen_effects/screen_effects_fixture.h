#pragma once
// What the screen-effect tests share: a set-up device on the recorder, an
// empty render-target table with nothing bound, a view of 64 x 32 and
// helpers that read the GL layer's frame-buffer and texture records.

#include <array>
#include <cstring>
#include <string>

#include "game/score/view_settings.h"
#include "game/render/gl/gl_framebuffer_objects.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_texture_formats.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/screen_effects/render_targets.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/log_recorder.h"

namespace korvend::screen_effects::test {

inline constexpr float kViewWidth = 64.0f;
inline constexpr float kViewHeight = 32.0f;

class ScreenEffectsFixture : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    std::memset(static_cast<void*>(gRenderTargets.get()), 0, sizeof(RenderTargetTable));
    *gBaseTarget = 0;
    *gPushedTarget = 0;
    *gRenderTargetFlag = 0;
    score::SetViewSize(kViewWidth, kViewHeight);
    TakeTexts();
  }

  static uint32_t Entry(uint32_t index) { return GetRenderTargetEntry(index); }
  static RenderTargetEntry& EntryRecord(uint32_t index) { return gRenderTargets->entries[index]; }
  static RenderTarget& Object(uint32_t index) { return EntryRecord(index).render_target; }
  static uint32_t ObjectAddress(uint32_t index) { return RenderTargetObjectOf(Entry(index)); }

  // Entry index gets a target of width x height with its texture recorded,
  // as the table's build makes them.
  static void MakeTarget(uint32_t index, int32_t width, int32_t height, int32_t depth_bits = 0) {
    RenderTargetEntry& entry = EntryRecord(index);
    entry.texture_name = CreateRenderTargetObject(ObjectAddress(index), width, height, render::kGlRgba8, depth_bits,
                                                  depth_bits != 0 ? 8 : 0, 1, kRenderTargetTextureTarget);
    entry.width = static_cast<uint16_t>(width);
    entry.height = static_cast<uint16_t>(height);
    entry.texture_target = kRenderTargetTextureTarget;
    entry.bind_target = kRenderTargetTextureTarget;
  }

  // The frame buffer bound now: its name, 0 for the back buffer.
  static uint32_t BoundFramebuffer() {
    const uint32_t record = render::FramebufferState().bound_framebuffer;
    if (record == 0u) return 0;
    const uint32_t first = GuestPtrTo(&render::FramebufferState().records[0]).address();
    return (record - first) / sizeof(render::GlFramebufferObject) + 1;
  }
  static std::array<int32_t, 4> Viewport() {
    GuestStackScratch words(16);
    render::glGetIntegerv(render::kGlViewport, GuestPtr<be_i32>(words.address()));
    const be_i32* v = words.as<be_i32>();
    return {v[0], v[1], v[2], v[3]};
  }
  static const render::GlTextureObject& Texture(uint32_t name) { return render::TextureState().records[name - 1]; }
};

// The text of every line logged while `log` lived.
inline std::string LoggedText(const korvend::test::LogRecorder& log) {
  std::string text;
  for (const korvend::test::LogLine& line : log.Lines()) text += line.text + "\n";
  return text;
}

}  // namespace korvend::screen_effects::test
