#include "streamplayer/stream_playback.h"

#include "streamplayer/player_records.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"

namespace korvend::streamplayer {
namespace {

constexpr int32_t kBitsAdpcm = 4;
constexpr int32_t kBitsPcm = 16;

}  // namespace

// Sources: their format stays empty until a header has been checked, which
// only the decoder does.
void ResetStreamSource(uint32_t source) {
  if (source != 0u) SourceAt(source).position = 0;
}
void SetStreamSourceData(uint32_t source, uint32_t data) {
  if (source != 0u) SourceAt(source).data = data;
}
void RestartStreamSource(uint32_t source) {
  if (source != 0u) SourceAt(source).position = 0;
}
void SetStreamSourceLoop(uint32_t source, uint32_t flag) {
  if (source != 0u) SourceAt(source).loop = flag;
}
int32_t GetStreamSourceRate(uint32_t source) { return source != 0u ? int32_t{SourceAt(source).rate} : 0; }
int32_t GetStreamSourceChannels(uint32_t source) { return source != 0u ? int32_t{uint16_t{SourceAt(source).channels}} : 0; }
int32_t GetStreamSourceVolumeOffset(uint32_t source) {
  return source != 0u ? int32_t{SourceAt(source).volume_offset} : 0;
}
int32_t GetStreamSourcePanOffset(uint32_t source) { return source != 0u ? int32_t{SourceAt(source).pan_offset} : 0; }
int32_t GetStreamSourcePosition(uint32_t source) { return source != 0u ? int32_t{SourceAt(source).position} : 0; }
int32_t GetStreamSourceDataStart(uint32_t source) {
  return source != 0u ? int32_t{SourceAt(source).data_start} : 0;
}
int32_t GetStreamSourceDataEnd(uint32_t source) { return source != 0u ? int32_t{SourceAt(source).data_end} : 0; }
int32_t GetStreamSourceBits(uint32_t source) {
  if (source == 0u || SourceAt(source).channels == 0u) return 0;
  return SourceAt(source).adpcm == 1u ? kBitsAdpcm : kBitsPcm;
}

// Voices keep what they are given; none is on the engine yet.
void StopStreamVoice(uint32_t voice) {
  if (voice != 0u) VoiceAt(voice).state = 0;
}
void StopStreamVoiceIf(uint32_t, uint32_t) {}
void FlushStreamVoice(uint32_t, uint32_t) {}
void SetStreamVoiceVolume(uint32_t voice, int32_t attenuation) {
  if (voice != 0u) VoiceAt(voice).volume = attenuation;
}
void SetStreamVoiceChannelPan(uint32_t voice, int32_t channel, int32_t pan) {
  if (voice != 0u && (channel == 0 || channel == 1)) {
    VoiceAt(voice).pans[static_cast<uint32_t>(channel)] = static_cast<int16_t>(pan);
  }
}
void SetStreamVoiceState(uint32_t voice, uint32_t flag) {
  if (voice != 0u) VoiceAt(voice).state = flag != 0u ? 1 : 0;
}
// The level reaches the engine's voice once one plays; the voice is marked
// changed either way.
void SetVoiceChannelLevel(uint32_t voice, uint32_t, int32_t, int32_t) {
  if (voice != 0u) VoiceAt(voice).changed = 1;
}
void StreamVoiceParamA(uint32_t voice, uint32_t first, uint32_t second) {
  if (voice != 0u) VoiceAt(voice).param_a = {be_u32{first}, be_u32{second}};
}
void StreamVoiceParamB(uint32_t voice, uint32_t first, uint32_t second) {
  if (voice != 0u) VoiceAt(voice).param_b = {be_u32{first}, be_u32{second}};
}
// A voice without an engine voice reports nothing: both outputs keep their
// values.
void GetStreamVoicePosition(uint32_t, uint32_t, uint32_t) {}

void StopStreamReadPump(uint32_t) {}
void StartStreamCompanion(uint32_t) {}
void ReleaseStreamCompanion(uint32_t) {}
void StopStreamParser(uint32_t) {}

// No read pump reads ahead yet: the pass over them has nothing to do.
void RunLibraryTickPass() {}
void RunStreamLibraryTick() {}
void FinishStreamLibraryTick() {}

// A player that asks to start cannot be played yet: it fails, so that its
// owner frees it rather than waiting for it to end.
void ServiceStreamPlayer(uint32_t handle) {
  PlayerRecord& player = PlayerAt(handle);
  if (player.status != kPlayerStartRequested) return;
  player.status = kPlayerFailed;
  SetStreamErrorText(kTextNoPlaybackCore.address());
}

}  // namespace korvend::streamplayer
