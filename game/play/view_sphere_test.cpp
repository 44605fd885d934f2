/*
 * Ignores the centre and radius and returns one shared word unchanged, so a set value lasts until
 * it is replaced.
 */
#include "game/play/view_sphere_test.h"

namespace korvend::play {
namespace {

uint32_t gSphereInViewAnswer = 1;

}  // namespace

uint32_t IsSphereInViewScaled(GuestPtr<const be_f32> /*centre*/, float /*radius*/) { return gSphereInViewAnswer; }

void SetSphereInViewAnswer(uint32_t answer) { gSphereInViewAnswer = answer; }

}  // namespace korvend::play
