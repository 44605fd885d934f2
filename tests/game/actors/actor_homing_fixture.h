#pragma once
// Homing actors over the pool fixture: an identity view of scale 1, the
// current player record, and a node of a kind without handlers in world
// space at the origin, travelling toward -z at speed 2 one time unit a pass.

#include "game/actors/image_constants_actor_homing.h"
#include "game/player/player_records.h"
#include "tests/game/actors/actor_pool_fixture.h"
#include "tests/support/hand_made_view.h"

#include <cstring>

namespace korvend::actors::test {

inline constexpr std::array<float, 16> kIdentityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class HomingFixture : public ActorPoolFixture {
 protected:
  static constexpr int32_t kKind = 9;
  static constexpr int32_t kOwner = 42;

  void SetUp() override {
    ActorPoolFixture::SetUp();
    views::ViewRecord& view = korvend::test::MakeCurrentView(0);
    view.proj_scale = 1.0f;
    view.centre_pixels[0] = 0.0f;  // screen positions centred on the view axis
    view.centre_pixels[1] = 0.0f;
    SetView(kIdentityMatrix, kIdentityMatrix);
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    flow::gGameState->stage_number = 0;
  }
  void TearDown() override {
    ClearView();
    ActorPoolFixture::TearDown();
  }
  static player::PlayerRecord& Player() { return *player::PlayerRecordAt(0); }

  // A node of `mask` at the origin heading along -z, angles 0, not new.
  uint32_t Homing(uint32_t mask) {
    RecordingKind(kKind, false, false, false, false);
    const uint32_t node = SpawnKind(kKind, mask);
    EXPECT_NE(node, 0u);
    ActorNode& n = NodeAt(node);
    n.node_flags = n.node_flags & ~kActorNew;
    n.attach_mode = 0;
    SetVec(n.position, 0, 0, 0);
    SetVec(n.world_position, 0, 0, 0);
    SetVec(n.direction, 0, 0, -1);
    SetVec(n.angles, 0, 0, 0);
    n.travel_sign = -1.0f;
    n.speed = 2.0f;
    n.max_speed = 2.0f;
    n.acceleration = 0.0f;
    n.time_step = 1.0f;
    n.age = 0.0f;
    n.spawn.owner_id = -1;
    n.spawn.aim_weight = 1.0f;
    n.lateral_scale = 1.0f;
    return node;
  }
};

}  // namespace korvend::actors::test
