#pragma once
// The processing units a streamed voice holds by value, in chain order
// (channel reader -> envelope -> filter bank -> resampler -> start delay ->
// pause), the voice record itself, and the stream-side objects: the stream
// sound and the mode-0 block stream decoder. Every unit is an engine object
// whose slot 0 processes a RenderBlock in place after pulling its source
// (the first link of its input list); slot 1 is its deleting destructor.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/decoders/block_decoder.h"
#include "soundengine/decoders/stream_header.h"
#include "soundengine/dsp/filter_coefficients.h"
#include "soundengine/graph/render_block.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The block every unit receives: SE1's render block.
using AudioBlock = RenderBlock;

inline constexpr uint32_t kVoiceChannels = 8;       // pairs, sections and rings of a voice
inline constexpr uint32_t kEnvelopeSegments = 4;
inline constexpr uint32_t kUnitSlotProcess = 0;
inline constexpr uint32_t kUnitSlotDelete = 1;
inline constexpr uint32_t kDecoderSlotNotify = 1;    // (decoder, frames wanted)
inline constexpr uint32_t kDecoderSlotDelete = 2;
inline constexpr uint32_t kStreamSoundSlotDelete = 1;
inline constexpr uint32_t kStreamSoundSlotInit = 2;

// Decoder play states.
inline constexpr uint32_t kDecoderIdle = 0;
inline constexpr uint32_t kDecoderRunning = 1;
inline constexpr uint32_t kDecoderFinished = 2;

struct EnvelopeSegment {
  be_f32 slope;   // level change per frame
  be_f32 offset;  // level at counter 0 of the segment's line
  be_u32 startFrame;
  be_u32 endFrame;  // first counter past the segment
  be_u32 stage;
};
KORVEND_RECORD_SIZE(EnvelopeSegment, 20);

struct EnvelopeTable {
  EnvelopeSegment segments[kEnvelopeSegments];
  be_u32 segmentCount;
  be_f32 startLevel;
  be_f32 finalLevel;
  be_u32 finalStage;
};
KORVEND_RECORD_SIZE(EnvelopeTable, 96);

struct EnvelopeUnit {
  EngineObject header;
  be_f32 level;
  be_u32 counter;       // frames since the active table started
  be_u32 segmentIndex;  // the active table's segment holding the counter
  EnvelopeTable mainTable;
  EnvelopeTable releaseTable;
  be_u32 activeTable;  // mainTable, releaseTable or 0
  be_u32 delayFrames;
  be_u32 attackFrames;
  be_u32 holdFrames;
  be_u32 decayFrames;
  be_u32 releaseFrames;
  be_f32 sustainLevel;
  be_f32 targetVolume;
  be_f32 currentVolume;
  be_u32 stage;  // EnvelopeStage
};
KORVEND_RECORD_SIZE(EnvelopeUnit, 272);
KORVEND_FIELD_AT(EnvelopeUnit, mainTable, 40);
KORVEND_FIELD_AT(EnvelopeUnit, activeTable, 232);

// One channel's second-order section: the coefficient record with its state.
using FilterSection = FilterCoefficients;

struct FilterBankUnit {
  EngineObject header;
  FilterSection sections[kVoiceChannels];
  be_f32 filterParameter;  // the rate the sections are designed for
  be_f32 firstCutoff;      // cached; 0 and 0 is the open filter
  be_f32 secondCutoff;
};
KORVEND_RECORD_SIZE(FilterBankUnit, 1224);

struct ResamplerUnit {
  EngineObject header;
  be_f32 ratio;     // source frames per output frame
  be_f32 position;  // between older and newer; 1 or more: frames to skip
  be_f32 older[kVoiceChannels];
  be_f32 newer[kVoiceChannels];
  uint8_t first[kVoiceChannels];  // 1 until the channel saw its first block
};
KORVEND_RECORD_SIZE(ResamplerUnit, 108);

struct DelayUnit {
  EngineObject header;
  be_f32 duration;  // milliseconds
  be_u32 elapsed;   // frames
  be_u32 active;
};
KORVEND_RECORD_SIZE(DelayUnit, 40);

struct PauseUnit {
  EngineObject header;
  be_u32 paused;
};
KORVEND_RECORD_SIZE(PauseUnit, 32);

inline constexpr uint32_t kReaderFormatFloat = 0;
inline constexpr uint32_t kReaderFormatInt16 = 1;

struct ChannelReader {
  EngineObject header;
  be_u32 format;  // kReaderFormat*
  be_f32 value;   // kept for the creator
  be_u32 ringCount;
  be_u32 rings[kVoiceChannels];
  be_u32 beforeRead;  // (context, block)
  be_u32 afterRead;   // (context, block)
  be_u32 context;
  be_u32 framesDelivered;
};
KORVEND_RECORD_SIZE(ChannelReader, 88);

// Slot 1 deletes, slot 2 is the set-up from a StreamSoundRecord (stream_sound.h).
struct StreamSound {
  be_u32 table;
  be_u32 source;
  be_u32 inputRing;
  be_u32 voice;
  be_u32 inputEnded;
};
KORVEND_RECORD_SIZE(StreamSound, 20);

// The words every decoder starts with: the voice restarts and notifies a
// decoder through them whatever its mode.
struct StreamDecoderHead {
  be_u32 table;
  be_u32 inputRing;
  be_u32 channelRings[kVoiceChannels];
  be_f32 rate;
  be_u32 channelCount;
  be_u32 totalFrames;
  be_u32 word;
  be_u32 playState;  // kDecoder*
  be_u32 keepRunning;
  uint8_t flag;
  uint8_t drain;
  uint8_t pad[2];
  be_u32 decodedPosition;
  be_u32 headerCallback;  // (context, frames) after each stream header
  be_u32 callbackContext;
};
KORVEND_RECORD_SIZE(StreamDecoderHead, 80);
KORVEND_FIELD_AT(StreamDecoderHead, playState, 56);

