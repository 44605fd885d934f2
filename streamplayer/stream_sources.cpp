/*
 * Turns a wave file held in a buffer target into big-endian PCM halves, a step per call.
 * RestartStreamSource makes the header pending; FillStreamHalf then checks it, takes the format
 * and decodes as far as the bytes reach, and is called again while it answers kWaiting. On kReady,
 * TakeStreamHalf hands the half over and switches to the other. Progress is kept in the source
 * record: cursor is a file offset, frame the place among the file's frames, and half_fill the
 * bytes written per channel. A failure lasts until a reset or restart.
 */
#include "streamplayer/stream_sources.h"

#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/ima_adpcm.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_source_texts.h"
#include "streamplayer/stream_wave_header.h"

#include <algorithm>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kBitsAdpcm = 4;
constexpr uint32_t kBitsPcm = 16;
// Pan offset given to an accepted file, and the answer for a zero source.
constexpr int32_t kNoPan = -128;
constexpr uint32_t kSampleBytes = 2;

// The data object as a buffer target; null for anything else.
BufferTarget* DataTarget(const StreamSource& s) {
  const uint32_t data = s.data;
  // The commit test has to come first, since the class test below already reads the record.
  if (data == 0u || !vela::GuestMemory::IsCommitted(data, sizeof(BufferTarget))) return nullptr;
  BufferTarget& target = *GuestRecord<BufferTarget>(data);
  return uint32_t{target.class_table} == BufferTargetClassTable() ? &target : nullptr;
}

// The host bytes of the file at [offset, offset + count) when the data
// object holds them, else null.
const uint8_t* DataBytes(const StreamSource& s, const BufferTarget& t, uint32_t offset, uint32_t count) {
  const uint32_t fill = s.fill_offset;
  // The sum is taken in 64 bits so that it cannot wrap. With fill_offset 4096, offset 5000 and
  // count 100, the range starts at 904 and needs a write_position of at least 1004.
  if (offset < fill || uint64_t{offset - fill} + count > uint32_t{t.write_position}) return nullptr;
  return static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(uint32_t{t.memory} + (offset - fill)));
}

// The data object has taken everything before the cursor.
void MarkConsumed(const StreamSource& s, BufferTarget& t) {
  const uint32_t fill = s.fill_offset;
  const uint32_t cursor = s.cursor;
  // After a loop back to data no longer held, the cursor is below fill_offset and read_position
  // stays as it is. The minimum keeps read_position from passing write_position.
  if (cursor >= fill) t.read_position = std::min<uint32_t>(cursor - fill, t.write_position);
}

// The failed state makes later FillStreamHalf calls return kFailed at once, without setting the
// text again.
HalfResult Fail(StreamSource& s, const GuestGlobalBase& text) {
  s.decode_state = kSourceFailed;
  SetStreamErrorText(text.address());
  return HalfResult::kFailed;
}

const GuestGlobalBase& RefusalText(WaveCheck check) {
  switch (check) {
    case WaveCheck::kNotRiffWave: return kTextStreamNotWave;
    case WaveCheck::kChunkOutside: return kTextStreamChunkOutside;
    case WaveCheck::kFormat: return kTextStreamFormat;
    case WaveCheck::kChannels: return kTextStreamChannels;
    case WaveCheck::kRate: return kTextStreamRate;
    case WaveCheck::kBlockGeometry: return kTextStreamBlocks;
    case WaveCheck::kNoData: return kTextStreamNoData;
    case WaveCheck::kLoopRange: return kTextStreamLoop;
    default: return kTextStreamHeaderTooLarge;
  }
}

void TakeFormat(StreamSource& s, const StreamWaveFormat& f) {
  s.channels = f.channels;
  s.rate = static_cast<int32_t>(f.rate);
  s.data_start = static_cast<int32_t>(f.data_start);
  s.data_end = static_cast<int32_t>(f.data_end);
  s.tag = f.tag;
  s.block_align = f.block_align;
  s.frames_per_block = f.frames_per_block;
  s.total_frames = f.total_frames;
  s.has_loop = f.has_loop ? 1 : 0;
  s.loop_start = f.loop_start;
  s.loop_end = f.loop_end;
  s.adpcm = f.tag == kWaveTagImaAdpcm ? 1 : 0;
  s.sample_code = f.tag == kWaveTagImaAdpcm ? 2u : 0u;
  s.volume_offset = 0;
  s.pan_offset = kNoPan;
  s.cursor = f.data_start;
  s.frame = 0;
  s.block_frame = 0;
  s.skip_to = 0;
  // FillStreamHalf looks for this state to tell an accepted header from a pending one, as
  // CheckHeader answers kWaiting for both.
  s.decode_state = kSourceDecoding;
}

