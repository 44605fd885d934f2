/*
 * Builds the tables that define the actor kinds and gives access to them in guest memory. Plain
 * host-order rows are written first; WriteInitialValue turns the kind rows and their handlers into
 * guest entries, and MakeVariantRows expands one authored variant per kind into all the variant
 * rows. The kind number is the shared index of the value, handler and variant arrays, so their
 * rows must stay in the same order. The accessors compute references or guest addresses from an
 * index and do not check it. The scalar constants that follow are tuning values for the spawn,
 * aim, draw and update code.
 */
#include "game/actors/image_constants_actor_kinds.h"

#include "game/actors/actor_aim.h"
#include "game/actors/actor_effects.h"
#include "game/actors/actor_homing.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_sprite_draws.h"
#include "game/actors/actor_streaks.h"
#include "game/actors/actor_update_handlers.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::actors {
namespace {

// Harder levels speed the actors that chase the player, widen their sway
// and raise their values.
constexpr std::array<ActorLevelEntry, kActorLevelCount> kLevels = {{
    {be_f32{0.8f}, be_f32{0.8f}, be_f32{0.5f}},
    {be_f32{0.9f}, be_f32{0.9f}, be_f32{0.75f}},
    {be_f32{1.0f}, be_f32{1.0f}, be_f32{1.0f}},
    {be_f32{1.1f}, be_f32{1.1f}, be_f32{1.5f}},
    {be_f32{1.25f}, be_f32{1.2f}, be_f32{2.0f}},
}};

// The rows are filled by position, so a field added or moved here shifts the meaning of every
// number in kKinds. Kind 0, for example, reads as value 10, life 1, radius 1.5, range 900, speed
// 24, acceleration 1 and maximum speed 40.
struct KindValues {
  int32_t base_value;
  int32_t life;
  float radius;
  float range;
  float speed;
  float acceleration;
  float max_speed;
};

// 0-2: the player's launcher shots; 3-12: the node manager's launches;
// 13-14: the scene layer's timed records.
constexpr std::array<KindValues, kActorKindCount> kKinds = {{
    {10, 1, 1.5f, 900.0f, 24.0f, 1.0f, 40.0f},
    {25, 1, 2.0f, 800.0f, 16.0f, 2.0f, 36.0f},
    {40, 1, 3.0f, 700.0f, 10.0f, 3.0f, 30.0f},
    {100, 1, 1.0f, 600.0f, 6.0f, 0.0f, 6.0f},
    {100, 1, 1.0f, 600.0f, 8.0f, 0.0f, 8.0f},
    {150, 1, 1.5f, 600.0f, 4.0f, 0.5f, 10.0f},
    {150, 1, 1.5f, 500.0f, 5.0f, 0.5f, 12.0f},
    {200, 2, 2.0f, 500.0f, 3.0f, 0.25f, 8.0f},
    {200, 2, 2.0f, 400.0f, 7.0f, 0.0f, 7.0f},
    {250, 3, 2.5f, 400.0f, 2.0f, 1.0f, 14.0f},
    {300, 3, 3.0f, 400.0f, 9.0f, 0.0f, 9.0f},
    {300, 4, 3.0f, 300.0f, 1.0f, 2.0f, 16.0f},
    {500, 5, 4.0f, 300.0f, 5.0f, 0.0f, 5.0f},
    {0, 1, 1.0f, 1000.0f, 2.0f, 0.0f, 2.0f},
    {0, 1, 1.0f, 1000.0f, 4.0f, 0.0f, 4.0f},
}};

// Each kind's four handlers, by their routines.
using Handler = void (*)(uint32_t);
// Holds functions that return an address, not the addresses themselves, so the lookup waits until
// WriteInitialValue calls them and does not happen while this file's constants are set up.
struct KindHandlers {
  uint32_t (*spawn)();
  uint32_t (*update)();
  uint32_t (*draw)();
  uint32_t (*release)();
};
// One instance per handler gives each routine its own plain function pointer, which can be stored
// in the constant table.
template <Handler F>
uint32_t At() {
  return GuestAddressOf<F>();
}

// 0-1 streak shots to the aim point; 2 the targeted missile, homing on its
// target node (its launcher gives it the owner class and no end radius, so it
// lingers with its sound while it flies); 3-12 the launches: sprites,
// tumbling sprites and streaks on range, ballistic and lingering flights, 9
// homing on the player and 11 homing on the player until it catches it (its
// launcher gives the end radius); 13-14 streaks of the scene's timed records.
const std::array<KindHandlers, kActorKindCount> kHandlers = {{
    {At<InitActorStreakLength>, At<UpdateHandlerExpireByRange>, At<DrawActorStreak>, At<EmptyActorHandler>},
    {At<InitActorStreakLength>, At<UpdateHandlerExpireByRange>, At<DrawActorStreak>, At<EmptyActorHandler>},
    {At<SpawnHandlerAimEffect>, At<UpdateHandlerHomingProximitySound>, At<DrawActorStreak>,
     At<ReleaseHandlerEffectsAndSound>},
    {At<SpawnHandlerEffect>, At<UpdateHandlerExpireByRange>, At<DrawHandlerSprite>, At<ReleaseHandlerEffects>},
    {At<InitActorStreakLength>, At<UpdateHandlerExpireByRange>, At<DrawActorStreak>, At<EmptyActorHandler>},
    {At<SpawnHandlerAimEffectsInstance>, At<UpdateHandlerBallistic>, At<DrawActorTumblingSprite>,
     At<ReleaseHandlerEffects>},
    {At<SpawnHandlerEffect>, At<UpdateHandlerBallistic>, At<DrawHandlerSprite>, At<ReleaseHandlerEffects>},
    {At<SpawnHandlerAimEffect>, At<UpdateHandlerProximitySound>, At<DrawHandlerSpriteUnlessFinished>,
     At<ReleaseHandlerEffectsAndSound>},
    {At<SpawnHandlerEffect>, At<UpdateHandlerProximitySound>, At<DrawActorTumblingSprite>,
     At<ReleaseHandlerEffectsAndSound>},
    {At<SpawnHandlerAimEffectsInstance>, At<UpdateHandlerHoming>, At<DrawHandlerSpriteUnlessFinished>,
     At<ReleaseHandlerEffects>},
    {At<InitActorStreakLength>, At<UpdateHandlerBallistic>, At<DrawActorStreak>, At<EmptyActorHandler>},
    {At<SpawnHandlerAimEffect>, At<UpdateHandlerHomingProximitySound>, At<DrawHandlerSpriteUnlessFinished>,
     At<ReleaseHandlerEffectsAndSound>},
    {At<SpawnHandlerEffect>, At<UpdateHandlerProximitySound>, At<DrawHandlerSpriteUnlessFinished>,
     At<ReleaseHandlerEffectsAndSound>},
    {At<InitActorStreakLength>, At<UpdateHandlerExpireByRange>, At<DrawActorStreakSprite0>,
     At<ReleaseHandlerEffectsAndSound>},
    {At<InitActorStreakLength>, At<UpdateHandlerExpireByRange>, At<DrawActorStreakSprite0>,
     At<ReleaseHandlerEffectsAndSound>},
}};

// The reference points into the live table, so a write through it changes what later readers of
// the entry see.
ActorLevelAndKindTables& Tables() { return *ActorLevelAndKindTable; }

// The main gun's shots (kind 0): their firing fires the craft's gun emit
// point as an effect group (a wave list at the muzzle). The same bit lets
// the shots pass through what they hit.
constexpr int32_t kMainGunKind = 0;
// Assigned whole to kind 0 when the table is written; the other kinds get 0.
constexpr uint32_t kMainGunKindFlags = 0x20u;

// Sprite ids name elements of the demo stage's packages (the package slot in
// the high half, the element in the low half).
constexpr uint32_t SpriteId(uint32_t package, uint32_t element) { return package << 16 | element; }
// All bits set, which would read as element 0xFFFF of package 0xFFFF, so code that takes an id
// apart must test for it first.
constexpr uint32_t kNoSprite = 0xFFFFFFFFu;

// Sprites are indexed by detail level, so the order near, middle, far has to hold. The single
// scale is copied to all three axes when the records are made.
struct VariantValues {
  std::array<uint32_t, 3> sprites;  // near, middle, far
  float scale;
  float offset_factor_z;
  uint32_t effect_id_a;
  uint32_t effect_id_b;
};

// Row 0 per kind; the other rows take the other package's sprites at half
// size and larger for the later rows.
constexpr std::array<VariantValues, kActorKindCount> kVariants = {{
    {{SpriteId(20, 0), SpriteId(20, 1), kNoSprite}, 1.0f, 0.0f, 0u, 0u},
    {{SpriteId(20, 1), SpriteId(20, 2), kNoSprite}, 1.25f, 0.0f, 0u, 0u},
    {{SpriteId(22, 0), SpriteId(22, 1), SpriteId(22, 2)}, 1.5f, 1.0f, 0x02200000u, 0x02200001u},
    {{SpriteId(20, 2), SpriteId(20, 2), SpriteId(20, 2)}, 2.0f, 0.5f, 0x02200002u, 0x02200003u},
    {{SpriteId(22, 1), SpriteId(22, 2), kNoSprite}, 1.0f, 0.0f, 0u, 0u},
    {{SpriteId(20, 0), SpriteId(20, 1), SpriteId(20, 2)}, 2.5f, 0.5f, 0x02210000u, 0x02210001u},
    {{SpriteId(22, 2), SpriteId(22, 0), kNoSprite}, 2.0f, 0.5f, 0x02210002u, 0x02210003u},
    {{SpriteId(22, 0), SpriteId(22, 1), SpriteId(22, 2)}, 3.0f, 1.0f, 0x02230000u, 0x02230001u},
    {{SpriteId(20, 1), SpriteId(20, 2), SpriteId(20, 0)}, 3.0f, 1.0f, 0x02230002u, 0x02230003u},
    {{SpriteId(22, 1), SpriteId(22, 2), kNoSprite}, 2.0f, 0.5f, 0x02240000u, 0x02240001u},
    {{SpriteId(20, 2), SpriteId(20, 0), kNoSprite}, 1.5f, 0.0f, 0u, 0u},
    {{SpriteId(22, 2), SpriteId(22, 1), SpriteId(22, 0)}, 2.5f, 0.5f, 0x02240002u, 0x02240003u},
    {{SpriteId(20, 0), SpriteId(22, 0), SpriteId(22, 1)}, 4.0f, 1.0f, 0x02270000u, 0x02270001u},
    {{SpriteId(22, 0), kNoSprite, kNoSprite}, 1.0f, 0.0f, 0u, 0u},
    {{SpriteId(20, 0), kNoSprite, kNoSprite}, 1.0f, 0.0f, 0u, 0u},
}};

// Swaps the package and keeps the element: SpriteId(20, 2) is 0x00140002 and becomes 0x00160002. A
// package other than 20 maps to 20. The early return matters, because the empty id would otherwise
// turn into 0x0014FFFF and look like a real sprite.
uint32_t OtherPackage(uint32_t id) {
  if (id == kNoSprite) return id;
  return ((id >> 16) == 20u ? SpriteId(22, 0) : SpriteId(20, 0)) | (id & 0xFFFFu);
}

// Expands each kind's authored values into one record per row. Only the sprites and the scale vary
// by row; the offset factor and the effect ids are the same in every row of a kind.
ActorVariantRows MakeVariantRows() {
  ActorVariantRows rows{};
  for (int32_t r = 0; r < kActorVariantRows; ++r) {
    // Rows 0 and 1 both come out at size 1.0, row 2 at 1.5 and row 3 at 2.0, so kind 2 with its
    // scale of 1.5 has 2.25 in row 2.
    const float size = r == 0 ? 1.0f : 0.5f * static_cast<float>(r + 1);
    for (int32_t k = 0; k < kActorKindCount; ++k) {
      const VariantValues& v = kVariants[static_cast<size_t>(k)];
      ActorVariantRecord& record = rows[static_cast<size_t>(r)][static_cast<size_t>(k)];
      for (size_t level = 0; level < 3; ++level) {
        // Even rows keep the authored sprites and odd rows take the same elements from the other
        // package.
        record.sprite_id[level] = r % 2 == 0 ? v.sprites[level] : OtherPackage(v.sprites[level]);
      }
      for (be_f32& s : record.scale) s = v.scale * size;
      record.offset_factor_z = v.offset_factor_z;
      record.effect_id_a = v.effect_id_a;
      record.effect_id_b = v.effect_id_b;
    }
  }
  return rows;
}

}  // namespace

