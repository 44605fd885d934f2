#include "game/flow/game_start.h"

#include "game/core/job_workers.h"
#include "game/flow/game_frame_handlers.h"
#include "game/render/gl_frame.h"
#include "generated/default/guest_thread.h"

#include <array>

namespace korvend::flow {
namespace {

constexpr std::array<uint32_t, 2> kJobWorkerProcessors = {2, 4};

}  // namespace

void StartGame(int32_t /*argc*/, GuestPtr<GuestPtr<char>> /*argv*/) {
  InstallGameFrameHandlers();
  BootGameTasks();
}

void BootGameTasks() {
  // The configuration is a local record of the caller, read only during the call.
  GuestStackScratch scratch(sizeof(core::JobWorkerConfig) + sizeof(be_u32) * kJobWorkerProcessors.size());
  auto* config = scratch.as<core::JobWorkerConfig>();
  uint32_t processors = scratch.address() + sizeof(core::JobWorkerConfig);
  for (size_t i = 0; i < kJobWorkerProcessors.size(); ++i) {
    *GuestRecord<be_u32>(processors + 4 * static_cast<uint32_t>(i)) = kJobWorkerProcessors[i];
  }
  config->worker_count = static_cast<int32_t>(kJobWorkerProcessors.size());
  config->processors = processors;
  core::StartJobSystem(GuestPtr<core::JobWorkerConfig>(scratch.address()));
}

void UpdateGameFrame() {
  // Stands where the frame timer's frame sync presents the previous frame.
  render::SwapBuffers();
}

}  // namespace korvend::flow
