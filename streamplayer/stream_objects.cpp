/*
 * Hands out sources, voices, read pumps and voice outputs from fixed-size pools in guest memory,
 * and starts and stops those pools and two tables. A record is known by its guest address, with 0
 * for none. Creating one claims the first free slot and fills in its fields; destroying one clears
 * the slot, which frees it for reuse. Starts and stops are counted, so only the first start and
 * the last stop wipe a pool. Voice work runs under the output lock, while read pumps and table A
 * hold the library lock between start and stop.
 */
#include "streamplayer/stream_objects.h"

#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_playback.h"

namespace korvend::streamplayer {

GuestGlobal<std::array<StreamSource, kSourceCount>> gStreamSources{"StreamSourcePool", PinnedAt{0x84B63D20}};
GuestGlobal<std::array<StreamVoice, kVoiceCount>> gStreamVoices{"StreamVoicePool", PinnedAt{0x84B4B168}};
GuestGlobal<std::array<StreamReadPump, kPumpCount>> gStreamReadPumps{"StreamReadPumpPool", PinnedAt{0x84B51100}};
// Has as many records as the voice pool, so every voice can have one output.
GuestGlobal<std::array<StreamVoiceOutput, kVoiceCount>> gStreamVoiceOutputs{"StreamVoiceOutputPool"};
// The library's tables A and B, which nothing fills yet: their first starts
// and last stops clear them.
GuestGlobal<std::array<uint8_t, 4608>> gStreamTableA{"StreamTableA", PinnedAt{0x84B4FF00}};
GuestGlobal<be_u32> gStreamTableAUses{"StreamTableAUses", PinnedAt{0x84B4BB7C}};
GuestGlobal<std::array<uint8_t, 1728>> gStreamTableB{"StreamTableB", PinnedAt{0x84B5A8C0}};
GuestGlobal<be_u32> gStreamTableBUses{"StreamTableBUses", PinnedAt{0x84B4BB3C}};
GuestGlobal<PlaybackPoolUses> gPlaybackPoolUses{"StreamPlaybackPoolUses"};

namespace {

// The first free record of `pool`, cleared and marked in use; 0 for none.
template <typename Pool>
uint32_t TakeRecord(GuestGlobal<Pool>& pool) {
  for (uint32_t i = 0; i < pool->size(); ++i) {
    auto& record = (*pool)[i];
    if (record.in_use != 0u) continue;
    // Clearing before marking means a new owner sees nothing of the last one. With records 0 and 1
    // in use and 2 free, the result is the pool's address plus 2 * sizeof(record).
    record = {};
    record.in_use = 1;
    return pool.address() + i * sizeof(record);
  }
  return 0;
}

template <typename Pool>
uint32_t CountInUse(GuestGlobal<Pool>& pool) {
  uint32_t count = 0;
  for (const auto& record : *pool) count += record.in_use != 0u ? 1u : 0u;
  return count;
}

}  // namespace

void StartStreamSourcePool() {
  if (FirstStart(gPlaybackPoolUses->sources)) gStreamSources->fill({});
}
void StopStreamSourcePool() {
  if (LastStop(gPlaybackPoolUses->sources)) gStreamSources->fill({});
}
void StartStreamVoicePool() {
  AcquireStreamOutputLock();
  if (FirstStart(gPlaybackPoolUses->voices)) gStreamVoices->fill({});
  ReleaseStreamOutputLock();
}
void StopStreamVoicePool() {
  AcquireStreamOutputLock();
  if (LastStop(gPlaybackPoolUses->voices)) {
    for (uint32_t i = 0; i < kVoiceCount; ++i) {
      // Outputs are released while the voice records still exist, because the fill below wipes
      // them.
      if ((*gStreamVoices)[i].in_use != 0u) ReleaseStreamVoiceOutput(gStreamVoices.address() + i * sizeof(StreamVoice));
    }
    gStreamVoices->fill({});
    gStreamVoiceOutputs->fill({});
  }
  ReleaseStreamOutputLock();
}
void StartReadPumpPool() {
  // Only the first start takes the library lock, and it stays held on return until the last stop
  // in StopReadPumpPool. Later starts just add to the count.
  if (!FirstStart(gPlaybackPoolUses->pumps)) return;
  AcquireStreamLibraryLock();
  gStreamReadPumps->fill({});
  SetStreamFormattedMessageHook(0, 0);
}
void StopReadPumpPool() {
  if (!LastStop(gPlaybackPoolUses->pumps)) return;
  gStreamReadPumps->fill({});
  SetStreamFormattedMessageHook(0, 0);
  ReleaseStreamLibraryLock();
}
void StartStreamTableA() {
  // Unlike the read pump pool, every start takes the lock once, so each counted stop must release
  // it once.
  AcquireStreamLibraryLock();
  if (FirstStart(*gStreamTableAUses)) gStreamTableA->fill(0);
}
void StopStreamTableA() {
  // A stop without a start returns here, before it could release a lock that no start took.
  if (*gStreamTableAUses == 0u) return;
  if (LastStop(*gStreamTableAUses)) gStreamTableA->fill(0);
  ReleaseStreamLibraryLock();
}
void StartStreamTableB() {
  if (FirstStart(*gStreamTableBUses)) gStreamTableB->fill(0);
}
void StopStreamTableB() {
  if (LastStop(*gStreamTableBUses)) gStreamTableB->fill(0);
}

uint32_t CreateStreamSource(uint32_t read_target, int32_t channels, uint32_t channel_targets) {
  const uint32_t source = TakeRecord(gStreamSources);
  if (source == 0u) return 0;
  StreamSource& s = SourceAt(source);
  s.read_target = read_target;
  s.channel_count = static_cast<uint32_t>(channels);
  s.channel_targets = channel_targets;
  // Set after TakeRecord has cleared the record, since this field does not start at zero.
  s.pan_offset = -128;
  return source;
}

void DestroyStreamSource(uint32_t source) {
  if (source != 0u) SourceAt(source) = {};
}

uint32_t CreateStreamVoice(uint32_t channel_targets, int32_t channels) {
  // The lock covers both claiming the record and attaching its output. A full pool skips the setup
  // and returns 0.
  AcquireStreamOutputLock();
  const uint32_t voice = TakeRecord(gStreamVoices);
  if (voice != 0u) {
    StreamVoice& v = VoiceAt(voice);
    v.channel_targets = channel_targets;
    // Stored in eight bits, so only counts from 0 to 255 are kept as given.
    v.channel_count = static_cast<uint8_t>(channels);
    AttachStreamVoiceOutput(voice);
  }
  ReleaseStreamOutputLock();
  return voice;
}

void DestroyStreamVoice(uint32_t voice) {
  if (voice == 0u) return;
  AcquireStreamOutputLock();
  // Must come before the record is cleared, as the release is given the voice itself.
  ReleaseStreamVoiceOutput(voice);
  VoiceAt(voice) = {};
  ReleaseStreamOutputLock();
}

uint32_t TakeStreamVoiceOutput() { return TakeRecord(gStreamVoiceOutputs); }

void FreeStreamVoiceOutput(uint32_t output) {
  if (output != 0u) VoiceOutputAt(output) = {};
}

uint32_t CreateStreamReadPump(uint32_t read_target) {
  const uint32_t pump = TakeRecord(gStreamReadPumps);
  if (pump != 0u) PumpAt(pump).read_target = read_target;
  return pump;
}

void AttachStreamReadPump(uint32_t pump, uint32_t request) {
  if (pump != 0u) PumpAt(pump).request = request;
}

void DestroyStreamReadPump(uint32_t pump) {
  if (pump != 0u) PumpAt(pump) = {};
}

uint32_t SourcesInUse() { return CountInUse(gStreamSources); }
uint32_t VoicesInUse() { return CountInUse(gStreamVoices); }
uint32_t ReadPumpsInUse() { return CountInUse(gStreamReadPumps); }

std::span<GuestGlobalBase* const> StreamObjectGuestGlobals() {
  // Static, so the returned span stays valid after the call.
  static GuestGlobalBase* const globals[] = {&gStreamSources,    &gStreamVoices,     &gStreamReadPumps, &gStreamVoiceOutputs,
                                             &gStreamTableA,
                                             &gStreamTableAUses, &gStreamTableB, &gStreamTableBUses, &gPlaybackPoolUses};
  return globals;
}

}  // namespace korvend::streamplayer
