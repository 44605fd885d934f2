#pragma once
// The runtime object: owns the emulated console for one title.

#include "platform/runtime/gpu/graphics_system.h"
#include "platform/runtime/ppc_image_info.h"
#include "platform/runtime/system/audio_system.h"
#include "platform/runtime/system/input_system.h"
#include "platform/runtime/system/kernel_state.h"
#include "platform/runtime/system/xthread.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vela {

namespace ui {
class ImGuiDrawer;
class Window;
class WindowedAppContext;
}  // namespace ui

namespace runtime {
class FunctionDispatcher {};
}  // namespace runtime

class Runtime;

struct RuntimeConfig {
  std::unique_ptr<system::GraphicsSystem> graphics_system;
  std::string gpu_plugin;
  std::function<std::unique_ptr<audio::AudioSystem>(runtime::FunctionDispatcher*)> audio_system_factory;
  std::function<std::unique_ptr<input::InputSystem>(bool)> input_system_factory;
  std::function<void(Runtime*, system::KernelState*)> kernel_initializer;
  bool flag = false;
};

// Statuses below 0x40000000 are successes.
constexpr uint32_t kStatusSuccess = 0;
constexpr uint32_t kStatusUnsuccessful = 0xC0000001;
constexpr uint32_t kStatusNoSuchFile = 0xC000000F;
constexpr uint32_t kStatusInvalidImageFormat = 0xC000007B;
constexpr uint32_t kStatusInvalidState = 0xC00000E3;

inline bool IsFailure(uint32_t status) { return status >= 0x40000000; }

class Runtime {
 public:
  Runtime(std::filesystem::path game_data_root, std::filesystem::path user_data_root,
          std::filesystem::path update_data_root, std::filesystem::path cache_root,
          std::filesystem::path metadata_root);
  ~Runtime();

  // Reserves guest memory, creates the kernel, input and audio systems from
  // the factories and takes the graphics system.
  uint32_t Setup(const PPCImageInfo& image_info, RuntimeConfig config);

  // Loads the image named by a guest path ("game:\default.xex"): checks its
  // header and lays the title image out in guest memory.
  uint32_t LoadXexImage(std::string_view guest_path);

  // The suspended guest main thread (a reference the caller releases), or null
  // when no image is loaded.
  system::XThread* PrepareModuleLaunch();

  ui::WindowedAppContext* app_context = nullptr;
  ui::Window* window = nullptr;
  ui::ImGuiDrawer* imgui_drawer = nullptr;

  input::InputSystem* input_system() const { return input_system_.get(); }
  system::KernelState* kernel_state() const { return kernel_state_.get(); }
  system::GraphicsSystem* graphics_system() const { return graphics_system_.get(); }
  audio::AudioSystem* audio_system() const { return audio_system_.get(); }
  uint8_t* memory() const;
  const std::filesystem::path& game_data_root() const { return game_data_root_; }
  const std::filesystem::path& cache_root() const { return cache_root_; }
  const std::filesystem::path& user_data_root() const { return user_data_root_; }

  // The host file behind a guest path under "game:\" or "d:\", or empty.
  std::filesystem::path ResolveGuestPath(std::string_view guest_path) const;

 private:
  std::filesystem::path game_data_root_, user_data_root_, update_data_root_, cache_root_, metadata_root_;
  PPCImageInfo image_info_{};
  std::unique_ptr<system::KernelState> kernel_state_;
  std::unique_ptr<input::InputSystem> input_system_;
  std::unique_ptr<audio::AudioSystem> audio_system_;
  std::unique_ptr<system::GraphicsSystem> graphics_system_;
  runtime::FunctionDispatcher dispatcher_;
  bool image_loaded_ = false;
  uint32_t entry_point_ = 0;
  uint32_t main_stack_size_ = 0;
};

}  // namespace vela
