#include "game/actors/image_constants_actor_kinds.h"

#include "game/actors/actor_motion.h"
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

ActorLevelAndKindTables& Tables() { return *ActorLevelAndKindTable; }

ActorVariantRows MakeVariantRows() {
  ActorVariantRows rows{};
  for (auto& row : rows) {
    for (ActorVariantRecord& record : row) {
      for (be_u32& id : record.sprite_id) id = 0xFFFFFFFFu;
      for (be_f32& s : record.scale) s = 1.0f;
      record.offset_factor_z = 0.0f;
      record.effect_id_a = 0u;
      record.effect_id_b = 0u;
    }
  }
  return rows;
}

}  // namespace

ActorLevelAndKindTablesImage::ActorLevelAndKindTablesImage() : GuestGlobal<ActorLevelAndKindTables>("ActorLevelTable") {}

void ActorLevelAndKindTablesImage::WriteInitialValue(uint8_t* host) const {
  ActorLevelAndKindTables tables{};
  tables.levels = kLevels;
  const be_u32 move{GuestAddressOf<&UpdateHandlerMove>()};
  for (int32_t k = 0; k < kActorKindCount; ++k) {
    const KindValues& v = kKinds[static_cast<size_t>(k)];
    ActorKindEntry& e = tables.kinds[static_cast<size_t>(k)];
    e.base_value = v.base_value;
    e.life = v.life;
    e.radius = v.radius;
    e.range = v.range;
    e.speed = v.speed;
    e.acceleration = v.acceleration;
    e.max_speed = v.max_speed;
    e.on_spawn = 0u;
    e.on_update = move;
    e.on_draw = 0u;
    e.on_release = 0u;
    e.kind_flags = 0u;
  }
  std::memcpy(host, &tables, sizeof(tables));
}

ActorLevelAndKindTablesImage ActorLevelAndKindTable;

ActorLevelEntry& ActorLevelTableEntry(int32_t index) { return Tables().levels[static_cast<size_t>(index)]; }

ActorKindEntry& ActorKindTableEntry(int32_t index) { return Tables().kinds[static_cast<size_t>(index)]; }

uint32_t ActorKindEntryAddress(int32_t index) {
  return ActorLevelAndKindTable.address() + static_cast<uint32_t>(offsetof(ActorLevelAndKindTables, kinds)) +
         static_cast<uint32_t>(index) * static_cast<uint32_t>(sizeof(ActorKindEntry));
}

ImageConstant<ActorVariantRows> ActorVariantTable{"ActorVariantTable", MakeVariantRows()};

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
ImageConstant<be_f32> ActorFarDepth{"ActorFarDepth", be_f32{600.0f}};

}  // namespace korvend::actors
