#include "platform/runtime/gpu/graphics_system.h"

#include "platform/runtime/logging.h"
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

std::unique_ptr<GraphicsSystem> CreateSoftware() { return std::make_unique<SoftwareGraphicsSystem>(); }

constexpr BuiltInPlugin kPlugins[] = {
    {"software", "software", &CreateSoftware},
};

}  // namespace

std::unique_ptr<GraphicsSystem> LoadGpuPlugin(std::string_view name, std::string_view api) {
  for (const BuiltInPlugin& plugin : kPlugins) {
    if (plugin.name != name) continue;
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

std::vector<std::string_view> GpuPluginNames() {
  std::vector<std::string_view> names;
  for (const BuiltInPlugin& plugin : kPlugins) names.push_back(plugin.name);
  return names;
}

}  // namespace vela::system
