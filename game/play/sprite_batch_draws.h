#pragma once
// Issuing the draws of one queued sprite batch command. Neighbouring
// commands with the same material would share one state set-up; without a
// live batch record there is nothing to draw, and the batch task that owns
// it does not exist yet, so every call returns without drawing. The calls
// are kept so the sprite drawing can be checked.

#include <array>
#include <cstdint>

namespace korvend::play {

// command, previous and next: addresses of seven-word batch descriptors,
// previous and next 0 unless those list neighbours are batch commands too.
void IssueSpriteBatchDraws(uint32_t command, uint32_t previous, uint32_t next);

struct SpriteBatchDrawCall {
  uint32_t command = 0;
  uint32_t previous = 0;
  uint32_t next = 0;
  bool operator==(const SpriteBatchDrawCall&) const = default;
};
inline constexpr uint32_t kKeptSpriteBatchDrawCalls = 16;
struct SpriteBatchDrawCalls {
  uint32_t count = 0;
  std::array<SpriteBatchDrawCall, kKeptSpriteBatchDrawCalls> first{};  // the first 16 since the clear
};
const SpriteBatchDrawCalls& GetSpriteBatchDrawCalls();
void ClearSpriteBatchDrawCalls();

}  // namespace korvend::play
