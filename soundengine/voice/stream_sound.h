#pragma once
// The stream sound: set up from a StreamSoundRecord, it makes the voice's
// input ring (its size by stream mode and channels) and the voice, and
// feeds the ring from its byte source every time the voice's reader is
// about to read; once the source has delivered everything and is empty it
// tells the voice that its input has ended. A sound of 0 channels would
// get an input ring of 0 bytes and is refused. Also the work-memory sizes the
// engine reserves for stream inputs. Slots: 1 delete, 2 init, 3 release,
// 4 copy.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kStreamSoundSlotRelease = 3;
inline constexpr uint32_t kStreamSoundSlotCopy = 4;
// The input ring's mirror word.
inline constexpr uint32_t kStreamInputMirror = 144;
inline constexpr uint32_t kFeedPasses = 4;

struct StreamSoundRecord {
  be_u32 engine;
  be_u32 owner;
  be_u32 allocator;  // of the input ring; the voice's work allocator
  be_u32 source;     // answers the ring slots 2-5 with its readable bytes
  be_u32 channels;
  be_f32 rate;
  be_u32 slotWord;
  be_u32 playingWord;
  be_u32 mode;
  be_u32 words[2];  // handed to the voice unread
};
KORVEND_RECORD_SIZE(StreamSoundRecord, 44);

uint32_t InitStreamSound(uint32_t sound, uint32_t record);
void ReleaseStreamSound(uint32_t sound);
void CopyBytes(uint32_t sound, uint32_t destination, uint32_t source, uint32_t n);
// The voice's user callback: (sound, plane capacity, frames).
void FeedVoiceThunk(uint32_t sound, uint32_t capacity, uint32_t frames);
void FeedVoiceFromInput(uint32_t sound);
void SetVoiceUserCallback(uint32_t voice, uint32_t function, uint32_t context);
void MarkVoiceInputEnded(uint32_t voice);

// Bytes of the input ring: channels x 136, 512 or 300 for modes 0, 1, 2;
// 0 for another mode.
uint32_t StreamInputRingBytes(uint32_t channels, uint32_t mode);
uint32_t GetStreamInputSize(uint32_t channels, uint32_t mode);
// Another mode than 0-2 is reported with its value and answers 0.
uint32_t GetVoiceDecoderSize(uint32_t channels, uint32_t mode);
uint32_t GetStreamSoundHeapSize();
uint32_t GetStreamSoundWorkSize();

std::span<const GuestFunctionDef> StreamSoundGuestFunctions();

}  // namespace korvend::soundengine
