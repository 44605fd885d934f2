/*
 * Builds the Runtime from a path configuration and brings it to the point where LaunchModule can
 * start the title. The steps depend on each other: the runtime gets its window and drawer pointers
 * before Setup, the image is loaded after Setup, and OnRuntimeReady runs last. A failure at any
 * step returns false. Once the Runtime has been created, a later failure leaves it in place for
 * OnDestroy to release.
 */
#include "app/vela_app.h"
#include "platform/runtime/cvar/runtime_flags.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/message_box.h"
#include "platform/runtime/system/guest_file.h"
#include "platform/runtime/system/initialize_kernel.h"

#include <system_error>
#include <utility>

namespace vela {
namespace {

// Start-up errors that the user must see: logged, then shown.
bool FailShown(const std::string& text) {
  VELA_LOG("core", spdlog::level::err, "{}", text);
  ShowSimpleMessageBox(MessageBoxType::kError, text);
  return false;
}

}  // namespace

bool VelaApp::ConstructRuntime(PathConfig config) {
  if (config.game_data_root.empty()) return FailShown("--game_data_root was not provided.");
  std::error_code error;
  // With an error_code this returns false instead of throwing, so a path that cannot be examined
  // is reported like a missing one.
  if (!std::filesystem::is_directory(config.game_data_root, error)) {
    return FailShown(fmt::format("--game_data_root does not exist: {}", path_to_utf8(config.game_data_root)));
  }

  game_data_root = config.game_data_root;
  user_data_root = config.user_data_root;
  update_data_root = config.update_data_root;
  cache_root = config.cache_root;
  metadata_root = config.metadata_root;

  // Assigning over the old runtime would build the new one while the old still exists; the reset
  // makes sure that only one is alive at a time.
  runtime.reset();
  runtime = std::make_unique<Runtime>(game_data_root, user_data_root, update_data_root, cache_root, metadata_root);
  runtime->app_context = app_context_;
  runtime->window = window.get();
  runtime->imgui_drawer = imgui_drawer.get();

  // The configuration filled by SetupPresentation, graphics system included, moves out here and
  // leaves a default one behind.
  uint32_t status = runtime->Setup(image_info, std::exchange(runtime_config, RuntimeConfig{}));
  if (IsFailure(status)) {
    VELA_LOG("core", spdlog::level::err, "Runtime setup failed: {:08X}", status);
    return false;
  }
  if (window && runtime->input_system()) runtime->input_system()->AttachWindow(window.get());
  if (image_info.post_setup_callback) image_info.post_setup_callback(runtime->kernel_state());
  if (imgui_drawer && runtime->input_system()) {
    runtime->input_system()->SetActiveCallback([this] { return IsGuestInputActive(); });
  }

  std::string entry = "game:\\default.xex";
  AdjustEntryPath(entry);
  std::filesystem::path full = config.game_data_root / utf8_to_path(system::GuestRelativePath(entry));
  // This is only an early check with a clear message: the load below takes the guest path, not the
  // host file found here.
  if (system::FindFileIgnoringNameCase(full).empty()) return FailShown(fmt::format("Entrypoint XEX not found: {}", path_to_utf8(full)));

  status = runtime->LoadXexImage(entry);
  if (IsFailure(status)) return FailShown(fmt::format("Failed to load XEX ({}): {:08X}", entry, status));
  OnImageLoaded();

  if (image_info.run_velacrt_heap &&
      !kernel::crt::InitHeap(cvar::flags::velacrt_heap_size_mb(), runtime->memory())) {
    VELA_LOG("core", spdlog::level::err, "Failed to initialize velacrt heap");
    return false;
  }
  OnRuntimeReady();
  return true;
}

}  // namespace vela
