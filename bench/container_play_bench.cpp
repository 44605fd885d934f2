// A mode-0 sound container of 4 leaves played for a sound instance: every
// play makes a completion group and starts one group voice per leaf on the
// demo cue bank's memory sounds (the voices' creation is measured too; their
// disposal after each play is not).

#include "bench/engine_heap_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/node_params.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/tree/sound_nodes.h"
#include "tools/demo_sound_banks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapBytes = 4u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kSources = 16;
constexpr uint32_t kGroups = 2;

struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

// The demo cue bank with a container playing all four of its leaves.
std::vector<uint8_t> BankBytes() {
  tools::SoundBankSpec bank = tools::DemoSoundBank(1);
  tools::SoundTemplateSpec all;
  all.name = "all_four";
  all.kind = 1;
  all.child_mode = 0;
  all.body = "blip\nblip660\nchirp\nblip\n";
  bank.templates.push_back(all);
  return tools::WriteSoundBank(bank);
}

uint32_t BuildContainer(uint32_t heap, uint32_t set) {
  const std::string name = "all_four";
  const uint32_t row = GuestZeroed(heap, sizeof(TemplateRecord));
  if (LoadTableRowByKey(set, GuestBytes(heap, name.c_str(), static_cast<uint32_t>(name.size()) + 1u), row) == 0u) {
    return 0;
  }
  const uint32_t descriptor = GuestZeroed(heap, sizeof(NodeDescriptor));
  NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
  d.allocator = heap;
  d.tableHolder = set;
  d.row = row;
  return CreateSoundNode(descriptor);
}

// The voice group and engine core a play starts its voices in, made anew
// for every play from a heap of their own: the completion groups a play
// commits are only finished by the mixer's passes, which the benchmark does
// not run.
struct PlayRig {
  uint32_t core = 0;
  uint32_t group = 0;
};

PlayRig MakeRig(uint32_t coreHeap, uint32_t context, uint32_t instance) {
  PlayRig rig;
  rig.core = CreateEngineCore(coreHeap, 0, kSources, kGroups);
  SoundContext& c = *GuestRecord<SoundContext>(context);
  c.voiceContext = rig.core;
  rig.group = CreateVoiceGroup(context);
  c.voiceGroup = rig.group;
  GuestRecord<SoundInstance>(instance)->voiceGroup = rig.group;
  return rig;
}

void DestroyRig(const PlayRig& rig) {
  DestroyVoiceGroup(rig.group);
  CallVirtual<void>(rig.core, kEngineCoreSlotDestroy);
}

void BM_PlayAllChildrenContainer(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  HoldEngineUpdateThreads(true);
  const uint32_t memory = xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags);
  const uint32_t heap = CreateEngineHeapInBuffer(memory, kHeapBytes);
  const uint32_t coreMemory = xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags);
  const uint32_t coreHeap = CreateEngineHeapInBuffer(coreMemory, kHeapBytes);
  const uint32_t context = GuestZeroed(heap, sizeof(SoundContext));
  SoundContext& c = *GuestRecord<SoundContext>(context);
  c.allocator = heap;
  c.clock = CreateEngineClock(heap);
  const uint32_t instance = GuestZeroed(heap, sizeof(SoundInstance));
  SoundInstance& i = *GuestRecord<SoundInstance>(instance);
  i.context = context;
  i.instanceId = 1;
  i.bindingSerial = 2;
  i.startSerial = 3;

  const std::vector<uint8_t> image = BankBytes();
  const uint32_t set = GuestZeroed(heap, sizeof(SoundTableSet));
  GuestRecord<SoundTableSet>(set)->table_class = kSoundTableSetInterface.address();
  GuestRecord<SoundTableSet>(set)->allocator = heap;
  const uint32_t result = GuestZeroed(heap, 4);
  LoadInPlace(set, GuestBytes(heap, image.data(), static_cast<uint32_t>(image.size())),
              static_cast<uint32_t>(image.size()), result);
  const uint32_t container = BuildContainer(heap, set);
  const uint32_t caller = GuestZeroed(heap, sizeof(NodeParams));
  InitNodeParams(caller);
  GuestRecord<NodeParams>(caller)->manager = instance;
  if (container == 0u) {
    bench.SkipWithError("the container was not made");
    return;
  }
  for (auto _ : bench) {
    bench.PauseTiming();
    const PlayRig rig = MakeRig(coreHeap, context, instance);
    bench.ResumeTiming();
    benchmark::DoNotOptimize(PlaySoundContainer(container, caller));
    bench.PauseTiming();
    const VoiceGroup& g = *GuestRecord<VoiceGroup>(rig.group);
    if (g.active.count + g.pending.count != 4u) bench.SkipWithError("the play did not start four voices");
    DestroyRig(rig);
    bench.ResumeTiming();
  }
  DestroyEngineClock(c.clock, 1);
  HoldEngineUpdateThreads(false);
  xapi::XPhysicalFree(coreMemory);
  xapi::XPhysicalFree(memory);
}
BENCHMARK(BM_PlayAllChildrenContainer)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
