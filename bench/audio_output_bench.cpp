// The audio output's hot paths: one fill of the stream thread with a
// callback that writes its planes (and the callback alone, to take apart),
// one 256-frame pull of the engine's mix, and the CPU the stream thread and
// the stream library's idle workers take in a second.

#include "bench/physical_blocks.h"
#include "game/audio/audio_engine_calls.h"
#include "game/audio/audio_stream_thread.h"
#include "game/memory/heap_set.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/audio_engine/engine.h"
#include "platform/audio_engine/wave_format.h"
#include "platform/audio_engine/xaudio2.h"
#include "platform/xapi/physical_memory.h"
#include "platform/xapi/wait.h"
#include "streamplayer/stream_entry.h"
#include "tests/support/manual_audio_output.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace korvend::audio {
namespace {

// Samples and plane pointers are big-endian in guest memory, so each is swapped on the way. Each
// plane gets the same ramp, f / 256: frame 0 is 0.0, frame 128 is 0.5. The return value tells the
// caller that all the frames asked for were written.
uint32_t WritePlanes(uint32_t /*context*/, uint32_t channels, GuestPtr<be_u32> planes, uint32_t frames) {
  for (uint32_t k = 0; k < channels; ++k) {
    auto* plane = GuestRecord<be_f32>(planes[k]);
    for (uint32_t f = 0; f < frames; ++f) plane[f] = static_cast<float>(f) * (1.0f / 256.0f);
  }
  return frames;
}

// GuestAddressOf<&WritePlanes>() names the callback by guest address, so it has to be in the
// function table that LoadOnce installs.
constexpr GuestFunctionDef kBenchFunctions[] = {GUEST_FUNCTION(WritePlanes)};
constexpr uint32_t kReadWrite = 0x20000004;

void LoadOnce() {
  static const bool loaded = [] {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kBenchFunctions);
    InstallGuestFunctionTable(table);
    // Lives only for the heap set-up and ends with the lambda, so each benchmark makes a context
    // of its own after LoadOnce.
    GuestThreadContext thread;
    core::InitHeapSet();
    return true;
  }();
  (void)loaded;
}

// The stream object with its thread stopped, on an output nothing pulls.
struct StreamWithoutThread {
  StreamWithoutThread() : output(6) {
    AcquireAudioEngine();
    object = StartAudioStreamThread();
    AudioStreamThread& stream = *GuestRecord<AudioStreamThread>(object);
    // The thread has to be gone before the callback is set: from then on only the benchmark's
    // thread fills buffers, and no second filler disturbs the timing.
    stream.stop = 1;
    xapi::WaitForSingleObject(stream.thread, 0xFFFFFFFF);
    stream.thread = 0;
    SetAudioStreamCallback(object, GuestAddressOf<&WritePlanes>(), 0);
    EnableAudioStreamCallback(object);
  }
  ~StreamWithoutThread() {
    ReleaseAudioStreamThread(object);
    ReleaseAudioEngine();
  }
  // Called through the voice's guest vtable, as the voice is a guest object. It empties the queue,
  // which nothing else drains here.
  void Flush() const {
    CallVirtual<int32_t>(GuestRecord<AudioStreamThread>(object)->voice, audio_engine::kSourceSlotFlushSourceBuffers);
  }
  // Declared first, so it stands before the constructor's body acquires the engine and goes only
  // after the destructor's body has released it.
  test::ManualAudioOutput output;
  uint32_t object = 0;
};

void BM_FillNextAudioBuffer(benchmark::State& bench) {
  LoadOnce();
  GuestThreadContext thread;
  StreamWithoutThread stream;
  uint32_t fills = 0;
  for (auto _ : bench) {
    FillNextAudioBuffer(stream.object);
    // The flush falls on fills 32, 64, 96 and so on. It is timed too, its cost spread over 32
    // fills.
    if (++fills % 32 == 0) stream.Flush();
  }
}
BENCHMARK(BM_FillNextAudioBuffer);

void BM_FillCallbackAlone(benchmark::State& bench) {
  LoadOnce();
  GuestThreadContext thread;
  StreamWithoutThread stream;
  AudioStreamThread& object = *GuestRecord<AudioStreamThread>(stream.object);
  // Six 4-byte guest addresses, one for each plane. The callback reads them from guest memory, so
  // a host array would not do.
  GuestStackScratch planes(24);
  for (uint32_t k = 0; k < 6; ++k) planes.as<be_u32>()[k] = GuestPtrTo(object.planes[k].data()).address();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(
        CallGuest<uint32_t>(GuestAddressOf<&WritePlanes>(), 0u, 6u, planes.address(), kStreamFrames));
  }
}
BENCHMARK(BM_FillCallbackAlone);

