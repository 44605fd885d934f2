// The whole output chain on SDL's disk driver: a source voice made through
// XAudio2Create, mixed by the engine and played by the runtime's SDL output,
// captured and measured by level, length and pitch.

#include "platform/audio_engine/engine.h"
#include "platform/audio_engine/wave_format.h"
#include "platform/runtime/system/audio_system.h"
#include "platform/xapi/physical_memory.h"
#include "tests/platform/audio_engine/audio_engine_fixture.h"
#include "tests/support/disk_audio_capture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::audio_engine {
namespace {

// Plays a two-second tone through a guest source voice, the mastering voice and the SDL output,
// then measures what the capture kept of each channel. The order of calls matters: the output is
// registered before the engine is created, and the voices are destroyed before the engine is
// released. After that the output is unregistered and reset, and the capture is awaited to its end
// before the measuring starts.
constexpr uint32_t kOutputChannels = 6;
constexpr uint32_t kSineRate = 44100;
constexpr uint32_t kSineFrames = 2 * kSineRate;
constexpr double kSineHz = 1000.0;
constexpr uint32_t kCallbackFrames = 1024;
constexpr uint32_t kReadWrite = 0x20000004;

TEST(DiskOutputTest, AOneKilohertzMonoSineReachesBothFrontsAtMinusTwelveDecibels) {
  LoadTitleImage();
  GuestThreadContext thread;
  test::DiskAudioCapture capture(kOutputChannels);
  capture.KeepWindow(0, 4 * vela::audio::kOutputSampleRate);
  vela::runtime::FunctionDispatcher* no_dispatcher = nullptr;
  std::unique_ptr<vela::audio::AudioSystem> output = vela::audio::sdl::SDLAudioSystem::Create(no_dispatcher);
  ASSERT_FALSE(output->is_silent());
  ASSERT_EQ(output->channel_count(), kOutputChannels);
  vela::audio::detail::guest_audio_system.store(output.get());

  // One scratch area serves the guest calls: the engine pointer at byte 0, the mastering voice at
  // 4, the source voice at 8, the format record from 16 and the buffer record right behind it.
  GuestStackScratch words(16 + sizeof(WaveFormatRecord) + sizeof(BufferRecord));
  const GuestPtr<be_u32> engine_out(words.address());
  ASSERT_EQ(XAudio2Create(engine_out, 0, 0), 0);
  const uint32_t engine = *engine_out;
  ASSERT_EQ(CallVirtual<int32_t>(engine, kEngineSlotCreateMasteringVoice, GuestPtr<be_u32>(words.address() + 4), 0u,
                                 48000u, 0u, 0u, 0u),
            0);
  const uint32_t mastering = words.as<be_u32>()[1];

  const uint32_t format = words.address() + 16;
  auto& record = *GuestRecord<WaveFormatRecord>(format);
  record = WaveFormatRecord{};
  record.format_tag = kFormatTagExtensible;
  record.channels = 1;
  record.samples_per_second = kSineRate;
  record.average_bytes_per_second = kSineRate * 4;
  record.block_align = 4;
  record.bits_per_sample = 32;
  record.extension_size = kExtensionSize;
  record.valid_bits_per_sample = 32;
  record.sub_format = kSubFormatIeeeFloat;
  ASSERT_EQ(CallVirtual<int32_t>(engine, kEngineSlotCreateSourceVoice, GuestPtr<be_u32>(words.address() + 8), format,
                                 0u, 2.0f, 0u, 0u, 0u),
            0);
  const uint32_t voice = words.as<be_u32>()[2];

  const uint32_t samples = xapi::XPhysicalAlloc(kSineFrames * 4, 0, 0, kReadWrite);
  ASSERT_NE(samples, 0u);
  auto* sine = GuestRecord<be_f32>(samples);
  // The product is a double before the division, so the integer rate cuts off no fraction of the
  // phase.
  for (uint32_t i = 0; i < kSineFrames; ++i) sine[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * kSineHz * i / kSineRate));
  const uint32_t buffer = format + sizeof(WaveFormatRecord);
  auto& submit = *GuestRecord<BufferRecord>(buffer);
  submit = BufferRecord{};
  submit.audio_bytes = kSineFrames * 4;
  submit.audio_data = samples;
  ASSERT_EQ(CallVirtual<int32_t>(voice, kSourceSlotSubmitSourceBuffer, buffer, 0u), 0);
  ASSERT_EQ(CallVirtual<int32_t>(voice, kSourceSlotStart, 0u, 0u), 0);

  // Four seconds are awaited for a two-second tone, so the window also holds the silence after it
  // and a tone that ran on too long would show in the loud frames.
  ASSERT_TRUE(capture.WaitForFrames(4 * vela::audio::kOutputSampleRate, std::chrono::seconds(30)));
  CallVirtual(voice, kVoiceSlotDestroyVoice);
  CallVirtual(mastering, kVoiceSlotDestroyVoice);
  EXPECT_EQ(CallVirtual<uint32_t>(engine, kEngineSlotRelease), 0u);
  // The global pointer is cleared before the output it points to is destroyed.
  vela::audio::detail::guest_audio_system.store(nullptr);
  output.reset();
  EXPECT_TRUE(capture.WaitForEnd(std::chrono::seconds(10)));
  xapi::XPhysicalFree(samples);

  for (uint32_t c = 0; c < kOutputChannels; ++c) {
    SCOPED_TRACE(testing::Message() << "channel " << c);
    const test::ChannelMeasure measure = test::MeasureChannel(capture.Kept(c), vela::audio::kOutputSampleRate);
    if (c >= 2) {
      EXPECT_EQ(measure.loud_frames, 0u) << "only the fronts play a mono voice";
      continue;
    }
    // A sine of peak 0.5 has an RMS of 0.3536; the mono spread of 0.7071 makes that 0.25, which is
    // -12.04 dBFS.
    EXPECT_NEAR(measure.rms_dbfs, -12.0, 0.2);
    EXPECT_NEAR(measure.pitch_hz, kSineHz, 2.0);
    EXPECT_NEAR(static_cast<double>(measure.loud_frames), 2.0 * vela::audio::kOutputSampleRate, kCallbackFrames);
    // The Goertzel level is taken over the four-second window, but the tone fills about half of
    // it. Scaling by window length over loud frames, about 2, brings it back to the tone's own
    // level of 0.3536.
    EXPECT_NEAR(test::GoertzelLevel(capture.Kept(c), vela::audio::kOutputSampleRate, kSineHz) *
                    (4.0 * vela::audio::kOutputSampleRate) / measure.loud_frames,
                0.5 * 0.70710678, 0.02)
        << "the sine's level in its bin";
  }
}

}  // namespace
}  // namespace korvend::audio_engine
