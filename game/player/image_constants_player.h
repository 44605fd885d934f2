#pragma once
// Constants of the title image that the player tasks read, named by role.
// The zero and unit constants are the maths helpers' kZero and kOne.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::player {

extern ImageConstant<be_f32> kMinusOne;       // the negative unit
extern ImageConstant<be_f32> kJoinStep;       // added to the join value on every join
extern ImageConstant<be_f32> kFadeInStep;     // per frame while the fade-in flag is set
extern ImageConstant<be_f32> kFadeOutStep;    // per frame while it is clear
extern ImageConstant<be_f32> kAuraSizeScale;  // effect size = radius² x scale + unit ...
extern ImageConstant<be_f32> kAuraSizeLimit;  // ... at most this
extern ImageConstant<be_f32> kEffectCDepth;   // effect C's depth in front of view 8
extern ImageConstant<be_f32> kHeightFadeTop;  // stage 0: no height fade above this height
extern ImageConstant<be_f32> kContactNear;    // a contact normal's x below this is class 5
extern ImageConstant<be_f32> kPlayTimeScale;  // clock units to the save's play-time units
// The hit step's: seconds of recovery per unit of the record's recovery
// scale (also the meter slots' resting fill), the two vibration levels of a
// hit, the seconds between hit sounds (the same value is the bias of an
// actor's contact damage, which it rounds to the nearest point), the
// seconds between overlay effects, and the share of the meter's maximum
// per point of an actor's strength.
extern ImageConstant<be_f32> kDefaultLevel;
extern ImageConstant<be_f32> kPadLevelA;
extern ImageConstant<be_f32> kPadLevelB;
extern ImageConstant<be_f32> kHitSoundInterval;
extern ImageConstant<be_f32> kOverlayInterval;
extern ImageConstant<be_f32> kContactDamageScale;

// The parameter blocks of effects A and C.
extern ImageConstant<std::array<be_f32, 6>> kEffectParamsA;
extern ImageConstant<std::array<be_f32, 6>> kEffectParamsC;

}  // namespace korvend::player
