#pragma once
// What gameplay asks of task 54: starts by id (directly or one of two,
// three or four at random), cancel, the two display switches and floats,
// and the queries. Each answers 0 (or -1 for the id) without task 54.

#include <cstdint>

namespace korvend::camera {

// 0 while the game-state mask's bit 0 is set, or when the shown effect has
// a higher priority; an equal or higher priority replaces it.
uint32_t StartOverlayEffect(int32_t id);
uint32_t StartOverlayEffectRandomA(int32_t a, int32_t b);
uint32_t StartOverlayEffectRandomB(int32_t a, int32_t b, int32_t c);
uint32_t StartOverlayEffectRandomC(int32_t a, int32_t b, int32_t c, int32_t d);
// Without the mask and priority tests; a duration of 0 or below never ends
// the showing by itself.
uint32_t StartOverlayEffectDirect(int32_t id, int32_t duration);
uint32_t CancelOverlayEffect();
// 1 while an effect is requested or running and `id` is negative or its id.
uint32_t IsOverlayEffectActive(int32_t id);
int32_t GetOverlayEffectId();
uint32_t SetOverlayShowModel(uint32_t on);
uint32_t SetOverlaySound(uint32_t on);
uint32_t SetOverlayEffectFloats(float a, float b);
uint32_t GetOverlayPriority(int32_t id);
uint32_t HasOverlayMusic(int32_t id);

}  // namespace korvend::camera
