#include "platform/runtime/system/audio_system.h"

#include "platform/runtime/logging.h"
#include "platform/runtime/system/audio_pacer.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

namespace vela::audio::sdl {
namespace {

constexpr int kChannelCount = 6;
constexpr Uint16 kFramesPerCallback = 1024;

class SilentAudioSystem final : public AudioSystem {
 public:
  // holds_subsystem: the caller's reference on SDL's audio subsystem, kept
  // until this output ends. Releasing it at once would wait for SDL's device
  // watcher thread to wake (up to 0.1 s) on the start-up path.
  explicit SilentAudioSystem(bool holds_subsystem) : holds_subsystem_(holds_subsystem) {}
  ~SilentAudioSystem() override {
    pacer_.SetSource(nullptr);
    if (holds_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SilentAudioSystem(const SilentAudioSystem&) = delete;
  SilentAudioSystem& operator=(const SilentAudioSystem&) = delete;

  bool is_silent() const override { return true; }
  uint32_t sample_rate() const override { return kOutputSampleRate; }
  uint32_t channel_count() const override { return kChannelCount; }
  void SetRenderSource(RenderSource* source) override { pacer_.SetSource(source); }

 private:
  bool holds_subsystem_;
  AudioPacer pacer_{kChannelCount};
};

// The default SDL output device: plays the render source's mix, silence
// while there is none.
class DeviceAudioSystem final : public AudioSystem {
 public:
  // Takes one reference on SDL's audio subsystem, which the caller initialised,
  // unless handed on with ReleaseSubsystem.
  DeviceAudioSystem() = default;
  ~DeviceAudioSystem() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (holds_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  DeviceAudioSystem(const DeviceAudioSystem&) = delete;
  DeviceAudioSystem& operator=(const DeviceAudioSystem&) = delete;

  // Opens the default device at 48 kHz float, letting only the channel count
  // change: SDL converts rate and format to what the device takes, so the
  // callback always pulls 48 kHz floats.
  bool Open() {
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(kOutputSampleRate);
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannelCount;
    wanted.samples = kFramesPerCallback;
    wanted.callback = &DeviceAudioSystem::Pull;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained_, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void ReleaseSubsystem() { holds_subsystem_ = false; }

  bool is_silent() const override { return false; }
  uint32_t sample_rate() const override { return static_cast<uint32_t>(obtained_.freq); }
  uint32_t channel_count() const override { return obtained_.channels; }
  void SetRenderSource(RenderSource* source) override {
    SDL_LockAudioDevice(device_);
    source_ = source;
    SDL_UnlockAudioDevice(device_);
  }

 private:
  static void SDLCALL Pull(void* self, Uint8* stream, int length) {
    auto* device = static_cast<DeviceAudioSystem*>(self);
    const uint32_t channels = device->obtained_.channels;
    const uint32_t frames = static_cast<uint32_t>(length) / (channels * sizeof(float));
    if (device->source_ == nullptr) {
      std::memset(stream, 0, static_cast<size_t>(length));
      return;
    }
    device->source_->Render(reinterpret_cast<float*>(stream), frames, channels);
  }

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec obtained_{};
  bool holds_subsystem_ = true;
  RenderSource* source_ = nullptr;  // under the device's lock
};

std::unique_ptr<AudioSystem> Silent(const char* reason, bool holds_subsystem) {
  VELA_LOG("audio", spdlog::level::info, "No audio device ({}): output is silent at {} Hz, {} channels", reason,
           kOutputSampleRate, kChannelCount);
  return std::make_unique<SilentAudioSystem>(holds_subsystem);
}

}  // namespace

std::unique_ptr<AudioSystem> SDLAudioSystem::Create(runtime::FunctionDispatcher* /*dispatcher*/) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError(), false);
  auto device = std::make_unique<DeviceAudioSystem>();
  if (!device->Open()) {
    std::string reason = SDL_GetError();
    device->ReleaseSubsystem();
    device.reset();
    return Silent(reason.c_str(), true);
  }
  VELA_LOG("audio", spdlog::level::info, "Audio output: SDL driver {} at {} Hz, {} channels",
           SDL_GetCurrentAudioDriver(), device->sample_rate(), device->channel_count());
  return device;
}

}  // namespace vela::audio::sdl