HalfResult CheckHeader(StreamSource& s, BufferTarget& t) {
  const uint32_t held = t.write_position;
  // Equal addresses mean that the file arrives piece by piece in the source's own read buffer. Any
  // other object counts as the whole file, so the bytes it holds now are the file size.
  const bool pumped = uint32_t{s.data} == uint32_t{s.read_target};
  if (!pumped) {
    s.data_final = 1;
    s.file_size = held;
  } else if (s.file_size == 0u && s.data_final == 0u) {
    return HalfResult::kWaiting;  // the file is not open yet
  }
  const auto* bytes = static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(t.memory));
  StreamWaveFormat f;
  const WaveCheck check = CheckStreamWaveHeader({bytes, held}, s.file_size, &f);
  if (check == WaveCheck::kIncomplete) {
    // Waiting helps no more once the last bytes are in or the buffer is full.
    if (s.data_final != 0u || held >= uint32_t{t.size}) return Fail(s, kTextStreamHeaderTooLarge);
    return HalfResult::kWaiting;
  }
  if (check != WaveCheck::kOk) return Fail(s, RefusalText(check));
  if (f.channels > uint32_t{s.channel_count}) return Fail(s, kTextStreamChannels);
  // A block must fit twice in a read buffer that is refilled as it empties.
  if (pumped && uint32_t{f.block_align} * 2u > uint32_t{t.size}) return Fail(s, kTextStreamBlocks);
  TakeFormat(s, f);
  return HalfResult::kWaiting;
}

// The channel target memory that frame samples of channel `c` go to.
uint8_t* HalfAt(const StreamSource& s, uint32_t c) {
  // channel_targets is the guest address of an array of 4-byte big-endian addresses, one per
  // channel.
  const uint32_t target = *GuestRecord<be_u32>(uint32_t{s.channel_targets} + 4u * c);
  const uint32_t memory = GuestRecord<BufferTarget>(target)->memory;
  return static_cast<uint8_t*>(vela::GuestMemory::HostAddress(memory + uint32_t{s.half} * kHalfStride));
}

// Stores the high byte first: 0x1234 becomes 12 34, and -2 becomes FF FE.
void PutSample(uint8_t* half, uint32_t fill, int32_t sample) {
  half[fill] = static_cast<uint8_t>(static_cast<uint32_t>(sample) >> 8);
  half[fill + 1] = static_cast<uint8_t>(sample);
}

// One fill offset serves both channels, so their halves grow in step. For mono the second pointer
// is null and the channel count keeps it unused. A full half holds 4,096 samples.
struct HalfWriter {
  std::array<uint8_t*, 2> halves;
  uint32_t channels;
  uint32_t fill;
  bool Full() const { return fill >= kHalfBytes; }
};

// Keeps the frame unless it lies before the loop start that a loop went
// back to.
void EmitFrame(StreamSource& s, HalfWriter& w, const int32_t* samples) {
  if (uint32_t{s.frame} >= uint32_t{s.skip_to}) {
    for (uint32_t c = 0; c < w.channels; ++c) PutSample(w.halves[c], w.fill, samples[c]);
    w.fill += kSampleBytes;
    s.frames_out = s.frames_out + 1;
  }
  // Dropped frames count here too, so frame stays the place in the file while frames_out counts
  // what was kept.
  s.frame = s.frame + 1;
}

// Decodes the frames of the current IMA block up to `limit`.
void DecodeImaFrames(StreamSource& s, HalfWriter& w, const uint8_t* block, uint32_t limit) {
  const uint32_t channels = w.channels;
  std::array<ImaChannelState, 2> state{};
  // A full half can interrupt a block, so the decoder state is taken up from the source and stored
  // back below.
  for (uint32_t c = 0; c < channels; ++c) state[c] = {int16_t{s.predictor[c]}, s.step_index[c]};
  int32_t samples[2];
  uint32_t k = s.block_frame;
  const uint32_t per_block = s.frames_per_block;
  while (k < per_block && uint32_t{s.frame} < limit && !w.Full()) {
    for (uint32_t c = 0; c < channels; ++c) {
      if (k == 0u) {
        const uint8_t* header = block + 4u * c;
        state[c].predictor = static_cast<int16_t>(header[0] | header[1] << 8);
        // The index byte comes from the file and can be up to 255, hence the clamp.
        state[c].index = std::min<int32_t>(header[2], kImaMaxIndex);
        samples[c] = state[c].predictor;
      } else {
        const uint32_t n = k - 1u;
        // After a 4-byte header per channel come groups of 4 bytes per channel, eight samples with
        // the low nibble first. In stereo, frame 10 of channel 1 has n = 9, which gives byte 8 * 2
        // + 4 + 0 = 20 and its high nibble.
        const uint8_t byte = block[4u * channels * (1u + n / 8u) + 4u * c + (n % 8u) / 2u];
        samples[c] = DecodeImaNibble(state[c], (n & 1u) != 0u ? byte >> 4 : byte & 15u);
      }
    }
    EmitFrame(s, w, samples);
    ++k;
  }
  for (uint32_t c = 0; c < channels; ++c) {
    s.predictor[c] = static_cast<int16_t>(state[c].predictor);
    s.step_index[c] = static_cast<uint8_t>(state[c].index);
  }
  // The cursor stays at the block's start until the block's last frame is decoded, so MarkConsumed
  // does not release a block still in use.
  if (k == per_block) {
    k = 0;
    s.cursor = s.cursor + s.block_align;
  }
  s.block_frame = k;
}

