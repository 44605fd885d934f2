#include "streamplayer/stream_objects.h"

#include "streamplayer/stream_library_core.h"

namespace korvend::streamplayer {

GuestGlobal<std::array<StreamSource, kSourceCount>> gStreamSources{"StreamSourcePool", PinnedAt{0x84B63D20}};
GuestGlobal<std::array<StreamVoice, kVoiceCount>> gStreamVoices{"StreamVoicePool", PinnedAt{0x84B4B168}};
GuestGlobal<std::array<StreamReadPump, kPumpCount>> gStreamReadPumps{"StreamReadPumpPool", PinnedAt{0x84B51100}};
// The stream parsers (four of 828 bytes) and the library's tables A and B,
// which nothing fills yet: their starts and stops clear them.
GuestGlobal<std::array<uint8_t, 4 * 828>> gStreamParsers{"StreamParserPool", PinnedAt{0x84B4F200}};
GuestGlobal<std::array<uint8_t, 4608>> gStreamTableA{"StreamTableA", PinnedAt{0x84B4FF00}};
GuestGlobal<be_u32> gStreamParserUses{"StreamParserPoolUses", PinnedAt{0x84B4BB80}};
GuestGlobal<be_u32> gStreamTableAUses{"StreamTableAUses", PinnedAt{0x84B4BB7C}};
GuestGlobal<be_u32> gStreamTableBUses{"StreamTableBUses"};
GuestGlobal<PlaybackPoolUses> gPlaybackPoolUses{"StreamPlaybackPoolUses"};

namespace {

// The first free record of `pool`, cleared and marked in use; 0 for none.
template <typename Pool>
uint32_t TakeRecord(GuestGlobal<Pool>& pool) {
  for (uint32_t i = 0; i < pool->size(); ++i) {
    auto& record = (*pool)[i];
    if (record.in_use != 0u) continue;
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

// Counts a start of a pool; true for the first.
bool FirstStart(be_u32& uses) {
  uses = uses + 1;
  return uses == 1u;
}

// Counts a stop of a pool; true for the last. A stop without a start changes nothing.
bool LastStop(be_u32& uses) {
  if (uses == 0u) return false;
  uses = uses - 1;
  return uses == 0u;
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
  if (LastStop(gPlaybackPoolUses->voices)) gStreamVoices->fill({});
  ReleaseStreamOutputLock();
}
void StartReadPumpPool() {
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
void StartStreamParserPool() {
  if (FirstStart(*gStreamParserUses)) gStreamParsers->fill(0);
}
void StopStreamParserPool() {
  if (LastStop(*gStreamParserUses)) gStreamParsers->fill(0);
}
void StartStreamTableA() {
  AcquireStreamLibraryLock();
  if (FirstStart(*gStreamTableAUses)) gStreamTableA->fill(0);
}
void StopStreamTableA() {
  if (*gStreamTableAUses == 0u) return;
  if (LastStop(*gStreamTableAUses)) gStreamTableA->fill(0);
  ReleaseStreamLibraryLock();
}
// Table B's records are made by nothing yet; only its use is counted.
void StartStreamTableB() { FirstStart(*gStreamTableBUses); }
void StopStreamTableB() { LastStop(*gStreamTableBUses); }

uint32_t CreateStreamSource(uint32_t read_target, int32_t channels, uint32_t channel_targets) {
  const uint32_t source = TakeRecord(gStreamSources);
  if (source == 0u) return 0;
  StreamSource& s = SourceAt(source);
  s.read_target = read_target;
  s.channel_count = static_cast<uint32_t>(channels);
  s.channel_targets = channel_targets;
  s.pan_offset = -128;
  return source;
}

void DestroyStreamSource(uint32_t source) {
  if (source != 0u) SourceAt(source) = {};
}

uint32_t CreateStreamVoice(uint32_t channel_targets, int32_t channels) {
  AcquireStreamOutputLock();
  const uint32_t voice = TakeRecord(gStreamVoices);
  if (voice != 0u) {
    StreamVoice& v = VoiceAt(voice);
    v.channel_targets = channel_targets;
    v.channel_count = static_cast<uint8_t>(channels);
  }
  ReleaseStreamOutputLock();
  return voice;
}

void DestroyStreamVoice(uint32_t voice) {
  if (voice == 0u) return;
  AcquireStreamOutputLock();
  VoiceAt(voice) = {};
  ReleaseStreamOutputLock();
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
  static GuestGlobalBase* const globals[] = {&gStreamSources,    &gStreamVoices,     &gStreamReadPumps,
                                             &gStreamParsers,    &gStreamTableA,     &gStreamParserUses,
                                             &gStreamTableAUses, &gStreamTableBUses, &gPlaybackPoolUses};
  return globals;
}

}  // namespace korvend::streamplayer