// One guest global covers both tables, which is why a kind entry's address is found as an offset
// from this object.
ActorLevelAndKindTablesImage::ActorLevelAndKindTablesImage() : GuestGlobal<ActorLevelAndKindTables>("ActorLevelTable") {}

// Fills a zeroed local copy and then writes it to the image in one block, so a field that is not
// set below starts as zero. The handler addresses are looked up here, which means GuestAddressOf
// must be able to answer by the time this runs.
void ActorLevelAndKindTablesImage::WriteInitialValue(uint8_t* host) const {
  ActorLevelAndKindTables tables{};
  tables.levels = kLevels;
  for (int32_t k = 0; k < kActorKindCount; ++k) {
    const KindValues& v = kKinds[static_cast<size_t>(k)];
    ActorKindEntry& e = tables.kinds[static_cast<size_t>(k)];
    // The assignments from here on convert host values into the entry's guest fields, so copying a
    // KindValues row in bulk would not do the same.
    e.base_value = v.base_value;
    e.life = v.life;
    e.radius = v.radius;
    e.range = v.range;
    e.speed = v.speed;
    e.acceleration = v.acceleration;
    e.max_speed = v.max_speed;
    const KindHandlers& h = kHandlers[static_cast<size_t>(k)];
    e.on_spawn = h.spawn();
    e.on_update = h.update();
    e.on_draw = h.draw();
    e.on_release = h.release();
    e.kind_flags = k == kMainGunKind ? kMainGunKindFlags : 0u;
  }
  std::memcpy(host, &tables, sizeof(tables));
}

