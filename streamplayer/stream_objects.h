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

// Source decoding states.
inline constexpr uint8_t kSourceIdle = 0;
inline constexpr uint8_t kSourceHeaderPending = 1;
inline constexpr uint8_t kSourceDecoding = 2;
inline constexpr uint8_t kSourceEnded = 3;  // every frame is in a half
inline constexpr uint8_t kSourceFailed = 4;

struct StreamSource {
  be_u32 in_use;
  be_u32 read_target;
  be_u32 channel_targets;  // address of the channel target array
  uint8_t unused_12[2];
  be_u16 channels;
  be_u32 channel_count;  // as created
  be_i32 rate;
  be_i32 position;     // frames handed to the halves x bits / 16
  be_u32 cursor;       // file offset of the block being decoded
  be_u32 frame;        // the next frame of the file
  be_u32 skip_to;      // after a loop, frames before this are decoded but not kept
  be_u32 file_size;
  be_i32 data_start;
  be_u32 fill_offset;  // the file offset of the data object's current fill
  be_i32 data_end;
  be_u32 data;
  be_u32 loop;
  be_u16 tag;
  be_u16 block_align;
  be_u32 frames_per_block;
  be_u32 total_frames;
  be_u32 loop_start;
  be_u32 loop_end;
  be_u32 block_frame;  // frame within the current block
  std::array<be_i16, 2> predictor;
  std::array<uint8_t, 2> step_index;
  uint8_t decode_state;
  uint8_t has_loop;
  be_u32 half;       // the half being filled
  be_u32 half_fill;  // its bytes per channel
  be_u32 halves_filled;
  be_u32 seek_offset;  // the file offset the data object is asked to go back to
  uint8_t seek_pending;
  uint8_t data_final;  // no more bytes will come than the data object holds
  uint8_t unused_114[2];
  be_u32 frames_out;  // frames handed to the halves since the start
  uint8_t unused_120[32];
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
KORVEND_FIELD_AT(StreamSource, frames_out, 116);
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

// The engine object of a playing voice (+36 of the voice): one mono source
// voice of the audio engine per channel, the halves handed to them and the
// output levels.
inline constexpr uint32_t kVoiceOutputLevels = 5;
struct StreamVoiceOutput {
  be_u32 in_use;
  be_u32 channels;
  std::array<be_u32, 2> host_voices;
  be_u32 rate;
  be_u32 playing;  // 1 once started
  be_u32 held;     // 1 while held
  be_u32 halves_submitted;
  be_u64 start_count;
  be_u32 divisor;
  std::array<be_f32, kVoiceOutputLevels> levels;  // by channel identifier
};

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
extern GuestGlobal<std::array<StreamVoiceOutput, kVoiceCount>> gStreamVoiceOutputs;

inline StreamSource& SourceAt(uint32_t source) { return *GuestRecord<StreamSource>(source); }
inline StreamVoice& VoiceAt(uint32_t voice) { return *GuestRecord<StreamVoice>(voice); }
inline StreamVoiceOutput& VoiceOutputAt(uint32_t output) { return *GuestRecord<StreamVoiceOutput>(output); }
inline StreamReadPump& PumpAt(uint32_t pump) { return *GuestRecord<StreamReadPump>(pump); }

// The word at +48 of a source: the file offset of its data's current fill.
inline uint32_t SourceFillOffset(uint32_t source) { return *GuestRecord<be_u32>(source + 48); }

// Counts a start of a pool; true for the first.
inline bool FirstStart(be_u32& uses) {
  uses = uses + 1;
  return uses == 1u;
}

// Counts a stop of a pool; true for the last. A stop without a start changes nothing.
inline bool LastStop(be_u32& uses) {
  if (uses == 0u) return false;
  uses = uses - 1;
  return uses == 0u;
}

void StartStreamSourcePool();
void StopStreamSourcePool();
void StartStreamVoicePool();
void StopStreamVoicePool();
void StartReadPumpPool();
void StopReadPumpPool();
void StartStreamTableA();
void StopStreamTableA();
void StartStreamTableB();
void StopStreamTableB();

uint32_t CreateStreamSource(uint32_t read_target, int32_t channels, uint32_t channel_targets);
void DestroyStreamSource(uint32_t source);
uint32_t CreateStreamVoice(uint32_t channel_targets, int32_t channels);
void DestroyStreamVoice(uint32_t voice);
// A cleared engine object in use, 0 when all are taken; and its return.
uint32_t TakeStreamVoiceOutput();
void FreeStreamVoiceOutput(uint32_t output);
uint32_t CreateStreamReadPump(uint32_t read_target);
void AttachStreamReadPump(uint32_t pump, uint32_t request);
void DestroyStreamReadPump(uint32_t pump);

uint32_t SourcesInUse();
uint32_t VoicesInUse();
uint32_t ReadPumpsInUse();

std::span<GuestGlobalBase* const> StreamObjectGuestGlobals();

}  // namespace korvend::streamplayer
