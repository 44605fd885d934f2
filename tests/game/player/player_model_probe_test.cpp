// The collision probe of the hit step: the model's bounding sphere swept
// through the node sweep from the craft's position along its negated
// collision offset, the hit point it keeps, the conversion of the sweep's
// value, and the model hit through the hit step. The model's sphere comes
// from a converted sprite package; the node touched is a live kind-22 node
// whose pair reaches through the craft.

#include "game/nodes/image_constants_node_combat.h"
#include "game/nodes/node_contact_sweep.h"
#include "game/player/image_constants_player_hits.h"
#include "game/player/player_hit_sources.h"
#include "game/player/player_hits.h"
#include "game/player/player_records.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance.h"
#include "game/sprites/sprite_model_access.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/sprites/sprite_slot_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::player {
namespace {

using sprites::test::kTestSlot;

// The row of the global type table that the fixture borrows for its model.
constexpr int32_t kType = 6;
// An element id carries the sprite slot in its high 16 bits; the low half, 0, is the first
// element.
constexpr uint32_t kIds = static_cast<uint32_t>(kTestSlot) << 16;
constexpr float kModelRadius = 4.0f;  // the element's rectangle: its fourth word

// The probe reaches the sphere through a chain that the set-up builds link by link: player record,
// model instance, type entry, default model, node list, element id, and the element in the sprite
// slot. A broken link would make the probe answer 0, as if nothing were hit.
class ModelProbeTest : public sprites::test::SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    // The table outlives the test, so the row is copied before it is changed and written back in
    // TearDown.
    saved_ = (*scene::ModelInstanceTypeTable)[kType];
    tools::SpriteModelSpec spec;
    tools::SpritePartSpec part = tools::MakeSpritePart(3, {0});
    part.groups = {tools::SpriteGroupSpec{1, {0, 1, 2}}};
    spec.elements = {tools::SpriteElementSpec{"craft", {0.0f, 0.0f, 0.0f, kModelRadius}, {part}}};
    const uint32_t model = InstallModel(spec);
    // The name ties the two together: the directory gives "craft" its id, and the package holds
    // the element of that name.
    InstallDirectory({{"craft", static_cast<int32_t>(kIds)}});
    sprites::BuildSpriteElementTable(kTestSlot, model);
    // Record() is the sprite slot's record here; the player's is reached through R().
    Record().model_done = 1;
    Record().pack_done = 1;
    // One block holds the model and, right behind it, two nodes: the craft and the end mark that
    // stops the walk.
    const uint32_t sprite_model = Guest(std::vector<uint8_t>(sizeof(scene::SpriteModel) + 2 * sizeof(scene::SpriteModelNode)));
    auto& lists = GuestRecord<scene::SpriteModel>(sprite_model)->lists;
    const uint32_t nodes = sprite_model + sizeof(scene::SpriteModel);
    // All lists share the same nodes, so the result does not depend on which list is walked.
    for (auto& list : lists) list = nodes;
    auto* node = GuestRecord<scene::SpriteModelNode>(nodes);
    node[0].element = static_cast<int32_t>(kIds);
    node[0].node_id = 0;
    node[1].element = scene::kSpriteModelNodeListEnd;
    (*scene::ModelInstanceTypeTable)[kType].default_model = sprite_model;
    instance_ = Guest(std::vector<uint8_t>(sizeof(scene::ModelInstance)));
    GuestRecord<scene::ModelInstance>(instance_)->type_entry = GuestPtrTo(&(*scene::ModelInstanceTypeTable)[kType]);

    // Player records are global, so values from an earlier test are wiped before the needed ones
    // are set.
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord));
    PlayerRecord& r = *PlayerRecordAt(0);
    r.flags = kPlayerLocal;
    r.play_state = kPlayInPlay;
    r.state = 2;
    r.meter_max = 100;
    r.meter_target = 100;
    r.model_instance = instance_;
    r.position[0] = 1.0f;
    r.position[1] = 2.0f;
    r.position[2] = 3.0f;
    r.motion_params.words[kContactSecond] = 1.5f;
    r.model_matrix[2] = 0.0f;  // the collision offset: (0, 0, 2)
    r.model_matrix[6] = 0.0f;
    r.model_matrix[10] = 2.0f;
    // The task manager has to be ready before the node task is started on it.
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    nodes::test::StartLiveTask7();
    // The tests overwrite this shared contact value, so it is kept for TearDown.
    value_ = *nodes::kNodeKind22ContactValue;
  }
  void TearDown() override {
    *nodes::kNodeKind22ContactValue = value_;
    nodes::test::RemoveLiveNodes();
    (*scene::ModelInstanceTypeTable)[kType] = saved_;
    SpriteSlotFixture::TearDown();
  }
  static PlayerRecord& R() { return *PlayerRecordAt(0); }
  static GuestPtr<PlayerRecord> Guest0() { return GuestPtrTo(PlayerRecordAt(0)); }
  // A kind-22 node at `at` whose pair lies at the craft's centre (1, 2, 3),
  // touching it with the kind-22 contact value.
  static nodes::Task7Node& Touching(const nodes::test::Vec3& at) {
    // The pair is stored relative to its node, so the offset is the craft's centre less the node's
    // place. A node at (5, 6, 7) gets (-4, -4, -4): the node stands away from the craft and still
    // touches it.
    nodes::Task7Node& n = nodes::test::PlaceLiveNode(0x22, at);
    n.kind = 22;
    n.link_id = 1;
    n.flags = n.flags | nodes::kNodeLoopingSpawner;
    nodes::test::SetVec3(n.pair_offset, {1.0f - at[0], 2.0f - at[1], 3.0f - at[2]});
    return n;
  }

  scene::ModelInstanceTypeEntry saved_{};
  uint32_t instance_ = 0;
  float value_ = 0.0f;
};

