#pragma once
// Presenting a frame: the current frame image, then the UI layers above it
// (overlays), in ascending z order.

#include "platform/runtime/ui/frame_rate_meter.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

struct ImDrawData;

namespace vela::ui {

class Presenter;

// Draws ImGui's output with whatever the presenter paints with. Every call is
// made with the UI layer's ImGui context current: Init once per context
// (false when it cannot draw), NewFrame and Render per frame, Shutdown before
// the layer lets go of the presenter.
class ImGuiRenderer {
 public:
  virtual ~ImGuiRenderer() = default;
  virtual bool Init() = 0;
  virtual void Shutdown() = 0;
  virtual void NewFrame() = 0;
  virtual void Render(ImDrawData* data) = 0;
};

// ImGui's SDL renderer backend on the presenter's SDL renderer.
class SdlImGuiRenderer final : public ImGuiRenderer {
 public:
  explicit SdlImGuiRenderer(Presenter* presenter) : presenter_(presenter) {}
  bool Init() override;
  void Shutdown() override;
  void NewFrame() override;
  void Render(ImDrawData* data) override;

 private:
  Presenter* presenter_;
};

class UIDrawer {
 public:
  virtual ~UIDrawer() = default;
  virtual void Draw() = 0;
  // Whether the layer shows anything now. A showing layer is painted on
  // every turn of the message loop, since it animates and answers input.
  virtual bool IsShowing() const { return true; }
};

class Presenter {
 public:
  virtual ~Presenter() = default;

  // Replaces the frame image; pixels are 0xAARRGGBB, row by row.
  virtual void SetFrameImage(uint32_t width, uint32_t height, const uint32_t* pixels) = 0;
  virtual void Paint() = 0;
  // Whether a paint would change what the window shows: a frame image
  // arrived since the last paint, a UI layer is showing, or one stopped
  // showing after the last paint left it on screen.
  bool NeedsPaint();
  // The SDL renderer that UI layers draw with; null while there is none.
  virtual SDL_Renderer* sdl_renderer() const = 0;
  // What UI layers draw ImGui with; null while there is none. By default the
  // SDL renderer's, while there is one.
  virtual ImGuiRenderer* imgui_renderer() { return sdl_renderer() ? &sdl_imgui_renderer_ : nullptr; }

  // The window to paint into, or null. A graphics system is set up before
  // the window exists, so its presenter gets the window late: Window::SetPresenter
  // calls this, and the window's destructor calls it with null. A presenter
  // that draws through an SDL renderer creates it here and destroys the
  // previous one, so UI layers must let go of the presenter (their
  // SetPresenter(nullptr)) before it is unbound.
  virtual void BindWindow(SDL_Window* /*window*/) {}

  void AddUIDrawer(UIDrawer* drawer, int z_order);
  void RemoveUIDrawer(UIDrawer* drawer);

  // The frames the game handed over: the last second's and the total.
  FrameStats GameFrameStats() { return game_frames_.Stats(FrameRateMeter::Clock::now()); }

 protected:
  // Called by the presenter for each frame the game hands over.
  void CountGameFrame() { game_frames_.Count(FrameRateMeter::Clock::now()); }
  // A frame image arrived that no paint has shown yet.
  virtual bool HasNewFrame() { return false; }
  void DrawUILayers();

 private:
  bool AnyUILayerShowing() const;

  std::vector<std::pair<int, UIDrawer*>> ui_drawers_;
  bool ui_layers_on_screen_ = false;
  FrameRateMeter game_frames_;
  SdlImGuiRenderer sdl_imgui_renderer_{this};
};

// Simple 2D drawing over a presenter.
class ImmediateDrawer {
 public:
  virtual ~ImmediateDrawer() = default;
  void SetPresenter(Presenter* presenter) { presenter_ = presenter; }
  Presenter* presenter() const { return presenter_; }

 private:
  Presenter* presenter_ = nullptr;
};

}  // namespace vela::ui
