// The craft's authored effect data through its model update as the player's
// routine fills it: the main gun's firing plays a wave list from the gun's
// emit point, and the common parts' effect entries hold sprays (whose parts
// are the trail, ribbon, haze and oriented effects 40-47) that the craft's
// hit or ground contact starts and that then follow the craft.

#include "player_fixture.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_spawn.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/camera/effects/spray_records.h"
#include "game/effects/effect_calls.h"
#include "game/flow/game_state.h"
#include "game/player/player_hits.h"
#include "game/player/player_model_instance.h"
#include "game/player/player_type_words.h"
#include "game/scene/effect_entry_states.h"
#include "game/scene/model_instance_life.h"
#include "game/scene/model_instance_update.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"

#include <set>
#include <vector>

namespace korvend::player {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;
using Vec3 = std::array<float, 3>;

constexpr int32_t kCraftType = 1;
// The craft's common parts: entry 0 at the nose, the mounted kinds 3, 4
// and 5 at entries 1, 2 and 3.
constexpr int32_t kNoseEntry = 0;
constexpr int32_t kMountedEntries[] = {1, 2, 3};

class CraftEffectDataTest : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    flow::gGameState->stage_number = 0;
    PlayerRecord& r = Record(0);
    r.play_state = kPlayInPlay;
    r.flags = r.flags | kPlayerVisible;
    for (int i = 0; i < 16; ++i) r.model_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    instance_ = scene::CreateModelInstance(kCraftType, static_cast<int32_t>(GetPlayerVariantWord(0)), 0, 1, 0);
    ASSERT_TRUE(instance_);
    r.model_instance = instance_.address();
    effects::ClearEffectCalls();
  }
  void TearDown() override {
    scene::DestroyModelInstance(instance_);
    PlayerFixture::TearDown();
  }

  // One update with the parameters the player's routine fills; `fired`
  // adds what it adds in stage 0 when the main gun's launcher fired.
  void Update(bool fired = false) {
    GuestStackScratch scratch(sizeof(scene::ModelUpdateParams));
    scene::ModelUpdateParams& p = *scratch.as<scene::ModelUpdateParams>();
    FillPlayerModelParams(Record(0), p);
    if (fired) {
      p.flags = p.flags | kParamsTwinSlotFired;
      p.actor_kind = 0;
    }
    scene::UpdateModelInstanceByType(instance_, GuestPtr<scene::ModelUpdateParams>(scratch.address()));
  }

  static std::vector<EffectCall> CallsOf(EffectCallKind kind) {
    std::vector<EffectCall> out;
    for (const EffectCall& c : effects::GetEffectCalls()) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  static std::set<uint32_t> MadeDefinitions() {
    std::set<uint32_t> made;
    for (const EffectCall& c : CallsOf(EffectCallKind::kCreateEffectObject)) {
      if (c.result != 0u) made.insert(c.args[0]);
    }
    return made;
  }
  uint32_t Slot(int32_t entry) const { return instance_->entry_slots[entry]; }

  GuestPtr<scene::ModelInstance> instance_;
  effects::EffectCallWatch call_watch_;  // the checks read the effect call log
};

TEST_F(CraftEffectDataTest, TheMainGunsFiringPlaysAWaveListAtTheMuzzle) {
  Update();
  EXPECT_EQ(MadeDefinitions().count(70), 0u) << "no wave list without a shot";
  EXPECT_EQ(instance_->countdown_slot, 0u);

  Update(true);
  const std::set<uint32_t> made = MadeDefinitions();
  EXPECT_EQ(made.count(70), 1u) << "list A's target";
  EXPECT_EQ(made.count(66), 1u) << "list B's target";
  // The gun point's countdown object lives on at the muzzle after the shot.
  ASSERT_NE(instance_->countdown_slot, 0u);
  bool at_muzzle = false;
  for (const EffectCall& c : CallsOf(EffectCallKind::kCreateEffectObject)) {
    if (c.result == instance_->countdown_slot) at_muzzle = c.position == Vec3{0.0f, -1.0f, 6.0f};
  }
  EXPECT_TRUE(at_muzzle);
}

TEST_F(CraftEffectDataTest, AHitHoldsTheHittingKindsSprayAtTheNoseWhichFollowsTheCraft) {
  PlayerRecord& r = Record(0);
  r.flags = r.flags | kPlayerHitSourceB;
  r.hit_kind = 3;  // model key 4
  Update();
  const uint32_t spray = Slot(kNoseEntry);
  ASSERT_NE(spray, 0u);
  const auto slotted = CallsOf(EffectCallKind::kCreateSlottedModelEffect);
  ASSERT_EQ(slotted.size(), 1u);
  EXPECT_EQ(slotted[0].args[0], 4u);
  EXPECT_EQ(slotted[0].position, (Vec3{0.0f, 0.0f, 6.0f}));
  const std::set<uint32_t> made = MadeDefinitions();
  for (uint32_t part : {45u, 43u, 44u, 46u}) EXPECT_EQ(made.count(part), 1u) << "spray part " << part;

  // The hit is over: the spray stays in its slot and follows the craft.
  r.flags = r.flags & ~kPlayerHitSourceB;
  r.model_matrix[3] = 12.0f;
  for (int i = 0; i < 8; ++i) Update();
  EXPECT_EQ(Slot(kNoseEntry), spray);
  EXPECT_EQ(float{camera::ObjectAs<camera::SprayObject>(spray).matrix[3]}, 12.0f);
  for (int32_t entry : kMountedEntries) EXPECT_EQ(Slot(entry), 0u) << "no contact";
}