TEST_F(ModelProbeTest, TheSweepRunsTheModelsLengthAndKeepsTheHitPointOnlyOnAHit) {
  R().hit_target[0] = 9.0f;
  EXPECT_EQ(GetModelHitDamage(Guest0()), 0) << "nothing hit: 0 + the offset truncates to 0";
  EXPECT_EQ(R().hit_target[0].get(), 9.0f);
  *nodes::kNodeKind22ContactValue = 0.04f;
  Touching({5.0f, 6.0f, 7.0f});
  EXPECT_EQ(GetModelHitDamage(Guest0()), 4) << "100 x 0.04 + the offset";
  // The point kept is the node's own position, (5, 6, 7), and not the place where its pair meets
  // the craft at (1, 2, 3). The 9 set above survived the miss.
  EXPECT_EQ(R().hit_target[0].get(), 5.0f);
  EXPECT_EQ(R().hit_target[2].get(), 7.0f);
}

// Scaled by 100, 1.0e9 becomes 1.0e11, far above the int32 maximum of about 2.1e9, and a plain C++
// cast of such a value is undefined. The result is held at the nearer limit, and NaN gives the
// minimum.
TEST_F(ModelProbeTest, TheSweepsValueIsConvertedWithSaturation) {
  struct Case {
    float value;
    int32_t damage;
  };
  for (const Case c : {Case{1.0e9f, std::numeric_limits<int32_t>::max()},
                       Case{-1.0e9f, std::numeric_limits<int32_t>::min()},
                       Case{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int32_t>::min()}}) {
    SCOPED_TRACE(c.value);
    // The previous case's node would otherwise still lie in the sweep beside the new one.
    nodes::test::RemoveLiveNodes();
    *nodes::kNodeKind22ContactValue = c.value;
    Touching({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(GetModelHitDamage(Guest0()), c.damage);
  }
}

TEST_F(ModelProbeTest, AModelWithoutASphereAnswersZeroAndKeepsTheHitPoint) {
  R().model_instance = 0u;
  R().hit_target[1] = 4.0f;
  // A touching node is present, so the 0 comes from the missing model and not from an empty sweep.
  Touching({5.0f, 6.0f, 7.0f});
  EXPECT_EQ(GetModelHitDamage(Guest0()), 0);
  EXPECT_EQ(R().hit_target[1].get(), 4.0f);
}

// The model takes 100 x 0.04 = 4. With a contact as well the drop is 9, so the contact adds 5
// while the mode remains the model's. During recovery the source bits are still set, but energy,
// mode and indicator stay as they were.
TEST_F(ModelProbeTest, ANodeInTheSweepHitsTheCraftThroughTheHitStep) {
  struct Case {
    const char* name;
    bool contact;
    int32_t recovery;
    int32_t drop, mode;
  };
  *nodes::kNodeKind22ContactValue = 0.04f;
  Touching({1.0f, 2.0f, 13.0f});
  const Case cases[] = {
      {"model alone", false, 0, 4, kHitModeModel},
      {"contact and model: the model's mode", true, 0, 9, kHitModeModel},
      {"recovering: the bits, no damage", false, 10, 0, kHitModeNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRecord& r = R();
    // A hit changes these fields, so they are set again for each case; otherwise the drops would
    // add up.
    r.meter_target = 100;
    r.damage_total = 0;
    r.hit_mode = 0;
    r.indicator_id = 0;
    r.recovery_timer = c.recovery;
    r.flags = kPlayerLocal | (c.contact ? kPlayerContact : 0u);
    UpdatePlayerHits(Guest0());
    EXPECT_EQ(r.meter_target.get(), 100 - c.drop);
    EXPECT_EQ(r.hit_mode.get(), c.mode);
    EXPECT_EQ(r.flags & (kPlayerHitSourceA | kPlayerHitSourceB), kPlayerHitSourceA | kPlayerHitSourceB);
    EXPECT_EQ(r.hit_kind.get(), 6);
    EXPECT_EQ(r.indicator_id.get(), c.drop != 0 ? 8 : 0);
  }
}

}  // namespace
}  // namespace korvend::player