ActorLevelAndKindTablesImage ActorLevelAndKindTable;

// The index is used as it comes, and a negative one turns into a huge size_t, so callers must pass
// 0 to kActorLevelCount - 1.
ActorLevelEntry& ActorLevelTableEntry(int32_t index) { return Tables().levels[static_cast<size_t>(index)]; }

// Valid indices are 0 to 14, the range SpawnActor accepts for a record's kindIndex.
ActorKindEntry& ActorKindTableEntry(int32_t index) { return Tables().kinds[static_cast<size_t>(index)]; }

// Gives the guest address of the entry that ActorKindTableEntry returns as a reference: the
// table's base, plus the offset of the kinds, plus one entry size per index.
uint32_t ActorKindEntryAddress(int32_t index) {
  return ActorLevelAndKindTable.address() + static_cast<uint32_t>(offsetof(ActorLevelAndKindTables, kinds)) +
         static_cast<uint32_t>(index) * static_cast<uint32_t>(sizeof(ActorKindEntry));
}

// The rows are computed while statics are initialised, which works because kVariants is constexpr
// and ready before any such code runs.
ImageConstant<ActorVariantRows> ActorVariantTable{"ActorVariantTable", MakeVariantRows()};

// Rows lie one after another with 15 kinds in each, so row 1 and kind 2 give record 1 x 15 + 2 =
// 17. A kind of 15 or more would land in the next row without any error.
uint32_t ActorVariantAddress(int32_t row, int32_t kind) {
  return ActorVariantTable.address() +
         static_cast<uint32_t>(row * kActorKindCount + kind) * static_cast<uint32_t>(sizeof(ActorVariantRecord));
}

