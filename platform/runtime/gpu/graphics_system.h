#pragma once
// GPU plug-ins. A plug-in is chosen by name from the ones built into the
// program; names never reach the host's loader, so a flag cannot make the
// process load code.

#include "platform/runtime/ui/presenter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace vela::ui {
class WindowedAppContext;
}

namespace vela::system {

// Makes the 2D drawers of a graphics system.
class GraphicsProvider {
 public:
  virtual ~GraphicsProvider() = default;
  virtual std::unique_ptr<ui::ImmediateDrawer> CreateImmediateDrawer() = 0;
};

class GraphicsSystem {
 public:
  virtual ~GraphicsSystem() = default;
  // Status: below 0x40000000 on success.
  virtual uint32_t Setup(ui::WindowedAppContext* context) = 0;
  // SDL window flags the presenter needs on the window it paints.
  virtual uint32_t sdl_window_flags() const { return 0; }
  virtual ui::Presenter* presenter() = 0;  // null when it presents nothing
  virtual GraphicsProvider* provider() = 0;  // null when it offers no drawers
  virtual void InitializeShaderStorage(const std::filesystem::path& cache_root, uint32_t title_id, bool blocking) = 0;
};

// The built-in plug-in of that name for the wanted API ("any" takes any), or
// none (logged) for a name that is not built in.
std::unique_ptr<GraphicsSystem> LoadGpuPlugin(std::string_view name, std::string_view api);

// Loads the built-in plug-in `name` and sets it up; "opengl" falls back to
// "software" when it cannot start (no GL 4.5 core context), logging why.
// None (logged) when the plug-in is not built in or its set-up fails.
std::unique_ptr<GraphicsSystem> StartGpuPlugin(std::string_view name, ui::WindowedAppContext* context);

// Names of the built-in plug-ins.
std::vector<std::string_view> GpuPluginNames();

}  // namespace vela::system
