#include "platform/runtime/ui/presenter.h"

#include <imgui_impl_sdlrenderer.h>

#include <algorithm>

namespace vela::ui {

bool SdlImGuiRenderer::Init() {
  SDL_Renderer* renderer = presenter_->sdl_renderer();
  return renderer && ImGui_ImplSDLRenderer_Init(renderer);
}

void SdlImGuiRenderer::Shutdown() { ImGui_ImplSDLRenderer_Shutdown(); }

void SdlImGuiRenderer::NewFrame() { ImGui_ImplSDLRenderer_NewFrame(); }

void SdlImGuiRenderer::Render(ImDrawData* data) { ImGui_ImplSDLRenderer_RenderDrawData(data); }

void Presenter::AddUIDrawer(UIDrawer* drawer, int z_order) {
  // After every layer of the same z order, so equal layers draw in the order they came.
  auto position = std::upper_bound(ui_drawers_.begin(), ui_drawers_.end(), z_order,
                                   [](int z, const auto& entry) { return z < entry.first; });
  ui_drawers_.insert(position, {z_order, drawer});
}

void Presenter::RemoveUIDrawer(UIDrawer* drawer) {
  std::erase_if(ui_drawers_, [drawer](const auto& entry) { return entry.second == drawer; });
}

bool Presenter::NeedsPaint() { return HasNewFrame() || ui_layers_on_screen_ || AnyUILayerShowing(); }

// Asked after drawing: a layer that hid itself while drawing left nothing behind.
void Presenter::DrawUILayers() {
  for (const auto& [z_order, drawer] : ui_drawers_) drawer->Draw();
  ui_layers_on_screen_ = AnyUILayerShowing();
}

bool Presenter::AnyUILayerShowing() const {
  return std::any_of(ui_drawers_.begin(), ui_drawers_.end(),
                     [](const auto& entry) { return entry.second->IsShowing(); });
}

}  // namespace vela::ui
