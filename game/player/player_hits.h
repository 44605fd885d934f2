#pragma once
// The player's per-frame hit step: damage from a collision contact, from a
// hit found through the model instance and from touching an actor, applied
// to the meter, and the feedback of the hit (stagger, indicator, camera
// shake, overlay effects, sounds, pad requests and the destroyed case).

#include "game/player/player_records.h"

#include <cstdint>

namespace korvend::player {

// Hit modes: the kind of the last source that added damage.
inline constexpr int32_t kHitModeNone = 0;
inline constexpr int32_t kHitModeContact = 2;
inline constexpr int32_t kHitModeActor = 3;
inline constexpr int32_t kHitModeModel = 4;

// Flag bits (+80) of the hit step besides the hit-source bits.
inline constexpr uint32_t kPlayerStagger = 0x00000100;
inline constexpr uint32_t kPlayerPadFeedback = 0x00010000;
inline constexpr uint32_t kPlayerHitThisFrame = 0x00020000;

// Runs only in player state 2 and outside the continue countdown; the
// recovery, window and cooldown timers count down in every state.
void UpdatePlayerHits(RecordPtr record);
// The damage of the first actor of the player class whose contact test
// touches the record's sphere (position, contact radius), 0 when none;
// the actor becomes the record's hit actor and its second point the hit
// target.
int32_t FindPlayerContactActor(RecordPtr record);
// 1 when `amount` was taken off the meter (never below 0), 0 for no amount
// or when the damage option cancels it; a window sum reaching the stagger
// threshold starts a recovery and the blinking. Collision contact (mode 2)
// ignores the damage options and never staggers.
int32_t ApplyPlayerDamage(RecordPtr record, int32_t amount, int32_t mode);

}  // namespace korvend::player
