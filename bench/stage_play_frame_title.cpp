#include "bench/stage_play_frame_title.h"

#include "game/app_modes/app_mode_record.h"
#include "game/data/file_layer.h"
#include "game/render/gl/gl_device_state.h"
#include "game/services/save/save_storage_task.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_atomic.h"
#include "platform/d3d/device.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/runtime/system/initialize_kernel.h"
#include "platform/runtime/system/input_system.h"
#include "platform/xapi/file_records.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace korvend::bench {
namespace {

// Long enough for a loaded machine: a blank stepped before the frame came
// moves every later animation on by a frame.
constexpr auto kSwapWait = std::chrono::seconds(2);
constexpr auto kSteppedBlankWaitLimit = std::chrono::seconds(30);

// The game's clock: one blank period per stepped blank.
int64_t BlankClock() { return int64_t{kernel::SystemVblankSource().BlankCount()} * 16'667; }

const d3d::D3DDevice* CurrentDevice() {
  const uint32_t device = render::gGlDeviceGlobals->current_device;
  return device == 0 ? nullptr : GuestRecord<d3d::D3DDevice>(device);
}

uint32_t SwapsQueued() {
  const d3d::D3DDevice* device = CurrentDevice();
  return device == nullptr ? 0u : uint32_t{device->swaps_queued};
}

bool SwapPending() {
  const d3d::D3DDevice* device = CurrentDevice();
  return device != nullptr && uint32_t{device->swaps_queued} != uint32_t{device->swaps_presented};
}

template <typename Done>
void AwaitUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kSwapWait;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

bool ReadInFlight() {
  for (data::FileLayerRecord& record : data::gFileLayerTable->records) {
    if (int32_t{record.state} == data::kFileReading && AtomicLoad(record.overlapped.internal) == xapi::kStatusPending) {
      return true;
    }
  }
  // The save storage task's data file, read or written on the I/O thread.
  const services::SaveStorageTask& task = *services::gSaveStorageTask;
  return task.file != 0u && AtomicLoad(GuestRecord<xapi::Overlapped>(
                                GuestPtrTo(&task.file_overlapped[0]).address())->internal) == xapi::kStatusPending;
}

}  // namespace

std::filesystem::path SteppedTitleUserData(int pid) {
  return std::filesystem::temp_directory_path() / ("korvend_stage_bench_" + std::to_string(pid));
}

SteppedTitle::SteppedTitle(const std::filesystem::path& demo) : user_data_(SteppedTitleUserData(getpid())) {
  std::filesystem::create_directories(user_data_);
  runtime_ = std::make_unique<vela::Runtime>(demo, user_data_, "", "", "");
  vela::RuntimeConfig config;
  config.kernel_initializer = vela::kernel::InitializeKernel;
  config.input_system_factory = vela::input::CreateDefaultInputSystem;
  if (runtime_->Setup(vela::PPCImageInfo{}, std::move(config)) != vela::kStatusSuccess) {
    error_ = "the runtime's set-up failed";
    return;
  }
  kernel::SystemVblankSource().Stop();
  tasks::SetFrameTimeSource(&BlankClock);
  tasks::SetVblankWaitLimit(kSteppedBlankWaitLimit);
  if (runtime_->LoadXexImage("game:\\default.xex") != vela::kStatusSuccess) {
    error_ = "default.xex did not load from " + demo.string();
    return;
  }
  thread_ = runtime_->PrepareModuleLaunch();
  if (thread_ == nullptr) error_ = "the title's main thread was not prepared";
}

void SteppedTitle::Start() { vela::system::XThread::Resume(thread_, nullptr); }

// The blank that starts a frame is owed, not stepped, until the next step:
// the game stays parked before the frame meanwhile.
int32_t SteppedTitle::StepFrame() {
  AwaitSteppedFrame();
  StepOwedBlank();
  AwaitUntil(SwapPending);
  blank_owed_ = true;
  return app_modes::GetAppMode();
}

// Steps the blank the game waits for once the frame's reads are done, so
// that the next frame's loader pass finds them complete in every run.
void SteppedTitle::StepOwedBlank() {
  if (!blank_owed_) return;
  blank_owed_ = false;
  AwaitUntil([] { return !ReadInFlight(); });
  stepped_at_ = SwapsQueued();
  kernel::SystemVblankSource().StepVblank();
}

// Waits until the frame stepped last has queued its picture.
void SteppedTitle::AwaitSteppedFrame() {
  StepOwedBlank();
  if (CurrentDevice() == nullptr) return;  // nothing presents yet
  AwaitUntil([this] { return SwapsQueued() != stepped_at_; });
}

void SteppedTitle::HoldButtons(uint16_t buttons) {
  auto* input = static_cast<vela::input::DefaultInputSystem*>(runtime_->input_system());
  vela::input::GamepadState state;
  state.buttons = buttons;
  input->SetScriptedController(0, state);
}

}  // namespace korvend::bench
