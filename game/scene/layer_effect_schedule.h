#pragma once
// The scene layer's frame routines that keep effect objects in the layer
// buffer: the effect that follows the default view, and the timed schedule
// of eight effect objects, each alive from its exact start frame to its stop
// frame.

#include "game/scene/layer_stage_routines.h"

namespace korvend::scene {

inline constexpr uint32_t kViewFollowEffectKind = 0x021E0000;
inline constexpr uint32_t kViewFollowEffectWord = 8;
inline constexpr uint32_t kScheduleCreateWord = 32;

void UpdateViewFollowEffect(LayerWorkPtr work);
void ExitViewFollowEffect(LayerWorkPtr work);
// Needs a buffer of one word per schedule record; without one only game
// point A is set.
void UpdateTimedEffectSchedule(LayerWorkPtr work);

}  // namespace korvend::scene
