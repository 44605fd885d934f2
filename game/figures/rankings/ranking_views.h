#pragma once
// The two kinds of the ranking display: the player's rank view and the
// scripted ranking show that scrolls the table, fades it and reveals the
// first three places.

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kRankViewFrames = 300;
inline constexpr int32_t kRankingShowFrames = 2800;
inline constexpr int32_t kRankingShowLastPhase = 14;

// The display's object k (0..3).
uint32_t DisplayObjectHandle(uint32_t work, int32_t k);

// 300 frames around the player's place, its row marked.
void SetUpPlayerRankView(uint32_t work);
// 2,800 frames from the table's last five rows.
void SetUpRankingShow(uint32_t work);
// One frame of the show's script, then the rows' update.
void RunRankingShowScript(uint32_t work);

}  // namespace korvend::figures
