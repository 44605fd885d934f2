/*
 * Reads score block fields straight from the record that the player argument selects, keeping no
 * state of its own.
 */
#include "game/play/player_score_block.h"

#include "game/player/player_records.h"

#include <cstring>

namespace korvend::play {
namespace {

const player::PlayerScoreBlock& BlockOf(int32_t player) { return player::SelectPlayerRecord(player)->score_block; }

}  // namespace

int32_t GetPlayerBlockFlag(int32_t player) { return BlockOf(player).flag; }

int32_t GetPlayerBlockValue(int32_t player) { return BlockOf(player).value; }

// Integer division drops the last digit: 1239 / 10 is 123, times 10 is 1230.
int32_t GetPlayerBlockTens(int32_t player) { return int32_t{BlockOf(player).total_score} / 10 * 10; }

int32_t GetPlayerBlockWordC(int32_t player) { return BlockOf(player).word_c; }

uint32_t CopyPlayerBlockBytes(int32_t player, GuestPtr<uint8_t> buffer) {
  if (!buffer) return 0;
  const player::PlayerScoreBlock& block = BlockOf(player);
  // The whole array is copied whatever byte_count holds, so the buffer needs room for all 8 bytes.
  std::memcpy(buffer.get(), block.bytes, sizeof(block.bytes));
  return block.byte_count;
}

}  // namespace korvend::play