// Decodes the little-endian PCM frames held from the cursor up to `limit`.
void DecodePcmFrames(StreamSource& s, HalfWriter& w, const BufferTarget& t, uint32_t limit) {
  const uint32_t frame_bytes = s.block_align;
  const uint32_t fill = s.fill_offset;
  const uint32_t cursor = s.cursor;
  const uint32_t written = t.write_position;
  const uint32_t held = cursor >= fill && cursor - fill <= written ? written - (cursor - fill) : 0u;
  // With 1,001 bytes held and 4-byte frames, 250 whole frames are available and the odd byte
  // waits. The caller ensures that frame is below limit; otherwise the subtraction would wrap.
  const uint32_t count =
      std::min({held / frame_bytes, limit - uint32_t{s.frame}, (kHalfBytes - w.fill) / kSampleBytes});
  if (count == 0u) return;
  const uint8_t* at = DataBytes(s, t, s.cursor, count * frame_bytes);
  int32_t samples[2];
  for (uint32_t i = 0; i < count; ++i, at += frame_bytes) {
    for (uint32_t c = 0; c < w.channels; ++c) samples[c] = static_cast<int16_t>(at[2 * c] | at[2 * c + 1] << 8);
    EmitFrame(s, w, samples);
  }
  s.cursor = s.cursor + count * frame_bytes;
}

// Goes back to the block holding the loop start; frames before it are
// decoded again but not kept.
void GoToLoopStart(StreamSource& s) {
  // With loop_start 1000 and 505 frames per block, decoding resumes at frame 505 and drops frames
  // 505 to 999. An ADPCM block has to be entered at its header, which holds the starting
  // predictor.
  const uint32_t block = s.loop_start / s.frames_per_block;
  s.cursor = static_cast<uint32_t>(int32_t{s.data_start}) + block * s.block_align;
  s.frame = block * s.frames_per_block;
  s.skip_to = s.loop_start;
  s.block_frame = 0;
  // The block is no longer in the buffer, so its offset is left as a seek request. Until the bytes
  // are back, FillStreamHalf answers kWaiting.
  if (uint32_t{s.cursor} < uint32_t{s.fill_offset}) {
    s.seek_offset = s.cursor;
    s.seek_pending = 1;
  }
}

HalfResult DecodeIntoHalf(StreamSource& s, BufferTarget& t, bool repeat) {
  HalfWriter w{{HalfAt(s, 0), s.channels > 1u ? HalfAt(s, 1) : nullptr}, s.channels, s.half_fill};
  const bool looping = repeat && s.has_loop != 0u;
  HalfResult result = HalfResult::kWaiting;
  while (!w.Full()) {
    // The loop end is exclusive. Without repeat, the frames after it are played as well.
    const uint32_t limit = looping ? uint32_t{s.loop_end} : uint32_t{s.total_frames};
    if (uint32_t{s.frame} >= limit) {
      if (!looping) {
        s.decode_state = kSourceEnded;
        result = HalfResult::kReady;
        break;
      }
      GoToLoopStart(s);
      if (s.seek_pending != 0u) break;
      continue;
    }
    const uint32_t before = s.frame;
    if (s.adpcm != 0u) {
      const uint8_t* block = DataBytes(s, t, s.cursor, s.block_align);
      if (block != nullptr) DecodeImaFrames(s, w, block, limit);
    } else {
      DecodePcmFrames(s, w, t, limit);
    }
    if (uint32_t{s.frame} == before) {  // the bytes are not there yet
      // No progress with the last bytes in means that the file is short, unless a seek has yet to
      // bring back earlier data.
      if (s.data_final != 0u && s.seek_pending == 0u) {
        s.half_fill = w.fill;
        return Fail(s, kTextStreamDataMissing);
      }
      break;
    }
  }
  s.half_fill = w.fill;
  MarkConsumed(s, t);
  const uint32_t bits = s.adpcm != 0u ? kBitsAdpcm : kBitsPcm;
  // Counts in units of 16 bits: 4,096 frames put out give 4,096 for PCM and 1,024 for ADPCM.
  s.position = static_cast<int32_t>(uint64_t{s.frames_out} * bits / kBitsPcm);
  return w.Full() ? HalfResult::kReady : result;
}

}  // namespace

