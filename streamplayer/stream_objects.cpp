#include "streamplayer/stream_objects.h"

#include "streamplayer/stream_library_core.h"

namespace korvend::streamplayer {

GuestGlobal<std::array<StreamSource, kSourceCount>> gStreamSources{"StreamSourcePool", PinnedAt{0x84B63D20}};
GuestGlobal<std::array<StreamVoice, kVoiceCount>> gStreamVoices{"StreamVoicePool", PinnedAt{0x84B4B168}};
GuestGlobal<std::array<StreamReadPump, kPumpCount>> gStreamReadPumps{"StreamReadPumpPool", PinnedAt{0x84B51100}};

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

template <typename Pool>
void ClearPool(GuestGlobal<Pool>& pool) {
  pool->fill({});
}

}  // namespace

void StartStreamSourcePool() { ClearPool(gStreamSources); }
void StopStreamSourcePool() { ClearPool(gStreamSources); }
void StartStreamVoicePool() {
  AcquireStreamOutputLock();
  ClearPool(gStreamVoices);
  ReleaseStreamOutputLock();
}
void StopStreamVoicePool() {
  AcquireStreamOutputLock();
  ClearPool(gStreamVoices);
  ReleaseStreamOutputLock();
}
void StartReadPumpPool() { ClearPool(gStreamReadPumps); }
void StopReadPumpPool() { ClearPool(gStreamReadPumps); }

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
  static GuestGlobalBase* const globals[] = {&gStreamSources, &gStreamVoices, &gStreamReadPumps};
  return globals;
}

}  // namespace korvend::streamplayer
