/*
 * Reports how far a player has played and keeps the loop position when repeating is switched off.
 * The status picks where a position comes from: the voice while sound is running, the source once
 * playback has ended, and 0 otherwise. The public entries take the library lock, and
 * QueryPlayerPositionCore checks its arguments before GetPlayerPlaybackPosition writes through the
 * two guest addresses.
 */
#include "streamplayer/player_positions.h"

#include "generated/default/guest_class.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/reading_records.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_playback.h"

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kSlotReadPosition = 9;
constexpr int32_t kSector = static_cast<int32_t>(kSectorBytes);

be_i32& WordAt(uint32_t address) { return *GuestRecord<be_i32>(address); }

// The start, in bytes of the file, of the loop pass that plays at `position`
// over the source's data range rounded out to whole sectors; 0 for a range
// of no whole sector.
int32_t LoopPosition(uint32_t source, int32_t position) {
  const int32_t first = (GetStreamSourceDataStart(source) + (kSector - 1)) / kSector;
  const int32_t last = (GetStreamSourceDataEnd(source) + (kSector - 1)) / kSector;
  const int32_t start = first * kSector;
  const int32_t length = last * kSector - start;
  if (length <= 0) return 0;
  // Whole passes are counted by integer division. In sectors, a range from 2 to 6 with position 11
  // gives 2 + 4 * (9 / 4) = 10, the start of the third pass.
  return start + length * ((position - start) / length);
}

}  // namespace

void QueryPlayerPosition(uint32_t handle, uint32_t position_out, uint32_t rate_out) {
  LibraryLock lock;
  QueryPlayerPositionCore(handle, position_out, rate_out);
}

// Positions come from the voice and the source; nothing sets the clock-based
// correction, so it is not built.
void QueryPlayerPositionCore(uint32_t handle, uint32_t position_out, uint32_t rate_out) {
  // A rejected query leaves both outputs unwritten.
  if (handle == 0u || position_out == 0u || rate_out == 0u) {
    SetStreamErrorText(kTextQueryNull.address());
    return;
  }
  GetPlayerPlaybackPosition(handle, position_out, rate_out);
}

int32_t GetPlayerPlaybackPosition(uint32_t handle, uint32_t position_out, uint32_t rate_out) {
  const PlayerRecord& player = PlayerAt(handle);
  be_i32& position = WordAt(position_out);
  be_i32& rate = WordAt(rate_out);
  switch (player.status) {
    case kPlayerPlaying:
    case kPlayerFinishing:
      GetStreamVoicePosition(player.voice, position_out, rate_out);
      break;
    case kPlayerEnded: {
      rate = GetStreamSourceRate(player.source);
      const int32_t bits = GetStreamSourceBits(player.source);
      // Scales the position to 16-bit units: 8-bit data doubles it and 4-bit data multiplies it by
      // 4. A bit depth of 0 would divide by zero, so it yields 0.
      position = bits != 0 ? GetStreamSourcePosition(player.source) * (16 / bits) : 0;
      break;
    }
    default:
      position = 0;
      rate = 1;
      break;
  }
  // Added for every status, so an idle player reports its offset with rate 1.
  position = int32_t{position} + int32_t{player.position_offset};
  return position;
}

void SetPlayerRepeat(uint32_t handle, uint32_t flag) {
  LibraryLock lock;
  if (handle == 0u) {
    SetStreamErrorText(kTextRepeatNull.address());
    return;
  }
  PlayerRecord& player = PlayerAt(handle);
  int32_t read_position = 0;
  if (player.data != 0u) read_position = CallVirtual<int32_t>(uint32_t{player.data}, kSlotReadPosition, 1u);
  // Only a change from 1 to 0 records a loop position, so the old flag must be read before it is
  // overwritten. Just the low byte of the flag counts: 0x100 switches repeating off.
  if (player.source_kind != kSourcePumped && player.repeat == 1u && (flag & 0xFFu) == 0u) {
    const int32_t fill = static_cast<int32_t>(SourceFillOffset(player.source));
    player.loop_position = LoopPosition(player.source, fill + read_position);
  }
  player.repeat = static_cast<uint8_t>(flag);
}

}  // namespace korvend::streamplayer
