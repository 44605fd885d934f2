#include "game/tasks/pad_input_demo.h"

#include "game/core/float_truncation.h"
#include "game/memory/heap_set.h"
#include "game/controllers/image_constants_controller.h"
#include "game/data/load_request.h"
#include "game/data/text_format.h"
#include "game/tasks/image_constants_pad.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace korvend::tasks {
namespace {

constexpr uint32_t kDemoFileNameCapacity = 256;
// The demo data goes to the general game heap; it lives for one stage.
constexpr uint32_t kDemoLoadHeap = core::kGameHeapSlot;
// Sample values that a demo frame carries, in frame order.
constexpr int kDemoAxisValues[3] = {0, 1, 3};

uint32_t DemoRequest(PadInputModule& module) { return GuestPtrTo(&module.demo_request).address(); }

int16_t Quantise(float value) {
  float scaled = *kDemoQuantScale * (value + *kDemoAxisBias);
  return static_cast<int16_t>(static_cast<uint16_t>(core::TruncateSaturating<int32_t>(scaled)));
}

float Dequantise(int16_t stored) {
  float scaled = *kDemoDequantScale * static_cast<float>(stored);
  return scaled * *kDemoDequantUnit - *kDemoAxisBias;
}

// The loader hands the file over as it is on disc.
void ToGuestOrder(DemoFrame& frame) {
  frame.action_bits = __builtin_bswap32(frame.action_bits);
  for (be_i16& axis : frame.axes) axis = static_cast<int16_t>(__builtin_bswap16(static_cast<uint16_t>(axis)));
}

std::string DemoName(PadInputModule& pad) {
  const uint32_t path = data::LoadRequestAt(DemoRequest(pad)).path;
  return std::string(path != 0u ? ReadGuestString(path) : "?");
}

// A refused recording is named and plays no input: the demo's player stands
// still from its first frame.
void RefuseDemo(PadInputModule& pad, std::string_view reason) {
  VELA_LOG("tasks", spdlog::level::err, "pad recording \"{}\" refused: {}; the demo plays no input", DemoName(pad),
           reason);
  pad.player.frame_count = 0;
}

// An empty recording leaves the player standing still from its first frame,
// and a recording cut inside a frame loses the end of it.
void ReportShortDemo(PadInputModule& pad, uint32_t size, uint32_t frames) {
  const uint32_t rest = size % sizeof(DemoFrame);
  if (frames != 0 && rest == 0) return;
  const std::string name = DemoName(pad);
  if (frames == 0) {
    VELA_LOG("tasks", spdlog::level::warn, "pad recording \"{}\" of {} bytes holds no whole frame; the demo plays "
             "no input", name, size);
    return;
  }
  VELA_LOG("tasks", spdlog::level::warn, "pad recording \"{}\" of {} bytes is cut inside frame {}; its last {} "
           "bytes are not played", name, size, frames + 1, rest);
}

}  // namespace

void StartDemo(int32_t n) {
  if (n >= 0) {
    LoadDemo(n);
    return;
  }
  PadInputModule& module = *gPadInputModule;
  data::CancelLoadRequest(DemoRequest(module), 1);
  module.demo_loaded = 0;
  DemoPlayer& player = module.player;
  player.active = 0;
  player.frames_played = 0;
  player.frame_count = 0;
  player.data = GuestPtr<DemoFrame>();
  player.read_at = GuestPtr<DemoFrame>();
  player.demo_number = 0;
}

void LoadDemo(int32_t n) {
  PadInputModule& module = *gPadInputModule;
  DemoPlayer& player = module.player;
  player.active = 0;
  player.hold = 1;
  player.frames_played = 0;
  player.frame_count = 0;
  player.data = GuestPtr<DemoFrame>();
  player.demo_number = n;
  module.demo_loaded = 0;

  uint32_t request = DemoRequest(module);
  // The last demo's buffer is not needed any more.
  data::CancelLoadRequest(request, 1);
  GuestStackScratch path(kDemoFileNameCapacity);
  data::FormatToBuffer(path.address(), kDemoFileNameCapacity, kDemoFileNameFormat.address(), n % 10000);
  if (!data::SubmitLoadRequest(request, path.address(), kDemoLoadHeap)) return;
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&OnDemoLoaded>(),
                               gPadInputModule.address());
}

uint8_t OnDemoLoaded(uint32_t data, GuestPtr<PadInputModule> module) {
  PadInputModule& pad = *module;
  // Only whole frames count: a short or ragged file never reads past its end.
  const uint32_t size = data::GetLoadRequestSize(DemoRequest(pad));
  uint32_t frames = size / sizeof(DemoFrame);
  ReportShortDemo(pad, size, frames);
  DemoPlayer& player = pad.player;
  player.frame_count = static_cast<int32_t>(frames);
  player.data = GuestPtr<DemoFrame>(data);
  player.read_at = GuestPtr<DemoFrame>(data);
  // Blank frames would hold every stick at its far end for the whole demo.
  if (data::IsBlankBlock(data, size)) {
    RefuseDemo(pad, fmt::format("its {} bytes are all zero", size));
  } else {
    for (uint32_t i = 0; i < frames; ++i) ToGuestOrder(player.data[i]);
  }
  player.active = 1;
  pad.demo_loaded = 1;
  return 0;
}

bool RefuseDemoShorterThan(int32_t frames, std::string_view played_by) {
  PadInputModule& pad = *gPadInputModule;
  const int32_t held = pad.player.frame_count;
  if (pad.demo_loaded == 0 || held == 0 || held >= frames) return false;
  RefuseDemo(pad, fmt::format("its {} frames end before the {} frames of {}", held, frames, played_by));
  return true;
}

uint32_t IsDemoLoaded() { return gPadInputModule->demo_loaded; }

void SetDemoHold(uint32_t flag) { gPadInputModule->player.hold = static_cast<uint8_t>(flag); }

void RecordDemoFrame(PadInputModule& module) {
  DemoRecorder& recorder = module.recorder;
  if (!recorder.active || recorder.frames_written >= recorder.frame_limit) return;
  const PadInputSample& sample = module.samples[0];
  DemoFrame& frame = *recorder.write_at;
  frame.action_bits = sample.action_bits;
  for (int j = 0; j < 3; ++j) frame.axes[j] = Quantise(sample.values[kDemoAxisValues[j]]);
  recorder.write_at = GuestPtr<DemoFrame>(recorder.write_at.address() + sizeof(DemoFrame));
  recorder.frames_written += 1;
}

void PlayDemoFrame(PadInputModule& module) {
  DemoPlayer& player = module.player;
  if (!player.active) return;
  PadInputSample& sample = module.samples[0];
  if (player.frames_played >= player.frame_count) {
    // Played out: the demo's player stands still until the stage stops it.
    sample.action_bits = 0;
    for (int value : kDemoAxisValues) sample.values[value] = *core::kVibrationOffLevel;
    return;
  }
  if (player.hold) return;
  const DemoFrame& frame = *player.read_at;
  sample.action_bits = frame.action_bits;
  for (int j = 0; j < 3; ++j) sample.values[kDemoAxisValues[j]] = Dequantise(frame.axes[j]);
  player.read_at = GuestPtr<DemoFrame>(player.read_at.address() + sizeof(DemoFrame));
  player.frames_played += 1;
}

}  // namespace korvend::tasks
