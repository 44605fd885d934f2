/*
 * Backs the software plug-in with a set-up that always succeeds and a shader folder per title.
 */
#include "platform/runtime/gpu/software_graphics_system.h"

#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <system_error>

namespace vela::system {

std::unique_ptr<ui::ImmediateDrawer> SoftwareGraphicsProvider::CreateImmediateDrawer() {
  return std::make_unique<ui::ImmediateDrawer>();
}

uint32_t SoftwareGraphicsSystem::Setup(ui::WindowedAppContext* /*context*/) { return 0; }

void SoftwareGraphicsSystem::InitializeShaderStorage(const std::filesystem::path& cache_root, uint32_t title_id,
                                                     bool /*blocking*/) {
  // Padded to eight digits: title id 0x1234 gives shaders/00001234.
  std::filesystem::path folder = cache_root / "shaders" / fmt::format("{:08X}", title_id);
  std::error_code error;
  // The error_code overload reports failure without throwing, and a folder that already exists is
  // no error. On failure the caller is not told; the log has the reason.
  std::filesystem::create_directories(folder, error);
  if (error) {
    VELA_LOG("gpu", spdlog::level::err, "Cannot create the shader storage folder {}: {}", path_to_utf8(folder),
             error.message());
  } else {
    VELA_LOG("gpu", spdlog::level::info, "Shader storage: {}", path_to_utf8(folder));
  }
}

}  // namespace vela::system