// The six-channel float voice and four stereo 16-bit voices at 44.1 kHz.
void BM_MixPull256(benchmark::State& bench) {
  LoadOnce();
  GuestThreadContext thread;
  bench::PhysicalBlocks blocks;  // outlives the engine that reads them
  test::ManualAudioOutput output(6);
  audio_engine::Engine engine;
  uint32_t mastering = 0;
  engine.CreateMasteringVoice(0, 48000, &mastering);
  constexpr uint32_t kSeconds = 2;
  struct Voice {
    uint32_t index;
    uint32_t record;
  };
  std::vector<Voice> voices;
  // Makes one started voice with two seconds of sound. The six-channel float voice takes 2 * 48000
  // * 6 * 4 = 2,304,000 bytes, a stereo 16-bit one 2 * 44100 * 2 * 2 = 352,800.
  auto add = [&](audio_engine::SampleKind kind, uint32_t channels, uint32_t rate) {
    const uint32_t bytes_per_sample = kind == audio_engine::SampleKind::kFloat32 ? 4 : 2;
    const uint32_t frames = kSeconds * rate;
    // The 64 extra bytes hold the BufferRecord, placed straight after the samples so that one
    // block keeps both alive.
    const uint32_t data = blocks.Take(frames * channels * bytes_per_sample + 64, kReadWrite);
    auto* bytes = GuestRecord<uint8_t>(data);
    for (uint32_t i = 0; i < frames * channels * bytes_per_sample; ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    auto* record = GuestRecord<audio_engine::BufferRecord>(data + frames * channels * bytes_per_sample);
    *record = audio_engine::BufferRecord{};
    record->audio_bytes = frames * channels * bytes_per_sample;
    record->audio_data = data;
    uint32_t index = 0;
    engine.CreateSourceVoice({kind, channels, rate, channels * bytes_per_sample}, 2.0f, &index);
    engine.Start(index);
    voices.push_back({index, GuestPtrTo(record).address()});
  };
  add(audio_engine::SampleKind::kFloat32, 6, 48000);
  for (int i = 0; i < 4; ++i) add(audio_engine::SampleKind::kInt16, 2, 44100);
  std::vector<float> out(256 * 6);
  for (auto _ : bench) {
    for (const Voice& voice : voices) {
      audio_engine::VoiceState state;
      engine.GetState(voice.index, &state);
      // Tops each voice up to two buffers by submitting the same record again, so a voice never
      // runs dry in mid-pull. Two seconds last about 375 pulls of 256 frames at 48 kHz, so most
      // passes submit nothing.
      if (state.buffers_queued < 2) engine.SubmitSourceBuffer(voice.index, voice.record);
    }
    engine.Render(out.data(), 256, 6);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixPull256);

// The clock adds up the CPU time of all the process's threads, so the workers count although the
// caller sleeps. 1 s and 500,000,000 ns give 1.5.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// The stream thread feeding the engine's own real-time sink, and the stream
// library's three workers idle at 60 Hz: the process's CPU over two seconds.
void BM_IdleAudioCpu(benchmark::State& bench) {
  LoadOnce();
  GuestThreadContext thread;
  for (auto _ : bench) {
    AcquireAudioEngine();
    const uint32_t object = StartAudioStreamThread();
    streamplayer::InitStreamLibrary(0);
    streamplayer::StartStreamService(2, 0);
    // Lets the start-up work settle before the first reading.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double cpu = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // Measured, not taken as 2, since a sleep may overrun.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 0.03 s of CPU over 2.0 s of wall time gives 1.5. Several busy threads can take it past 100.
    bench.counters["cpu_percent_of_a_core"] = 100.0 * (ProcessCpuSeconds() - cpu) / wall;
    streamplayer::StopStreamService();
    streamplayer::ShutdownStreamLibrary();
    ReleaseAudioStreamThread(object);
    ReleaseAudioEngine();
  }
}
// One iteration, as each sleeps 2.2 s and overwrites the counter. The reported time is mostly
// sleep; the counter is the result.
BENCHMARK(BM_IdleAudioCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvend::audio
