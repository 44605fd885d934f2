#include "platform/runtime/system/audio_system.h"

#include "platform/runtime/logging.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>

namespace vela::audio::sdl {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannelCount = 6;
constexpr Uint16 kFramesPerCallback = 1024;

class SilentAudioSystem final : public AudioSystem {
 public:
  // holds_subsystem: the caller's reference on SDL's audio subsystem, kept
  // until this output ends. Releasing it at once would wait for SDL's device
  // watcher thread to wake (up to 0.1 s) on the start-up path.
  explicit SilentAudioSystem(bool holds_subsystem) : holds_subsystem_(holds_subsystem) {}
  ~SilentAudioSystem() override {
    if (holds_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SilentAudioSystem(const SilentAudioSystem&) = delete;
  SilentAudioSystem& operator=(const SilentAudioSystem&) = delete;

  bool is_silent() const override { return true; }
  uint32_t sample_rate() const override { return kSampleRate; }
  uint32_t channel_count() const override { return kChannelCount; }

 private:
  bool holds_subsystem_;
};

// The default SDL output device. Until voices exist it plays silence.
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

  // Opens the default device with the wanted format or the closest it offers.
  bool Open() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannelCount;
    wanted.samples = kFramesPerCallback;
    wanted.callback = &DeviceAudioSystem::WriteSilence;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void ReleaseSubsystem() { holds_subsystem_ = false; }

  bool is_silent() const override { return false; }
  uint32_t sample_rate() const override { return static_cast<uint32_t>(obtained_.freq); }
  uint32_t channel_count() const override { return obtained_.channels; }

 private:
  static void SDLCALL WriteSilence(void* self, Uint8* stream, int length) {
    std::memset(stream, static_cast<DeviceAudioSystem*>(self)->obtained_.silence, static_cast<size_t>(length));
  }

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec obtained_{};
  bool holds_subsystem_ = true;
};

std::unique_ptr<AudioSystem> Silent(const char* reason, bool holds_subsystem) {
  VELA_LOG("audio", spdlog::level::info,
              "No audio device ({}): output is silent at {} Hz, {} channels", reason, kSampleRate, kChannelCount);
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
