#pragma once
// The render-target table built for one benchmark on the bench device at a
// 1280 x 720 view, as the boot builds it, and released when it ends with
// the shadow slot bank a pass may have made, so their textures go back to
// the device; its programs are given back and the program block and the
// view settings are put back. Needs the title image and a guest thread.

#include "bench/gl_bench_device.h"
#include "bench/kept_gl_programs.h"
#include "game/score/shadow_slot_bank.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/render_target_build.h"

namespace korvend::bench {

struct BuiltRenderTargets {
  KeptGlPrograms programs;
  score::ViewSettings saved_view = *score::gViewSettings;

  BuiltRenderTargets() {
    render::EnsureGlBenchDevice();
    score::SetViewSize(1280.0f, 720.0f);
    screen_effects::SetupRenderTargetShaders();
  }
  ~BuiltRenderTargets() {
    score::DestroySlotBank();
    screen_effects::ReleaseRenderTargets();
    *score::gViewSettings = saved_view;
  }
  BuiltRenderTargets(const BuiltRenderTargets&) = delete;
  BuiltRenderTargets& operator=(const BuiltRenderTargets&) = delete;
};

}  // namespace korvend::bench