// The player's own hit step: an actor of the player class that touches the
// craft sets the hit-source bit and its kind, and the model update that
// follows starts that kind's spray; the first player marks the actor, so
// the pool lets it go and it hits once. While a stage event runs the same
// touch does nothing.
TEST_F(CraftEffectDataTest, AnActorTouchingTheCraftHitsOnceAndHoldsItsKindsSprayAtTheNose) {
  tasks::InitFrameTimer();
  const uint32_t pool = actors::CreateActorPoolTask(0);
  ASSERT_NE(pool, 0u);
  tasks::RunTaskInitNow(tasks::TaskPtr(pool));
  const uint32_t work = actors::FindActorPoolWork();
  PlayerRecord& r = Record(0);
  r.state = 2;
  r.meter_max = r.meter_target = 100;
  r.motion_params.words[kBodyRadius] = 2.0f;
  const auto touch = [] {
    GuestStackScratch scratch(sizeof(actors::ActorSpawnRecord));
    actors::InitActorNode(scratch.address());
    actors::ActorSpawnRecord& s = *scratch.as<actors::ActorSpawnRecord>();
    s.kind_index = 3;  // model key 4
    s.kind_mask = actors::kClassPlayer;
    s.spawn_flags = actors::kSpawnSphereTests;
    s.spawn_position[2] = -1.0f;
    s.spawn_direction[2] = -1.0f;
    const uint32_t node = actors::SpawnActor(scratch.address());
    if (node != 0u) actors::NodeAt(node).param_c = 70;  // 7 points
    return node;
  };

  for (const bool event_running : {true, false}) {
    SCOPED_TRACE(event_running ? "a stage event runs" : "in play");
    stage_events::gStageEventStatus->transition_step = event_running ? 1 : 0;
    ASSERT_NE(touch(), 0u);
    UpdatePlayerHits(Guest(0));
    Update();
    actors::ActorPoolUpdate(work);
    EXPECT_EQ(r.meter_target.get(), event_running ? 100 : 93);
    EXPECT_EQ((r.flags & kPlayerHitSourceB) != 0u, !event_running);
    EXPECT_EQ(Slot(kNoseEntry) != 0u, !event_running);
    r.flags = r.flags & ~kPlayerHitSourceB;  // the next frame's control step clears it
    actors::ReleaseAllActors();
  }
  const auto slotted = CallsOf(EffectCallKind::kCreateSlottedModelEffect);
  ASSERT_EQ(slotted.size(), 1u);
  EXPECT_EQ(slotted[0].args[0], 4u);
  EXPECT_EQ(r.hit_kind.get(), 3);

  // Touching again, the actor is marked and let go by the pool: one hit.
  ASSERT_NE(touch(), 0u);
  UpdatePlayerHits(Guest(0));
  EXPECT_EQ(r.meter_target.get(), 86);
  actors::ActorPoolUpdate(work);
  r.flags = r.flags & ~kPlayerHitSourceB;
  UpdatePlayerHits(Guest(0));
  EXPECT_EQ(r.meter_target.get(), 86) << "the marked actor was let go";
  EXPECT_EQ(actors::PoolAt(work).header.active_count.get(), 0);
}

TEST_F(CraftEffectDataTest, GroundContactHoldsTheMountedSprayOfItsContactClass) {
  struct Case {
    float normal_x;
    int32_t entry;  // kinds 4 (front), 5 (near) and 3 (neither)
  };
  for (const Case c : {Case{1.0f, 2}, Case{-1.0f, 3}, Case{-0.25f, 1}}) {
    SCOPED_TRACE(c.normal_x);
    scene::DestroyModelInstance(instance_);
    instance_ = scene::CreateModelInstance(kCraftType, static_cast<int32_t>(GetPlayerVariantWord(0)), 0, 1, 0);
    effects::ClearEffectCalls();
    PlayerRecord& r = Record(0);
    r.flags = r.flags | kPlayerContact;
    r.contact_normal[0] = c.normal_x;
    Update();
    r.flags = r.flags & ~kPlayerContact;
    for (int32_t entry : kMountedEntries) EXPECT_EQ(Slot(entry) != 0u, entry == c.entry) << "entry " << entry;
    EXPECT_EQ(Slot(kNoseEntry), 0u);
    const auto slotted = CallsOf(EffectCallKind::kCreateSlottedModelEffect);
    ASSERT_EQ(slotted.size(), 1u);
    EXPECT_EQ(slotted[0].args[0], static_cast<uint32_t>(scene::kMountedEntryModelKey));
    const std::set<uint32_t> made = MadeDefinitions();
    for (uint32_t part : {47u, 42u, 45u}) EXPECT_EQ(made.count(part), 1u) << "spray part " << part;
  }
}

}  // namespace
}  // namespace korvend::player
