#pragma once
// The actor tables and constants of the title image, named by role. The
// level table lies directly before the kind table (one image record, so the
// two stay adjacent); the handler words are the guest addresses of the
// kinds' routines, written when the image loads.

#include "game/actors/actor_records.h"
#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_scene_draw.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::actors {

inline ImageConstant<be_f32>& ClearFloat = math::kZero;
inline ImageConstant<be_f32>& UnitFloat = math::kOne;
inline ImageConstant<be_f32>& FlipFloat = scene::kMirrorFactor;

struct ActorLevelAndKindTables {
  std::array<ActorLevelEntry, kActorLevelCount> levels;
  std::array<ActorKindEntry, kActorKindCount> kinds;
};
KORVEND_RECORD_SIZE(ActorLevelAndKindTables, 5 * 12 + 15 * 56);
KORVEND_FIELD_AT(ActorLevelAndKindTables, kinds, 60);

class ActorLevelAndKindTablesImage final : public GuestGlobal<ActorLevelAndKindTables> {
 public:
  ActorLevelAndKindTablesImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern ActorLevelAndKindTablesImage ActorLevelAndKindTable;

ActorLevelEntry& ActorLevelTableEntry(int32_t index);
ActorKindEntry& ActorKindTableEntry(int32_t index);
uint32_t ActorKindEntryAddress(int32_t index);

// Rows of 15 variant records, one per kind.
inline constexpr int32_t kActorVariantRows = 4;
using ActorVariantRows = std::array<std::array<ActorVariantRecord, kActorKindCount>, kActorVariantRows>;
extern ImageConstant<ActorVariantRows> ActorVariantTable;
uint32_t ActorVariantAddress(int32_t row, int32_t kind);

// The lower bound of a lifetime or a spread that counts.
extern ImageConstant<be_f32> ActorThresholdFloat;
extern ImageConstant<be_f32> ActorTimeScaleAInit;
extern ImageConstant<be_f32> ActorTimeScaleBInit;
// The range factor of kinds 0 and 1 under option byte 5 = 1.
extern ImageConstant<be_f32> ActorOptionRangeFactor;
// View depths of the detail levels.
extern ImageConstant<be_f32> ActorNearDepth;
extern ImageConstant<be_f32> ActorFarDepth;

}  // namespace korvend::actors
