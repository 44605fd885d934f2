#pragma once
// The "software" GPU plug-in: no GPU emulation yet, a presenter that shows
// the frame image and the overlays through SDL's software renderer, and plain
// 2D drawers.

#include "platform/runtime/gpu/graphics_system.h"
#include "platform/runtime/gpu/software_presenter.h"

namespace vela::system {

class SoftwareGraphicsProvider final : public GraphicsProvider {
 public:
  std::unique_ptr<ui::ImmediateDrawer> CreateImmediateDrawer() override;
};

class SoftwareGraphicsSystem final : public GraphicsSystem {
 public:
  // Nothing to prepare: the presenter gets its window from Window::SetPresenter.
  uint32_t Setup(ui::WindowedAppContext* context) override;
  ui::Presenter* presenter() override { return &presenter_; }
  GraphicsProvider* provider() override { return &provider_; }
  // Creates <cache_root>/shaders/<title id, 8 hex digits>; there is nothing
  // to store in it yet.
  void InitializeShaderStorage(const std::filesystem::path& cache_root, uint32_t title_id, bool blocking) override;

 private:
  SoftwarePresenter presenter_;
  SoftwareGraphicsProvider provider_;
};

}  // namespace vela::system
