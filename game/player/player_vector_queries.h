#pragma once
// Copies of a player record's vectors, matrices and floats for other
// subsystems. Each reads the current record (record 0 while none is current)
// unless a player argument selects one; a null output is skipped and the
// result is returned all the same.

#include "game/math/overlap_tests.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::player {

using FloatOut = GuestPtr<be_f32>;

void PlayerGetPosition(FloatOut out);                     // +108
void PlayerGetPositionOf(int32_t player, FloatOut out);   // +108
void PlayerGetContactCentre(FloatOut out);                // +108
void PlayerGetVectorA(FloatOut out);                      // +92
void PlayerGetVectorB(FloatOut out);                      // +132
void PlayerGetVectorBOf(int32_t player, FloatOut out);    // +132
void PlayerGetVectorC(FloatOut out);                      // +144
float PlayerGetVectorD(FloatOut out);                     // +156, returns +248
float PlayerGetVectorE(FloatOut out);                     // +168, returns +244
float PlayerGetVectorF(FloatOut out);                     // +568, returns its length
void PlayerGetVectorG(FloatOut out);                      // +288
// The body offset in units of the side speed: x / a, y / (a x climb ratio),
// -(z + a) / a, with a the side speed's magnitude.
void PlayerGetScaledBodyOffset(FloatOut out);
void PlayerCopyMatrix(FloatOut out);                      // the 16 floats at +180
void PlayerGetAimPoint(FloatOut out);                     // +856
// Copies the two floats at +848; 1 while the state word is 2.
uint32_t PlayerGetReticlePoint(FloatOut out);
float PlayerGetReticleFade();                             // +952

float PlayerGetScalarA();  // +104
float PlayerGetScalarB();  // +380
float PlayerGetScalarC();  // +6028
float PlayerGetScalarD();  // +356
// +1328 while the status flag is set, else the unit constant.
float PlayerGetSpecialSpeedFactor();

void PlayerGetTripleA(FloatOut a, FloatOut b, FloatOut c);  // +396, +400, +396
// +552, +536, +564; returns the mode word +512.
int32_t PlayerGetTripleB(FloatOut a, FloatOut b, FloatOut c);
void PlayerGetTripleC(FloatOut a, FloatOut b, FloatOut c);  // +1192, +1196, +1200
// Floor +1216, ceiling +1208, margin +1220; returns the record's address.
uint32_t PlayerGetHeightLimits(FloatOut floor, FloatOut ceiling, FloatOut margin);
void PlayerGetPairA(FloatOut a, FloatOut b);  // +1312, +1320
void PlayerGetPairC(FloatOut a, FloatOut b);  // +1192, +1200

void PlayerAddTally(float amount);
// Clamped into [zero, unit].
void PlayerSetFillLevel(float value);
// 1 when the record's sphere (position, body radius) overlaps the segment.
uint32_t PlayerOverlapsSegment(GuestPtr<math::Capsule> segment);

}  // namespace korvend::player