ImageConstant<be_f32> ActorThresholdFloat{"ActorThresholdFloat", be_f32{1.0e-4f}};
// Half speed while the player's status flag slows the stage.
ImageConstant<be_f32> ActorTimeScaleAInit{"ActorTimeScaleAInit", be_f32{0.5f}};
ImageConstant<be_f32> ActorTimeScaleBInit{"ActorTimeScaleBInit", be_f32{0.5f}};
ImageConstant<be_f32> ActorOptionRangeFactor{"ActorOptionRangeFactor", be_f32{1.5f}};
ImageConstant<be_f32> ActorNearDepth{"ActorNearDepth", be_f32{200.0f}};
// Shared with the lingering rule in the update handlers, so a change here also alters that sound
// rule.
ImageConstant<be_f32> ActorFarDepth{"ActorFarDepth", be_f32{600.0f}};

// Ages are multiplied by this, so the tumble reaches its full tilt at age 30.
ImageConstant<be_f32> ActorRate{"ActorRate", be_f32{1.0f / 30.0f}};
// A quarter turn in radians. The tumble uses it as the spin per 30 units of age, and the streak
// draw subtracts it to measure its roll from the screen's vertical.
ImageConstant<be_f32> ActorAngleA{"ActorAngleA", be_f32{1.5707964f}};
ImageConstant<be_f32> ActorAngleB{"ActorAngleB", be_f32{-1.5707964f}};
// Added to the age when an exit is taken, so the blend ends 30 later, before the ramp that
// ActorRampTime sets at 45.
ImageConstant<be_f32> ActorBlendPad{"ActorBlendPad", be_f32{30.0f}};
ImageConstant<be_f32> ActorStreakLength{"ActorStreakLength", be_f32{6.0f}};
ImageConstant<std::array<be_f32, 4>> ActorAttenuationA{
    "ActorAttenuationA", {be_f32{1.0f}, be_f32{2.0f}, be_f32{0.01f}, be_f32{0.0001f}}};
