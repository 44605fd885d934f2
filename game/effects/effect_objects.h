#pragma once
// Placed effect objects (layout 7): creating one from a descriptor (its
// definition's object init claims an instance record and emits), applying a
// descriptor to an existing object, and the instance-record setters. Every
// call is also kept in the creators' call log (see effect_calls.h).

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::effects {

// Six words built on the caller's stack; every pointer may be 0 (not set).
struct EffectTransformSource {
  be_u32 position;  // Vec3 (or Vec4) address
  be_u32 second;    // Vec3 address
  be_u32 factor;    // f32 address
  be_u32 matrix;    // Matrix44 address
  be_u32 pair;      // address of two floats
  be_u32 word;      // copied into the object
};
KORVEND_RECORD_SIZE(EffectTransformSource, 24);
KORVEND_FIELD_AT(EffectTransformSource, matrix, 12);
KORVEND_FIELD_AT(EffectTransformSource, word, 20);

// The four value addresses a handled object's link motion copies from (each
// 0 = not given).
struct ObjectLinkBlock {
  be_u32 position;  // Vec3
  be_u32 second;    // Vec3
  be_u32 scale;     // Vec3 or f32
  be_u32 factor;    // f32
};
KORVEND_RECORD_SIZE(ObjectLinkBlock, 16);
KORVEND_FIELD_AT(ObjectLinkBlock, scale, 8);
KORVEND_FIELD_AT(ObjectLinkBlock, factor, 12);

inline constexpr uint32_t kEffectIdLimit = 90;
inline constexpr uint32_t kPlacedEffectLayout = 7;

// A layout-7 object with the id, the kind and the source's placement over
// the defaults, its handlers installed after the definition's object init;
// 0 for an effect id of 90 or more, a kind outside -1..11, a null source, a
// paused game, no pool object, or an init that rejects it (the object is
// then left dead for the next purge).
uint32_t CreateEffectObject(uint32_t effect_id, int32_t kind, uint32_t source);
// As CreateEffectObject with the first of `count` sources; each further one
// is applied and the definition's object init run again.
uint32_t CreateEffectObjectMulti(uint32_t effect_id, int32_t kind, uint32_t sources, int32_t count);
// 1 when applied (the record's matrix and factor follow the object's, and
// the definition's transform routine runs); 0 for a null object or while the
// game is paused.
int32_t ApplyObjectTransform(uint32_t object, uint32_t source);
// Every one of `count` sources applied in order; 1 when all were.
int32_t ApplyObjectTransformRepeated(uint32_t object, uint32_t sources, int32_t count);
// The record's factor; nothing for a null object or one without a record.
void SetInstanceFactor(uint32_t object, float f);
// The record's drift velocity from three floats: 1 stored, 0 for a null
// object or one without a record.
uint32_t SetInstancePosition(uint32_t object, uint32_t velocity);

}  // namespace korvend::effects
