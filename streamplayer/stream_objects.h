#pragma once
// The library's playback object pools: stream sources (32 x 180 bytes, the
// format record from +4), voices (32 x 44) and read pumps (64 x 568). A
// source holds its read target, channel targets and, once a header has been
// checked, its format; a voice keeps the level, pans, state and parameters
// it is given; a read pump joins a read target to its read request. Each
// pool is use-counted: its first start and last stop clear it.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kSourceCount = 32;
inline constexpr uint32_t kVoiceCount = 32;
inline constexpr uint32_t kPumpCount = 64;

struct StreamSource {
  be_u32 in_use;
  be_u32 read_target;
  be_u32 channel_targets;  // address of the channel target array
  uint8_t unused_12[2];
  be_u16 channels;
  be_u32 channel_count;  // as created
  be_i32 rate;
  be_i32 position;
  uint8_t unused_28[16];
  be_i32 data_start;
  be_u32 fill_offset;  // the file offset of the data object's current fill
  be_i32 data_end;
  be_u32 data;
  be_u32 loop;
  uint8_t unused_64[88];
  uint8_t adpcm;
  uint8_t unused_153[3];
  be_u32 sample_code;
  be_i32 volume_offset;
  be_i32 pan_offset;
  uint8_t unused_168[12];
};
KORVEND_RECORD_SIZE(StreamSource, 180);
KORVEND_FIELD_AT(StreamSource, channels, 14);
KORVEND_FIELD_AT(StreamSource, rate, 20);
KORVEND_FIELD_AT(StreamSource, position, 24);
KORVEND_FIELD_AT(StreamSource, data_start, 44);
KORVEND_FIELD_AT(StreamSource, fill_offset, 48);
KORVEND_FIELD_AT(StreamSource, data_end, 52);
KORVEND_FIELD_AT(StreamSource, adpcm, 152);
KORVEND_FIELD_AT(StreamSource, sample_code, 156);

struct StreamVoice {
  uint8_t in_use;
  uint8_t state;
  uint8_t channel_count;
  uint8_t unused_3;
  be_u32 channel_targets;
  be_i32 volume;
  std::array<be_i16, 2> pans;
  std::array<be_u32, 2> param_a;
  std::array<be_u32, 2> param_b;
  be_i32 rate;
  be_u32 engine_voice;  // the engine's voice, 0 while none plays
  be_u32 changed;       // 1 once a level has been given
};
KORVEND_RECORD_SIZE(StreamVoice, 44);
KORVEND_FIELD_AT(StreamVoice, engine_voice, 36);
KORVEND_FIELD_AT(StreamVoice, changed, 40);

struct StreamReadPump {
  be_u32 in_use;
  be_u32 read_target;
  be_u32 request;
  uint8_t unused_12[556];
};
KORVEND_RECORD_SIZE(StreamReadPump, 568);

struct PlaybackPoolUses {
  be_u32 sources;
  be_u32 voices;
  be_u32 pumps;
  be_u32 parsers;
};

extern GuestGlobal<std::array<StreamSource, kSourceCount>> gStreamSources;
extern GuestGlobal<std::array<StreamVoice, kVoiceCount>> gStreamVoices;
extern GuestGlobal<std::array<StreamReadPump, kPumpCount>> gStreamReadPumps;

inline StreamSource& SourceAt(uint32_t source) { return *GuestRecord<StreamSource>(source); }
inline StreamVoice& VoiceAt(uint32_t voice) { return *GuestRecord<StreamVoice>(voice); }
inline StreamReadPump& PumpAt(uint32_t pump) { return *GuestRecord<StreamReadPump>(pump); }

// The word at +48 of a source: the file offset of its data's current fill.
inline uint32_t SourceFillOffset(uint32_t source) { return *GuestRecord<be_u32>(source + 48); }

void StartStreamSourcePool();
void StopStreamSourcePool();
void StartStreamVoicePool();
void StopStreamVoicePool();
void StartReadPumpPool();
void StopReadPumpPool();
void StartStreamParserPool();
void StopStreamParserPool();
void StartStreamTableA();
void StopStreamTableA();
void StartStreamTableB();
void StopStreamTableB();

uint32_t CreateStreamSource(uint32_t read_target, int32_t channels, uint32_t channel_targets);
void DestroyStreamSource(uint32_t source);
uint32_t CreateStreamVoice(uint32_t channel_targets, int32_t channels);
void DestroyStreamVoice(uint32_t voice);
uint32_t CreateStreamReadPump(uint32_t read_target);
void AttachStreamReadPump(uint32_t pump, uint32_t request);
void DestroyStreamReadPump(uint32_t pump);

uint32_t SourcesInUse();
uint32_t VoicesInUse();
uint32_t ReadPumpsInUse();

std::span<GuestGlobalBase* const> StreamObjectGuestGlobals();

}  // namespace korvend::streamplayer
