#pragma once
// Task 50, the ranking-table display: variants 0 and 1 show the player's
// rank view (one-player or two-player table) when a game ends, variants 2
// and 3 the director's ranking show (variant 3 then runs it again on the
// two-player table). The task reports step 15 and kills itself when its
// countdown runs out.

#include <cstdint>

namespace korvend::figures {

inline constexpr int32_t kVariantCount = 4;

// Variant 0..3; any other value creates nothing. 1 when the task was made.
uint32_t CreateVariantDisplayTask(int32_t variant);
uint32_t CreateVariantDisplayTaskCore(int32_t variant);
// Kills task 50 when it lives; 1 when it did.
uint32_t KillVariantDisplayTask();
// 1 while task 50 lives.
uint32_t IsVariantDisplayTaskAlive();

void InitVariantDisplayTask(uint32_t work);
void UpdateVariantDisplayTask(uint32_t work);
void ExitVariantDisplayTask(uint32_t work);
void DrawVariantDisplayTask(uint32_t work);

}  // namespace korvend::figures