struct BlockStreamDecoder {
  StreamDecoderHead head;
  StreamDecoderState state;
  be_u32 statePointer;  // &state, set by the voice's set-up
  StreamHeaderInfo header;
  be_u32 headerParsed;
};
KORVEND_RECORD_SIZE(BlockStreamDecoder, 300);

struct StreamVoiceOutput {
  be_u32 lastUnit;  // the pause unit: the mixer pulls from it
  be_f32 mixGain[kVoiceChannels][kVoiceChannels];  // voice channel row to output column
  be_f32 sendLevel[kVoiceChannels];
  be_u32 state[72];
};
KORVEND_RECORD_SIZE(StreamVoiceOutput, 580);

struct StreamVoice {
  be_u32 table;
  be_u32 playState;
  be_u32 channels;
  be_f32 sourceRate;
  be_f32 envelope[6];  // delay, attack, hold, decay, release times and the sustain level
  be_u32 engine;
  be_u32 name;
  be_u32 dataCallback;  // (context, plane capacity, frames)
  be_u32 dataCallbackContext;
  be_u32 inputRing;
  be_u32 channelRing[kVoiceChannels];
  be_u32 decoder;
  be_u32 reader;
  be_u32 readerLink;
  EnvelopeUnit envelopeUnit;
  be_u32 envelopeLink;
  FilterBankUnit filterBankUnit;
  be_u32 filterLink;
  ResamplerUnit resamplerUnit;
  be_u32 resamplerLink;
  DelayUnit delayUnit;
  be_u32 delayLink;
  PauseUnit pauseUnit;
  be_f32 rateRatio;
  be_f32 pitchFactor;
  be_i32 outputSlot;
  uint8_t loopMode;  // 0 none, 1 whole sound, 2 intro then loop
  uint8_t loopIndex;
  uint8_t pad[2];
  be_u32 loopPoint[2];
  be_u32 inputEnded;
  be_u32 loopWord;     // stored and read back for the engine voice; the voice itself does not read it
  be_u32 reserved[3];  // not used by the voice; the engine's objects find output at +1840
  StreamVoiceOutput output;
  be_u32 playingWord;
};
KORVEND_FIELD_AT(StreamVoice, envelopeUnit, 104);
KORVEND_FIELD_AT(StreamVoice, filterBankUnit, 380);
KORVEND_FIELD_AT(StreamVoice, output, 1840);
KORVEND_RECORD_SIZE(StreamVoice, 2424);

void ConstructEnvelopeUnit(uint32_t unit, uint32_t owner, uint32_t name);
void ConstructFilterBankUnit(uint32_t unit, uint32_t owner, uint32_t name);
void ConstructResamplerUnit(uint32_t unit, uint32_t owner, uint32_t name);
// The voice builds these two in place; the table and prefix come from here.
void ConstructDelayUnit(uint32_t unit, uint32_t owner, uint32_t name);
void ConstructPauseUnit(uint32_t unit, uint32_t owner, uint32_t name);
// Copies `count` ring references (none when count is 0).
void ConstructChannelReader(uint32_t reader, uint32_t owner, uint32_t name, uint32_t format, uint32_t count,
                            uint32_t rings, uint32_t before, float value, uint32_t after, uint32_t context);
uint32_t ConstructBlockStreamDecoder(uint32_t decoder);

uint32_t DeleteEnvelopeUnit(uint32_t unit, uint32_t flags);
uint32_t DeleteFilterBankUnit(uint32_t unit, uint32_t flags);
uint32_t DeleteResamplerUnit(uint32_t unit, uint32_t flags);
uint32_t DeleteDelayUnit(uint32_t unit, uint32_t flags);
uint32_t DeletePauseUnit(uint32_t unit, uint32_t flags);
uint32_t DeleteChannelReader(uint32_t reader, uint32_t flags);
uint32_t DeleteFilterSection(uint32_t section, uint32_t flags);
uint32_t DeleteStreamSound(uint32_t sound, uint32_t flags);
uint32_t DeleteStreamDecoderBase(uint32_t decoder, uint32_t flags);
uint32_t DeleteBlockStreamDecoder(uint32_t decoder, uint32_t flags);

// A StreamSound set up from the record (its word 1 is the owner), or 0:
// no memory (reported, -3), or its set-up (slot 2) answered 0 and the
// object deleted itself.
uint32_t CreateStreamSound(uint32_t record);
// 0 for a null object, else the object's slot 2 with 1.
uint32_t DeleteSelf(uint32_t object);
// Runs the process of the unit whose address follows the object's prefix.
void ForwardToEmbeddedUnit(uint32_t object, uint32_t block);
void DoNothingUnitMethod();

uint32_t EnvelopeUnitTable();
uint32_t FilterBankUnitTable();
uint32_t ResamplerUnitTable();
uint32_t DelayUnitTable();
uint32_t PauseUnitTable();
uint32_t ChannelReaderTable();
uint32_t FilterSectionTable();
uint32_t StreamSoundTable();
uint32_t StreamDecoderBaseTable();
uint32_t BlockStreamDecoderTable();

std::span<const GuestFunctionDef> VoiceUnitGuestFunctions();
std::span<GuestGlobalBase* const> VoiceUnitGuestGlobals();

}  // namespace korvend::soundengine
