#pragma once
// The handled model effects: a model of the registry placed by a matrix
// (layout 21) or at a position (layout 22), with an alpha, an animation
// speed and option bits (model_effect_records.h) that start, pause, fade
// with the game clock, end it with its animation, or place it by a stage
// reference point.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::effects {

// The sprite parameter that the creators without one give the model.
inline constexpr uint32_t kDefaultHandledSpriteParam = 16;

// Turn a new object into a handled one: 1, or 0 with the object unchanged
// when the model cannot be made. A null matrix gives the identity, a null
// position the origin, a null options address no options.
uint32_t InstallEffectHandlerA(uint32_t object, uint32_t model_id, GuestPtr<be_f32> matrix, uint32_t options,
                               uint32_t sprite_param);
uint32_t InstallEffectHandlerB(uint32_t object, uint32_t model_id, GuestPtr<be_f32> position, uint32_t options,
                               uint32_t sprite_param);
void UpdateModelEffectObjectA(uint32_t object);
void UpdateModelEffectObjectB(uint32_t object);

// The creators: the new object, or 0 without a manager, with a full pool or
// when the model cannot be made (the object is then given up).
uint32_t CreateHandledEffectObject(uint32_t model_id, uint32_t matrix, uint32_t options);
uint32_t CreateHandledEffectObjectB(uint32_t model_id, GuestPtr<be_f32> matrix, uint32_t options,
                                    int32_t sprite_param);
uint32_t CreateHandledEffectObjectC(uint32_t model_id, uint32_t position, uint32_t options);
// As CreateHandledEffectObjectB, then `point_group` into the made object.
uint32_t CreateHandledEffectObjectAtPoint(uint32_t model_id, GuestPtr<be_f32> matrix, uint32_t options,
                                          int32_t point_group, int32_t sprite_param);

}  // namespace korvend::effects
