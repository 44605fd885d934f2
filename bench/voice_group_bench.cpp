// A voice group of 64 memory-sound voices over an engine core with its
// threads held: the update pass over the voices playing with one pending
// timed event each, a start of a named sound whose instance limit of 4 is
// reached, so that the walk finds and halts the oldest instance, and the
// limit's walk and decision alone.

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/instance_limit.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/voice_element.h"
#include "tools/sample_data_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapBytes = 16u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kVoices = 64;
constexpr uint32_t kSources = 128;
constexpr uint32_t kGroups = 2;
constexpr uint32_t kPcmFormat = 2;
constexpr uint32_t kInstanceLimit = 4;
constexpr int64_t kFramesPerPass = 128;
// A level step this far away stays pending for the whole run.
constexpr float kDistantStepDelay = 1.0e6f;

struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

// The group, its engine core and every block they sit in, given back when
// the bench ends.
class GroupBench {
 public:
  GroupBench() {
    HoldEngineUpdateThreads(true);
    heap_ = CreateEngineHeapInBuffer(GuestBlock(kHeapBytes), kHeapBytes);
    core_ = CreateEngineCore(heap_, 0, kSources, kGroups);
    context_ = GuestBlock(sizeof(SoundContext));
    SoundContext& c = *GuestRecord<SoundContext>(context_);
    c.allocator = heap_;
    c.voiceContext = core_;
    c.clock = CreateEngineClock(heap_);
    const std::vector<uint8_t> pcm(4096, 0);
    const std::vector<uint8_t> data = tools::WriteSampleData({pcm, {{static_cast<uint32_t>(pcm.size()), true}}, true});
    const uint32_t bytes = GuestBlock(static_cast<uint32_t>(data.size()));
    std::memcpy(GuestRecord<uint8_t>(bytes), data.data(), data.size());
    target_ = GuestBlock(sizeof(CurveTarget));
    CurveTarget& t = *GuestRecord<CurveTarget>(target_);
    t.kind = kSoundKindMemory;
    t.sourceFormat = kPcmFormat;
    t.dataBase = bytes;
    t.dataSize = static_cast<uint32_t>(data.size());
    t.formatByte = 1;
    t.formatFloat = 48000.0f;
    t.levelA = 3;
    t.levelStep = 1;
    t.levelStepDelay = kDistantStepDelay;
    t.sourceSet = GuestBlock(128);
    t.manager = GuestBlock(sizeof(SoundInstance));
    t.instanceLimit = kInstanceLimit;
    group_ = CreateVoiceGroup(context_);
  }
  // The engine sides stop first, so the voices' disposal need not wait.
  ~GroupBench() {
    SetEngineSides(kEngineVoiceStopped);
    DestroyVoiceGroup(group_);
    DestroyEngineClock(GuestRecord<SoundContext>(context_)->clock, 1);
    CallVirtual<void>(core_, kEngineCoreSlotDestroy);
    HoldEngineUpdateThreads(false);
  }
  uint32_t GuestBlock(uint32_t size) { return blocks_.TakeZeroed(size, kPhysicalFlags); }
  uint32_t GuestText(const char* text) {
    const uint32_t at = GuestBlock(32);
    std::strcpy(GuestRecord<char>(at), text);
    return at;
  }
  void Start(uint32_t name) {
    GuestRecord<CurveTarget>(target_)->name = name;
    StartSoundInGroup(group_, target_, 0);
  }
  uint32_t GroupAddress() const { return group_; }
  CurveTarget& Target() const { return *GuestRecord<CurveTarget>(target_); }
  uint32_t TargetAddress() const { return target_; }
  // The voices' engine sides run, or stop once halted, so the next pass
  // finds them playing or disposes of them.
  void Play() {
    SetEngineSides(kEngineVoiceRunning);
    Pass();
  }
  // Every voice of the active list is playing.
  bool AllPlaying() const {
    for (uint32_t node = Group().active.head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
      const uint32_t state = GuestRecord<GroupVoice>(node - offsetof(GroupVoice, node))->state;
      if (state != static_cast<uint32_t>(GroupVoiceState::Playing)) return false;
    }
    return true;
  }
  void Pass() {
    now_ += kFramesPerPass;
    AdvanceEngineClock(GuestRecord<SoundContext>(context_)->clock, now_);
    EnterGroupBrackets(group_);
    UpdateVoiceGroup(group_);
    LeaveGroupBrackets(group_);
  }
  VoiceGroup& Group() const { return *GuestRecord<VoiceGroup>(group_); }