// Goes idle, a state in which FillStreamHalf just waits. The half and frame counts keep their
// values until RestartStreamSource clears them.
void ResetStreamSource(uint32_t source) {
  if (source == 0u) return;
  StreamSource& s = SourceAt(source);
  s.position = 0;
  s.decode_state = kSourceIdle;
  s.seek_pending = 0;
}

void SetStreamSourceData(uint32_t source, uint32_t data) {
  if (source != 0u) SourceAt(source).data = data;
}

// Decoding starts again at the file's header; a read target the source
// owns is emptied for the new fill.
void RestartStreamSource(uint32_t source) {
  if (source == 0u) return;
  StreamSource& s = SourceAt(source);
  s.position = 0;
  s.frames_out = 0;
  s.fill_offset = 0;
  s.file_size = 0;
  s.data_final = 0;
  s.seek_pending = 0;
  s.half = 0;
  s.half_fill = 0;
  s.halves_filled = 0;
  s.channels = 0;
  s.decode_state = kSourceHeaderPending;
  // Two zero addresses would also compare equal, hence the second test.
  if (uint32_t{s.data} == uint32_t{s.read_target} && s.read_target != 0u) ResetBufferTarget(s.read_target);
}

void SetStreamSourceLoop(uint32_t source, uint32_t flag) {
  if (source != 0u) SourceAt(source).loop = flag;
}

int32_t GetStreamSourceRate(uint32_t source) { return source != 0u ? int32_t{SourceAt(source).rate} : 0; }
int32_t GetStreamSourceChannels(uint32_t source) {
  return source != 0u ? int32_t{uint16_t{SourceAt(source).channels}} : 0;
}
int32_t GetStreamSourceVolumeOffset(uint32_t source) {
  return source != 0u ? int32_t{SourceAt(source).volume_offset} : 0;
}
int32_t GetStreamSourcePanOffset(uint32_t source) {
  return source != 0u ? int32_t{SourceAt(source).pan_offset} : kNoPan;
}
int32_t GetStreamSourcePosition(uint32_t source) { return source != 0u ? int32_t{SourceAt(source).position} : 0; }
int32_t GetStreamSourceDataStart(uint32_t source) {
  return source != 0u ? int32_t{SourceAt(source).data_start} : 0;
}
int32_t GetStreamSourceDataEnd(uint32_t source) { return source != 0u ? int32_t{SourceAt(source).data_end} : 0; }
int32_t GetStreamSourceBits(uint32_t source) {
  // A restart clears channels, so the answer is 0 until a header is accepted.
  if (source == 0u || SourceAt(source).channels == 0u) return 0;
  return static_cast<int32_t>(SourceAt(source).adpcm == 1u ? kBitsAdpcm : kBitsPcm);
}

HalfResult FillStreamHalf(uint32_t source, bool repeat) {
  StreamSource& s = SourceAt(source);
  if (s.decode_state == kSourceFailed) return HalfResult::kFailed;
  if (s.decode_state == kSourceIdle) return HalfResult::kWaiting;
  BufferTarget* target = DataTarget(s);
  if (target == nullptr) return Fail(s, kTextStreamNoDataObject);
  if (s.decode_state == kSourceHeaderPending) {
    if (const HalfResult header = CheckHeader(s, *target); header == HalfResult::kFailed) return header;
    if (s.decode_state != kSourceDecoding) return HalfResult::kWaiting;
  }
  // After the end, further calls answer kReady without writing; once the last half is taken,
  // TakeStreamHalf returns 0 bytes.
  if (s.decode_state == kSourceEnded) return HalfResult::kReady;
  return DecodeIntoHalf(s, *target, repeat);
}

// The xor switches between halves 0 and 1. The byte count is read before it is cleared, and can be
// below 8,192 for a stream's last half.
uint32_t TakeStreamHalf(uint32_t source) {
  StreamSource& s = SourceAt(source);
  const uint32_t bytes = s.half_fill;
  s.half = s.half ^ 1u;
  s.half_fill = 0;
  s.halves_filled = s.halves_filled + 1;
  return bytes;
}

bool StreamSourceEnded(uint32_t source) { return SourceAt(source).decode_state == kSourceEnded; }

}  // namespace korvend::streamplayer