ImageConstant<std::array<be_f32, 4>> ActorAttenuationB{
    "ActorAttenuationB", {be_f32{0.5f}, be_f32{2.0f}, be_f32{0.02f}, be_f32{0.0002f}}};
ImageConstant<be_f32> ActorOwnerOffsetXA{"ActorOwnerOffsetXA", be_f32{-160.0f}};
ImageConstant<be_f32> ActorOwnerOffsetXB{"ActorOwnerOffsetXB", be_f32{160.0f}};
ImageConstant<be_f32> ActorOwnerOffsetYA{"ActorOwnerOffsetYA", be_f32{40.0f}};
ImageConstant<be_f32> ActorOwnerOffsetYB{"ActorOwnerOffsetYB", be_f32{120.0f}};
ImageConstant<be_f32> ActorFallbackOffsetXA{"ActorFallbackOffsetXA", be_f32{-120.0f}};
ImageConstant<be_f32> ActorFallbackOffsetXB{"ActorFallbackOffsetXB", be_f32{120.0f}};
// Both Y bounds are positive, so the sign of the actor's screen y alone decides the side: an actor
// at a negative y gets an exit offset between -80 and -20.
ImageConstant<be_f32> ActorFallbackOffsetYA{"ActorFallbackOffsetYA", be_f32{20.0f}};
ImageConstant<be_f32> ActorFallbackOffsetYB{"ActorFallbackOffsetYB", be_f32{80.0f}};
ImageConstant<be_f32> ActorPlayerOffsetXA{"ActorPlayerOffsetXA", be_f32{80.0f}};
ImageConstant<be_f32> ActorPlayerOffsetXB{"ActorPlayerOffsetXB", be_f32{240.0f}};
ImageConstant<be_f32> ActorPlayerOffsetYB{"ActorPlayerOffsetYB", be_f32{700.0f}};
// Multiplied by the maximum speed, so an exit for a speed of 36 adds 36 x 30 = 1080 to the
// player's z.
ImageConstant<be_f32> ActorAimAhead{"ActorAimAhead", be_f32{30.0f}};
ImageConstant<be_f32> ActorAttachedDepth{"ActorAttachedDepth", be_f32{0.5f}};
// Compared with the estimated time to reach the owner: below 60 the aim's blend is cut short, at
// 60 or more it runs on.
ImageConstant<be_f32> ActorTurn{"ActorTurn", be_f32{60.0f}};
ImageConstant<be_f32> ActorOwnerDepth{"ActorOwnerDepth", be_f32{100.0f}};
ImageConstant<be_f32> ActorLockOnWeight{"ActorLockOnWeight", be_f32{0.5f}};
ImageConstant<be_f32> ActorPlayerDepthLimit{"ActorPlayerDepthLimit", be_f32{1000.0f}};
ImageConstant<be_f32> ActorPlayerAimDepth{"ActorPlayerAimDepth", be_f32{10.0f}};
ImageConstant<be_f32> ActorTurnWeight{"ActorTurnWeight", be_f32{0.05f}};
ImageConstant<be_f32> ActorRampTime{"ActorRampTime", be_f32{45.0f}};
ImageConstant<be_f32> ActorGravity{"ActorGravity", be_f32{0.05f}};
// This distance less ActorFarDepth's 600 is 300, whose inverse is ActorVolumeSlope, so the three
// values belong together when one is tuned.
ImageConstant<be_f32> ActorNearDistance{"ActorNearDistance", be_f32{900.0f}};
ImageConstant<be_f32> ActorVolumeSlope{"ActorVolumeSlope", be_f32{1.0f / 300.0f}};
ImageConstant<be_f32> ActorExpirePhase{"ActorExpirePhase", be_f32{90.0f}};
ImageConstant<be_f32> ActorFinishScale{"ActorFinishScale", be_f32{0.1f}};

}  // namespace korvend::actors
