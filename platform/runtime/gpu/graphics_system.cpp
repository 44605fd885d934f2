/*
 * Picks a GPU plug-in by name from a fixed table and hands the caller an owned instance.
 * StartGpuPlugin is the way in for a caller who wants it ready to use: it tries OpenGL directly,
 * and other names, as well as the fallback, go through LoadAndSetUp. That in turn creates the
 * object with LoadGpuPlugin and then runs Setup on it. A failure comes back as null with the
 * reason logged.
 */
#include "platform/runtime/gpu/graphics_system.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/gpu/opengl_graphics_system.h"
#include "platform/runtime/gpu/software_graphics_system.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace vela::system {
namespace {

struct BuiltInPlugin {
  std::string_view name;
  std::string_view api;
  std::unique_ptr<GraphicsSystem> (*create)();
};

// Compared unsigned: 0 passes, while a status such as 0xC0000001 counts as a failure.
constexpr uint32_t kFirstFailureStatus = 0x40000000;

std::unique_ptr<GraphicsSystem> CreateSoftware() { return std::make_unique<SoftwareGraphicsSystem>(); }
std::unique_ptr<GraphicsSystem> CreateOpenGL() { return std::make_unique<OpenGLGraphicsSystem>(); }

constexpr BuiltInPlugin kPlugins[] = {
    {"software", "software", &CreateSoftware},
    {"opengl", "opengl", &CreateOpenGL},
};

std::unique_ptr<GraphicsSystem> LoadAndSetUp(std::string_view name, ui::WindowedAppContext* context) {
  // "any" matches whatever API the table gives, so only an unknown name yields null here.
  std::unique_ptr<GraphicsSystem> graphics = LoadGpuPlugin(name, "any");
  if (!graphics) return nullptr;
  uint32_t status = graphics->Setup(context);
  if (status >= kFirstFailureStatus) {
    VELA_LOG("core", spdlog::level::err, "GPU plugin '{}' set-up failed: {:08X}", name, status);
    return nullptr;
  }
  return graphics;
}

}  // namespace

std::unique_ptr<GraphicsSystem> LoadGpuPlugin(std::string_view name, std::string_view api) {
  for (const BuiltInPlugin& plugin : kPlugins) {
    if (plugin.name != name) continue;
    // A name match ends the search: "software" asked for with the API "opengl" gives null, not the
    // other plug-in.
    if (api != "any" && api != plugin.api) {
      VELA_LOG("core", spdlog::level::err, "GPU plugin '{}' offers the '{}' API, not '{}'", name, plugin.api, api);
      return nullptr;
    }
    VELA_LOG("gpu", spdlog::level::debug, "Using the built-in GPU plugin '{}'", name);
    return plugin.create();
  }
  VELA_LOG("core", spdlog::level::err, "GPU plugin '{}' is not built into this program; built-in plugins: {}", name,
           fmt::join(GpuPluginNames(), ", "));
  return nullptr;
}

std::unique_ptr<GraphicsSystem> StartGpuPlugin(std::string_view name, ui::WindowedAppContext* context) {
  if (name != "opengl") return LoadAndSetUp(name, context);
  // Built as its concrete type, not through the table, because setup_error() is not part of
  // GraphicsSystem.
  auto opengl = std::make_unique<OpenGLGraphicsSystem>();
  if (opengl->Setup(context) < kFirstFailureStatus) {
    VELA_LOG("gpu", spdlog::level::debug, "Using the built-in GPU plugin 'opengl'");
    return opengl;
  }
  VELA_LOG("gpu", spdlog::level::warn, "GPU plugin 'opengl' is unavailable ({}); falling back to 'software'",
           opengl->setup_error());
  return LoadAndSetUp("software", context);
}

std::vector<std::string_view> GpuPluginNames() {
  std::vector<std::string_view> names;
  for (const BuiltInPlugin& plugin : kPlugins) names.push_back(plugin.name);
  return names;
}

}  // namespace vela::system
