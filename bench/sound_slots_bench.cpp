// The sound slots: the stream index's lookups (from its cache and by binary
// search) and its build, and one slot update over four slots playing looped
// stereo IMA ADPCM from memory, player calls included (targets: 30 ns, 150
// ns, 150 us reported, 8 us).

#include "game/audio/sound_slot_update.h"
#include "game/audio/sound_slots.h"
#include "game/audio/stream_index.h"
#include "game/memory/heap_set.h"
#include "bench/stream_player_pools.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_records.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_sources.h"
#include "tools/stream_audio_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::audio {
namespace {

// Measures index lookups, an index build and a slot update on one process-wide set-up, which the
// first benchmark to run makes and the others reuse. The update benchmark adds the player pools
// and a file in guest memory, fills the slot table by hand and runs the updater over it. It then
// clears the slots and stops the pools, so that a further run starts afresh.
constexpr uint32_t kFileRegion = 0x6E000000;

// The static's initialiser runs once per process, and later calls only test it. The guest thread
// is static as well, so it outlives this call; the image is loaded ahead of it because the thread
// takes a guest stack.
void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    ConstructStreamIndex(kStreamIndexAddress);
    BuildStreamIndex();
    return true;
  }();
  (void)ready;
}

void Find(int32_t number) {
  // The result iterator is written at offset 0 and the big-endian key sits at offset 8, which
  // makes 12 bytes.
  GuestStackScratch scratch(12);
  *GuestRecord<be_i32>(scratch.address() + 8) = number;
  FindStreamIndexEntry(scratch.address(), kStreamIndexAddress, scratch.address() + 8);
  benchmark::DoNotOptimize(scratch.as<StreamIndexIterator>()->entry);
}

void BM_FindStreamIndexEntryCached(benchmark::State& state) {
  Ready();
  // An untimed lookup of the same number, so that the timed ones find it in the cache.
  Find(0x5501430D);
  for (auto _ : state) Find(0x5501430D);
}
BENCHMARK(BM_FindStreamIndexEntryCached);

void BM_FindStreamIndexEntrySearched(benchmark::State& state) {
  Ready();
  for (auto _ : state) {
    TheStreamIndex().cache_count = 0;  // every lookup misses the cache
    Find(0x56000000 + 600);
  }
}
BENCHMARK(BM_FindStreamIndexEntrySearched);

void BM_BuildStreamIndex(benchmark::State& state) {
  Ready();
  for (auto _ : state) {
    // The clear counts towards the measured time. Each round ends with a built index, which the
    // lookup benchmarks rely on.
    ClearStreamIndex(kStreamIndexAddress);
    BuildStreamIndex();
  }
}
BENCHMARK(BM_BuildStreamIndex)->Unit(benchmark::kMicrosecond);

void BM_UpdateSoundSlotsFourPlaying(benchmark::State& state) {
  Ready();
  using namespace streamplayer;
  // The library may call this function several times with different iteration counts, and the
  // region stays committed between calls.
  if (!vela::GuestMemory::IsCommitted(kFileRegion, 0x400000)) {
    vela::GuestMemory::Commit(kFileRegion, 0x400000, "sound slot bench");
  }
  StartPlayerBenchPools();
  const std::vector<uint8_t> file =
      tools::BuildStreamAudio({tools::StreamAudioCoding::kImaAdpcm, 2, 48000, 20.0, 0, true});
  std::memcpy(GuestRecord<uint8_t>(kFileRegion), file.data(), file.size());
  uint32_t objects[kSoundSlotCount];
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    SoundSlot& slot = (*gSoundSlotTable)[i];
    slot.player = CreatePlayer(2, GuestPtrTo(&slot.player_memory[0]).address(), static_cast<int32_t>(kSlotPlayerMemoryBytes));
    objects[i] = CreateBufferTarget(kFileRegion, static_cast<uint32_t>(file.size()), 0);
    WriteBufferTarget(objects[i], static_cast<uint32_t>(file.size()));
    StartPlayerFromData(slot.player, objects[i]);
    slot.flags = kSlotInUse | kSlotLoop;
    slot.volume = 1.0f;
  }
  for (auto _ : state) UpdateSoundSlots(gSoundSlotTable.address());
  for (uint32_t i = 0; i < kSoundSlotCount; ++i) {
    SoundSlot& slot = (*gSoundSlotTable)[i];
    // The in-use flag set above must survive the updates; a cleared one means that the timing did
    // not cover four playing slots.
    if ((uint32_t{slot.flags} & kSlotInUse) == 0) state.SkipWithError("a slot stopped");
    // The player goes first, while the slot still holds its handle and its buffer target still
    // exists.
    ReleasePlayer(slot.player);
    slot = SoundSlot{};
    ReleaseBufferTarget(objects[i]);
  }
  StopReadPumpPool();
  StopStreamVoicePool();
  StopStreamSourcePool();
  StopReadRequestPool();
  StopBufferTargetPool();
}
BENCHMARK(BM_UpdateSoundSlotsFourPlaying);

}  // namespace
}  // namespace korvend::audio
