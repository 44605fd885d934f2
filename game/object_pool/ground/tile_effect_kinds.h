#pragma once
// The tile effect kinds that make one effect object each and keep it on its
// tile: an emitter set (effect 61, run 30 steps ahead), a quiet emitter set
// (effect 60, created only), a raised emitter (effect 59, run 600 steps
// ahead), a tile follower (effect 62, only on layers whose tiles are drawn),
// a proximity effect (a handled model effect that also tells the layer how
// near the player came) and an offset state effect (a handled model effect
// of the record's id). Updates pass the flags 8, or 0 on the time units each
// family names. The handlers follow the tile effect lists' contract.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::object_pool {

struct EmitterPoint {
  be_f32 position[3];
  be_f32 direction[3];
  be_f32 anchor[3];  // the first point's places the whole effect
};
KORVEND_RECORD_SIZE(EmitterPoint, 36);

// The offset state effect's record: the handled effect's id and the offset
// of its place in the tile's frame.
struct OffsetStateRecord {
  be_i32 effectId;
  be_f32 offset[3];
};
KORVEND_RECORD_SIZE(OffsetStateRecord, 16);

inline constexpr uint32_t kEmitterSetEffect = 61;
inline constexpr uint32_t kQuietEmitterSetEffect = 60;
inline constexpr uint32_t kRaisedEmitterEffect = 59;
inline constexpr uint32_t kTileFollowEffect = 62;
inline constexpr uint32_t kProximityEffectModel = 0x2180000;
// The emitter sets' source block grows 24 bytes a point; more points than
// this ask for a size the allocator cannot give.
inline constexpr uint32_t kMaxEmitterPoints = 178956970;

// How high the raised emitter's source sits above its point.
extern ImageConstant<be_f32> kRaisedEmitterHeight;

uint32_t CreateEmitterSetEffect(uint32_t count, uint32_t points, uint32_t matrix, uint32_t kind_data, uint32_t layer,
                                float value);
void UpdateEmitterSetEffect(uint32_t object, uint32_t count, uint32_t points, uint32_t matrix, uint32_t kind_data,
                            uint32_t layer, float value, float time);
uint32_t CreateQuietEmitterSetEffect(uint32_t count, uint32_t points, uint32_t matrix, uint32_t kind_data,
                                     uint32_t layer, float value);
uint32_t CreateRaisedEmitterEffect(uint32_t unused, uint32_t point, uint32_t matrix, uint32_t kind_data,
                                   uint32_t layer, float value);
void UpdateRaisedEmitterEffect(uint32_t object, uint32_t unused, uint32_t point, uint32_t matrix, uint32_t kind_data,
                               uint32_t layer, float value, float time);
uint32_t CreateTileFollowEffect(uint32_t unused_a, uint32_t unused_b, uint32_t matrix, uint32_t kind_data,
                                uint32_t layer, float value);
void UpdateTileFollowEffect(uint32_t object, uint32_t unused_a, uint32_t unused_b, uint32_t matrix, uint32_t kind_data,
                            uint32_t layer, float value, float time);
uint32_t CreateProximityEffect(uint32_t unused, uint32_t offset, uint32_t matrix, uint32_t kind_data, uint32_t layer,
                               float value);
void UpdateProximityEffect(uint32_t object, uint32_t unused, uint32_t offset, uint32_t matrix, uint32_t kind_data,
                           uint32_t layer, float value, float time);
uint32_t CreateOffsetStateEffect(uint32_t unused, uint32_t record, uint32_t matrix, uint32_t kind_data,
                                 uint32_t layer, float value);
void UpdateOffsetStateEffect(uint32_t object, uint32_t unused, uint32_t record, uint32_t matrix, uint32_t kind_data,
                             uint32_t layer, float value, float time);

}  // namespace korvend::object_pool
