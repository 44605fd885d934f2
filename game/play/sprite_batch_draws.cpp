/*
 * Logs draw calls, keeping the details of the earliest ones and a total.
 */
#include "game/play/sprite_batch_draws.h"

namespace korvend::play {

namespace {
SpriteBatchDrawCalls gSpriteBatchDrawCalls;
}  // namespace

void IssueSpriteBatchDraws(uint32_t command, uint32_t previous, uint32_t next) {
  SpriteBatchDrawCalls& calls = gSpriteBatchDrawCalls;
  // After 20 calls count is 20 but first holds 16, so readers must cap their index.
  if (calls.count < kKeptSpriteBatchDrawCalls) calls.first[calls.count] = {command, previous, next};
  ++calls.count;
}

const SpriteBatchDrawCalls& GetSpriteBatchDrawCalls() { return gSpriteBatchDrawCalls; }

void ClearSpriteBatchDrawCalls() { gSpriteBatchDrawCalls = {}; }

}  // namespace korvend::play
