/*
 * Brings a title from its image file to a guest main thread ready to run. Setup creates the kernel
 * state and the input, audio and graphics systems; LoadXexImage then checks the image header and
 * keeps the title id, entry point and stack size; PrepareModuleLaunch hands the last two to a
 * thread whose body is RunTitleMain. The order is enforced through two members: kernel_state_ is
 * non-null once Setup has got under way, and image_loaded_ is true once an image has been
 * accepted.
 */
#include "platform/runtime/system/runtime.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/image_layout.h"
#include "generated/default/title_image.h"
#include "platform/kernel/thread_exit.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/guest_stacks.h"
#include "platform/runtime/system/guest_file.h"
#include "platform/runtime/logging.h"
#include "platform/runtime/system/xex_header.h"
#include "platform/xam/dirty_disc.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>

namespace vela {
namespace {

// The command line the title's start-up splits: the program name alone.
constexpr std::string_view kCommandLine = "default.xex";

// A header without a stack size and one that gives 0 both get the default; larger requests are cut
// to kMaxGuestStackSize.
uint32_t MainStackSize(const xex::ImageHeader& header) {
  uint32_t size = header.default_stack_size.value_or(0);
  if (size == 0) return kDefaultGuestStackSize;
  return std::min(size, kMaxGuestStackSize);
}

// Body of the guest main thread: the title's start-up on a fresh guest stack.
void RunTitleMain(system::KernelState* kernel_state, uint32_t entry_point, uint32_t stack_size) {
  // The title may be terminated between the making of this thread and its first run.
  if (kernel_state->terminated()) {
    VELA_LOG("core", spdlog::level::info, "Title terminated before its main thread started; entry skipped");
    return;
  }
  // The context and the scratch buffer are declared outside the try block, so both still exist
  // while a handler runs and are destroyed in reverse order on every return.
  korvend::GuestThreadContext context(stack_size);
  // One byte more than the text leaves room for a terminator: 11 characters take 12 bytes.
  korvend::GuestStackScratch command_line(static_cast<uint32_t>(kCommandLine.size()) + 1);
  korvend::WriteGuestString(command_line.address(), kCommandLine, static_cast<uint32_t>(kCommandLine.size()) + 1);
  uint32_t result;
  try {
    result = korvend::CallGuest<uint32_t>(entry_point, command_line.address());
  } catch (const korvend::kernel::GuestThreadExit& exit) {
    // ExitThread on the main thread ends it like a return from main.
    result = exit.code;
  } catch (const std::exception& failure) {
    // A halted loader raises its failure on the waiting thread while the
    // disc-error screen is on its way: the program ends through that screen,
    // never in a race with it.
    if (korvend::xam::EndOnNotedDiscReadError(failure.what())) return;
    // Nothing in the title caught it: the title cannot go on.
    FatalError("the title's main thread ended on an uncaught error: {}", failure.what());
  }
  VELA_LOG("core", spdlog::level::info, "Title main thread returned {}", result);
}

}  // namespace

Runtime::Runtime(std::filesystem::path game_data_root, std::filesystem::path user_data_root,
                 std::filesystem::path update_data_root, std::filesystem::path cache_root,
                 std::filesystem::path metadata_root)
    : game_data_root_(std::move(game_data_root)),
      user_data_root_(std::move(user_data_root)),
      update_data_root_(std::move(update_data_root)),
      cache_root_(std::move(cache_root)),
      metadata_root_(std::move(metadata_root)) {}

Runtime::~Runtime() {
  audio::AudioSystem* published = audio_system_.get();
  // Withdraws the published pointer only if it still names this runtime's audio system; one stored
  // since by another runtime stays in place.
  if (published) audio::detail::guest_audio_system.compare_exchange_strong(published, nullptr);
  // Started by the kernel initialiser; nothing waits for blanks once the runtime is gone.
  if (kernel_state_) korvend::kernel::SystemVblankSource().Stop();
}

uint8_t* Runtime::memory() const { return GuestMemory::Base(); }

uint32_t Runtime::Setup(const PPCImageInfo& image_info, RuntimeConfig config) {
  // The kernel state doubles as the set-up mark, so a second call is refused before it changes
  // anything.
  if (kernel_state_) {
    VELA_LOG("core", spdlog::level::err, "Runtime::Setup called on a runtime already set up");
    return kStatusInvalidState;
  }
  GuestMemory::Reserve();
  image_info_ = image_info;
  kernel_state_ = std::make_unique<system::KernelState>();
  // The initialiser runs while the input, audio and graphics systems are still null, so it can
  // rely only on guest memory, the image info and the kernel state.
  if (config.kernel_initializer) config.kernel_initializer(this, kernel_state_.get());
  // `window` has to be assigned before Setup, since the factory learns only here whether there is
  // one. A missing factory leaves its system null.
  if (config.input_system_factory) input_system_ = config.input_system_factory(window != nullptr);
  if (config.audio_system_factory) audio_system_ = config.audio_system_factory(&dispatcher_);
  if (audio_system_) audio::detail::guest_audio_system.store(audio_system_.get());
  graphics_system_ = std::move(config.graphics_system);
  return kStatusSuccess;
}

std::filesystem::path Runtime::ResolveGuestPath(std::string_view guest_path) const {
  return system::FindGuestFile(game_data_root_, guest_path).path;
}

uint32_t Runtime::LoadXexImage(std::string_view guest_path) {
  if (!kernel_state_) {
    VELA_LOG("core", spdlog::level::err, "Cannot load title image {}: the runtime is not set up", guest_path);
    return kStatusInvalidState;
  }
  system::GuestFileLookup lookup = system::FindGuestFile(game_data_root_, guest_path);
  if (lookup.path.empty()) {
    VELA_LOG("core", spdlog::level::err, "Cannot load title image {}: {}", guest_path, lookup.error);
    return kStatusNoSuchFile;
  }

  std::string file_name = path_to_utf8(lookup.path);
  std::error_code error;
  // This overload reports failure through `error` instead of throwing; the test below covers it
  // together with a stream that did not open.
  uint64_t file_size = std::filesystem::file_size(lookup.path, error);
  std::ifstream file(lookup.path, std::ios::binary);
  if (error || !file) {
    VELA_LOG("core", spdlog::level::err, "Cannot load title image {}: the file cannot be read", file_name);
    return kStatusInvalidImageFormat;
  }
  xex::ImageHeaderResult read = xex::ReadImageHeader(file, file_size);
  // The first failure wins: each check runs only while read.error is empty, which also means that
  // the entry point is dereferenced below only when it is present.
  if (read.error.empty() && !read.header.entry_point) read.error = "the image names no entry point";
  if (read.error.empty() && *read.header.entry_point != korvend::kTitleEntryPoint) {
    read.error = fmt::format("entry point 0x{:08X} is not a function of this program", *read.header.entry_point);
  }
  if (!read.error.empty()) {
    VELA_LOG("core", spdlog::level::err, "Cannot load title image {}: {}", file_name, read.error);
    return kStatusInvalidImageFormat;
  }

  // Members change only after every check has passed, so a rejected file leaves the title id,
  // entry point and stack size of an earlier load as they were.
  kernel_state_->set_title_id(read.header.title_id);
  entry_point_ = *read.header.entry_point;
  main_stack_size_ = MainStackSize(read.header);
  // Takes nothing from the file just read: of that file, only the header values are used here.
  korvend::LoadTitleImage();
  image_loaded_ = true;
  VELA_LOG("core", spdlog::level::info, "Loaded title image {} (title {:08X})", file_name, read.header.title_id);
  return kStatusSuccess;
}

system::XThread* Runtime::PrepareModuleLaunch() {
  if (!image_loaded_) {
    VELA_LOG("core", spdlog::level::err, "Cannot launch the title: no title image is loaded");
    return nullptr;
  }
  // Copied into locals so that the lambda captures these values and not `this`. The kernel state
  // is still a plain pointer, so this runtime has to outlive the thread.
  system::KernelState* kernel_state = kernel_state_.get();
  uint32_t entry_point = entry_point_;
  uint32_t stack_size = main_stack_size_;
  return new system::XThread([=] { RunTitleMain(kernel_state, entry_point, stack_size); }, stack_size);
}

}  // namespace vela
