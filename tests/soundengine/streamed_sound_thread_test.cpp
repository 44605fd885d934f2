// A streamed sample sound end to end on the engine's threads: a file of the
// game data folder, named by a relative path, read through the host stream
// file device and the engine's buffer pool while the threaded update worker
// services the sound. The test plays the engine voice's half of the span
// exchange under the engine's locks, so that it sees every span the pool
// voice hands over exactly once. Waits are on conditions with a generous
// bound. Runs under ThreadSanitizer (scripts/test-tsan).

#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/setup/engine_setup.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/voice_element.h"
#include "tests/platform/runtime/cvar/scratch_dir.h"
#include "tests/soundengine/dsp_fixture.h"
#include "tests/soundengine/file_fixture.h"
#include "tools/sample_data_writer.h"

#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kSlotMask = kVoiceSpanSlots - 1u;
constexpr uint32_t kSpanCounterLimit = 3;
constexpr uint32_t kPcmFormat = 2;
constexpr float kStreamBitsPerSecond = 256000.0f;
constexpr auto kWaitLimit = std::chrono::seconds(10);

// The engine voice's side of the state record's two mailboxes: front-end
// spans are taken in slot order and their bytes kept; taken spans go back
// through the engine slots as consumed, a span continuing the last slot's
// merged into it. The voice runs once started and stops on a stop or halt
// request or once the front end has raised its end of data.
struct EngineHalf {
  uint32_t frontIndex = 0;
  uint32_t engineIndex = 0;
  std::deque<std::pair<uint32_t, uint32_t>> consumed;
  std::vector<uint8_t> received;

  void Exchange(VoiceStateRecord& s) {
    if (s.state == kEngineVoiceReset && (s.command & kVoiceCommandStart) != 0u) s.state = kEngineVoiceRunning;
    TakeFrontSpans(s);
    ReturnConsumedSpans(s);
    const bool stopRequested = (s.command & (kVoiceCommandStop | kVoiceCommandHalt)) != 0u;
    if (s.state == kEngineVoiceRunning && (stopRequested || s.endOfData == 1u)) s.state = kEngineVoiceStopped;
    s.command = 0;
  }
  void TakeFrontSpans(VoiceStateRecord& s) {
    for (uint32_t step = 0; step < kVoiceSpanSlots; ++step) {
      const uint32_t c = frontIndex;
      if (s.frontLength[c] != 0u) {
        const std::vector<uint8_t> bytes = GuestBytes(s.frontAddress[c], s.frontLength[c]);
        received.insert(received.end(), bytes.begin(), bytes.end());
        consumed.emplace_back(uint32_t{s.frontAddress[c]}, uint32_t{s.frontLength[c]});
        s.frontAddress[c] = 0;
        s.frontLength[c] = 0;
      }
      const uint32_t n = (c + 1u) & kSlotMask;
      if (s.frontAddress[n] == 0u) return;
      frontIndex = n;
      s.frontCounter = s.frontCounter - 1u;
    }
  }
  void ReturnConsumedSpans(VoiceStateRecord& s) {
    while (!consumed.empty()) {
      const auto [position, length] = consumed.front();
      const uint32_t e = engineIndex;
      if (position == s.engineAddress[e] + s.engineLength[e]) {
        s.engineLength[e] = s.engineLength[e] + length;
        consumed.pop_front();
        continue;
      }
      const uint32_t t = (e + 1u) & kSlotMask;
      if (s.engineCounter > kSpanCounterLimit || s.engineAddress[t] != 0u) return;
      engineIndex = t;
      s.engineAddress[t] = position;
      s.engineLength[t] = length;
      s.engineCounter = s.engineCounter + 1u;
      consumed.pop_front();
    }
  }
};

class StreamedSoundThreadTest : public DspTest {
 protected:
  void SetUp() override {
    DspTest::SetUp();
    kernel::SetGameFileResolver([root = game_.path()](std::string_view guest_path, kernel::GamePathTarget target) {
      return kernel::ResolveGamePath(root, guest_path, target);
    });
    std::filesystem::create_directories(game_.path() / "sound");
    ASSERT_EQ(InitializeEngine(0u, 0u, 0u), 0);
    const uint32_t config = Scratch(sizeof(SoundEngineConfig));
    *GuestRecord<SoundEngineConfig>(config) =
        SoundEngineConfig{48000.0f, 128, kEngineSourceCapacity, kEngineGroupCount};
    result_ = Scratch(4);
    engine_ = CreateSoundEngineWithConfig(heap_, config, result_);
    ASSERT_NE(engine_, 0u);
    core_ = GuestRecord<SoundEngine>(engine_)->core;
  }
  void TearDown() override {
    if (engine_ != 0u) ReleaseSoundEngine(engine_, result_);
    FinalizeEngine();
    kernel::SetGameFileResolver({});
  }