 private:
  // Halted voices' engine sides report that they have stopped.
  void SetEngineSides(uint32_t state) {
    for (uint32_t node = Group().active.head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
      const GroupVoice& voice = *GuestRecord<GroupVoice>(node - offsetof(GroupVoice, node));
      const uint32_t pool = GuestRecord<SampleSound>(voice.sound)->voice;
      const bool halted = voice.state == static_cast<uint32_t>(GroupVoiceState::HaltRequested);
      GuestRecord<VoiceStateRecord>(GuestRecord<VoiceElement>(pool)->stateRecord)->state =
          halted ? kEngineVoiceStopped : state;
    }
  }

  bench::PhysicalBlocks blocks_;
  uint32_t heap_ = 0;
  uint32_t core_ = 0;
  uint32_t context_ = 0;
  uint32_t target_ = 0;
  uint32_t group_ = 0;
  int64_t now_ = 1000;
};

// Plays the group full: the limit's number of voices named "engine hum"
// (whose name it answers) and the others each with a name of their own,
// sharing that prefix.
uint32_t PlayNamedVoices(GroupBench& group) {
  const uint32_t named = group.GuestText("engine hum");
  for (uint32_t i = 0; i < kVoices - kInstanceLimit; ++i) {
    group.Start(group.GuestText(("engine hum " + std::to_string(i)).c_str()));
  }
  for (uint32_t i = 0; i < kInstanceLimit; ++i) group.Start(named);
  group.Play();
  return named;
}

void BM_UpdateVoiceGroup(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  GroupBench group;
  for (uint32_t i = 0; i < kVoices; ++i) group.Start(0);  // unnamed: no limit
  group.Play();
  if (!group.AllPlaying()) bench.SkipWithError("the voices do not play");
  for (auto _ : bench) group.Pass();
  if (group.Group().active.count != kVoices) bench.SkipWithError("voices ended during the passes");
}
BENCHMARK(BM_UpdateVoiceGroup)->Unit(benchmark::kMicrosecond);

void BM_StartSoundInGroup(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  GroupBench group;
  const uint32_t named = PlayNamedVoices(group);
  if (!group.AllPlaying()) bench.SkipWithError("the voices do not play");
  for (auto _ : bench) {
    group.Start(named);
    bench.PauseTiming();
    group.Play();  // the halted instance stops and is disposed of
    bench.ResumeTiming();
  }
  if (group.Group().active.count != kVoices) bench.SkipWithError("the limit did not hold the group at its size");
}
BENCHMARK(BM_StartSoundInGroup)->Unit(benchmark::kMicrosecond);

// The limit's share of a start: the walk over the 64 voices and a refusal,
// which changes nothing.
void BM_EnforceInstanceLimit(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  GroupBench group;
  const uint32_t named = PlayNamedVoices(group);
  group.Target().name = named;
  group.Target().levelA = 2;  // below the instances' level: refused
  for (auto _ : bench) benchmark::DoNotOptimize(EnforceInstanceLimit(group.GroupAddress(), group.TargetAddress()));
  if (EnforceInstanceLimit(group.GroupAddress(), group.TargetAddress()) != 0u) {
    bench.SkipWithError("the sound was not refused");
  }
}
BENCHMARK(BM_EnforceInstanceLimit)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