  // Runs `work` inside the engine's two locks, as the update pass does.
  void Locked(const std::function<void()>& work) {
    CallVirtual<void>(core_, kEngineCoreSlotEnterFirst);
    CallVirtual<void>(core_, kEngineCoreSlotEnterSecond);
    work();
    CallVirtual<void>(core_, kEngineCoreSlotLeaveSecond);
    CallVirtual<void>(core_, kEngineCoreSlotLeaveFirst);
  }
  // A mono PCM streamed sound of "sound\<name>".
  uint32_t StreamedSound(const char* name) {
    const uint32_t record = Scratch(48);
    be_u32* w = GuestRecord<be_u32>(record);
    w[0] = core_;
    w[1] = 0xB0;
    w[2] = 1;
    *GuestRecord<be_f32>(record + 12) = 48000.0f;
    w[5] = kPcmFormat;
    w[7] = kStreamedSound;
    *GuestRecord<be_f32>(record + 32) = kStreamBitsPerSecond;
    w[10] = Text("sound\\");
    w[11] = Text(name);
    uint32_t sound = 0;
    Locked([&] { sound = CreateStreamedSampleSound(record); });
    return sound;
  }
  uint32_t Text(const std::string& text) {
    const uint32_t address = Scratch(static_cast<uint32_t>(text.size()) + 1u);
    std::memcpy(GuestRecord<char>(address), text.c_str(), text.size() + 1u);
    return address;
  }
  // Exchanges spans every millisecond until `done` holds inside the locks
  // (at most kWaitLimit); false when it never did.
  bool ExchangeUntil(uint32_t sound, EngineHalf& half, const std::function<bool()>& done) {
    const uint32_t voice = GuestRecord<SampleSound>(sound)->voice;
    VoiceStateRecord& s = *GuestRecord<VoiceStateRecord>(GuestRecord<PoolVoice>(voice)->element.stateRecord);
    const auto limit = std::chrono::steady_clock::now() + kWaitLimit;
    bool reached = false;
    while (!reached && std::chrono::steady_clock::now() < limit) {
      Locked([&] {
        half.Exchange(s);
        reached = done();
      });
      if (!reached) SleepForMilliseconds(1);
    }
    return reached;
  }
  int32_t Status(uint32_t sound) {
    int32_t status = 0;
    Locked([&] { status = GuestRecord<SampleSound>(sound)->status; });
    return status;
  }

  vela::testing_support::ScratchDir game_;
  uint32_t engine_ = 0;
  uint32_t core_ = 0;
  uint32_t result_ = 0;
};

// Every byte of the non-looping regions reaches the span exchange once and
// in order; a looping last region follows them again and again, a sound
// without one plays out.
TEST_F(StreamedSoundThreadTest, ThreeStreamedRegionsReachTheVoiceOnceInOrder) {
  // Region sizes off every 32-byte and buffer boundary.
  constexpr uint32_t kFirst = 20003, kSecond = 30001, kLast = 29996;
  const std::vector<uint8_t> samples = CountingBytes(kFirst + kSecond + kLast, 3);
  for (const bool lastLoops : {false, true}) {
    SCOPED_TRACE(lastLoops ? "the last region loops" : "no region loops");
    const tools::SampleDataSpec spec{samples, {{kFirst}, {kSecond}, {kLast, lastLoops}}, true};
    const std::vector<uint8_t> file = tools::WriteSampleData(spec);
    game_.Write("sound/voice.str", std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    const uint32_t sound = StreamedSound("voice.str");
    ASSERT_NE(sound, 0u);
    Locked([&] { StartSampleSound(sound); });
    EngineHalf half;
    const size_t once = lastLoops ? kFirst + kSecond : samples.size();
    const size_t wanted = lastLoops ? once + 2u * kLast + 1u : samples.size();
    const bool reached = ExchangeUntil(sound, half, [&] {
      return lastLoops ? half.received.size() >= wanted : GuestRecord<SampleSound>(sound)->status == kSoundDone;
    });
    ASSERT_TRUE(reached) << "the sound's data did not arrive: " << half.received.size() << " of " << wanted
                         << " bytes reached the voice, status " << Status(sound);
    const std::vector<uint8_t> got = half.received;
    if (lastLoops) {
      ASSERT_GE(got.size(), wanted);
      for (size_t k = once; k < wanted; ++k) {
        ASSERT_EQ(got[k], samples[once + (k - once) % kLast]) << "looped byte " << k;
      }
      Locked([&] { StopSampleSound(sound); });
      ASSERT_TRUE(ExchangeUntil(sound, half, [&] { return GuestRecord<SampleSound>(sound)->status == kSoundIdle; }))
          << "the stopped sound never went idle, status " << Status(sound);
    } else {
      EXPECT_EQ(got.size(), samples.size());
    }
    ASSERT_GE(got.size(), once);
    size_t first_difference = 0;
    while (first_difference < once && got[first_difference] == samples[first_difference]) ++first_difference;
    EXPECT_EQ(first_difference, once) << "the first byte that differs";
    EXPECT_EQ(Passed(), 0u);
    Locked([&] { DestroySampleSound(sound); });
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
