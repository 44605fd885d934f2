// The tile effect kinds that make effect objects: which effect each makes
// and with which sources, the run-ahead of a new effect, the flags of each
// update, the tile follower's layer test, the proximity effects' nearest
// distance, and the emitter sets' temporary blocks (counted through the
// allocator's hooks).

#include "game/effects/effect_calls.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/memory/memory_hooks.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/tile_effect_kinds.h"
#include "game/player/player_records.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/support/title_with_functions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

namespace korvend::object_pool::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;

// Guest addresses of the allocator's own hooks, saved by SetUp so that the counters can forward to
// them. The live count is a plain global because the hooks are free functions without a fixture,
// and SetUp puts it back to 0.
uint32_t gRealAlloc = 0, gRealFree = 0;
int32_t gLiveBlocks = 0;

// Passes the request on to the saved hook and counts after it. A refused request returns 0 and is
// not counted, since no free will follow it.
uint32_t CountingAlloc(uint32_t size, uint32_t alignment) {
  const uint32_t block = CallGuest<uint32_t>(gRealAlloc, size, alignment);
  if (block != 0u) ++gLiveBlocks;
  return block;
}
// Counts down without looking at the block, so a count of 0 means as many frees as granted
// allocations since the last reset.
void CountingFree(uint32_t block) {
  --gLiveBlocks;
  CallGuest<void>(gRealFree, block);
}

// The allocator keeps its hooks as guest addresses, so the host counters must be part of the
// loaded title before GuestAddressOf can name them in SetUp.
constexpr GuestFunctionDef kCounters[] = {GUEST_FUNCTION(CountingAlloc), GUEST_FUNCTION(CountingFree)};

class TileEffectKindsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { korvend::test::LoadTitleWith(kCounters); }
  void SetUp() override {
    core::InitHeapSet();
    core::OperatorDelete(core::OperatorNew(4));  // the real hooks installed
    // The hooks are read before they are replaced. Read afterwards, they would be the counters
    // themselves, and CountingAlloc would call itself without end.
    gRealAlloc = core::gMemoryHooks->alloc_hook;
    gRealFree = core::gMemoryHooks->free_hook;
    core::SetAllocHook(GuestAddressOf<&CountingAlloc>());
    core::SetFreeHook(GuestAddressOf<&CountingFree>());
    gLiveBlocks = 0;
    // Without this probe a count of 0 in the tests would prove nothing, since it would also be 0
    // if the counters were not reached.
    const uint32_t probe = core::OperatorNew(8);
    EXPECT_EQ(gLiveBlocks, 1) << "the hooks count";
    core::OperatorDelete(probe);
    // The records are used by guest address, so they come from physical memory and are cleared by
    // hand. They stay allocated during a test, so the count of 0 that tests expect covers
    // temporary blocks alone.
    const uint32_t layer = xapi::XPhysicalAlloc(sizeof(PoolLayer), 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(layer), 0, sizeof(PoolLayer));
    layer_ = GuestRecord<PoolLayer>(layer);
    block_ = xapi::XPhysicalAlloc(4096, 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(block_), 0, 4096);
    // Indices 0, 5, 10 and 15 are the diagonal, which gives an identity matrix. Index 3 then holds
    // the x of the translation, with y at 7 and z at 11, so the tile stands at (100, 0, 0).
    for (int i = 0; i < 16; ++i) Matrix()[i] = i % 5 == 0 ? 1.0f : 0.0f;
    Matrix()[3] = 100.0f;
    // The points differ in position x (0, 1, 2) and anchor z (-7, -8, -9), so a test can tell from
    // a recorded call which point it came from.
    for (int i = 0; i < 3; ++i) {
      EmitterPoint& p = Points()[i];
      p.position[0] = static_cast<float>(i);
      p.position[1] = 1.0f;
      p.direction[1] = 1.0f;
      p.anchor[2] = -7.0f - static_cast<float>(i);
    }
    Layer().flags = kLayerInUse | kLayerTilesDrawn;
    // The proximity effects keep the smaller distance, so the start must be larger than what a
    // test measures. The 0 left by the memset would beat them all.
    Layer().nearestEffectDistance = 1.0e9f;
  }
  // The hooks go back first, so that later allocations no longer reach the counters. Player record
  // 0 outlives the fixture and is cleared because the proximity test moves that player.
  void TearDown() override {
    core::SetAllocHook(gRealAlloc);
    core::SetFreeHook(gRealFree);
    xapi::XPhysicalFree(block_);
    xapi::XPhysicalFree(LayerAddress());
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
  }

  // One block holds all the inputs: the matrix in bytes 0 to 63, the points from 64, the offset
  // from 256 and the state record from 272. Each has a pointer for the test to write through and a
  // guest address to pass to the code under test.
  be_f32* Matrix() const { return GuestRecord<be_f32>(block_); }
  uint32_t MatrixAddress() const { return block_; }
  EmitterPoint* Points() const { return GuestRecord<EmitterPoint>(block_ + 64); }
  uint32_t PointsAddress() const { return block_ + 64; }
  be_f32* Offset() const { return GuestRecord<be_f32>(block_ + 256); }
  uint32_t OffsetAddress() const { return block_ + 256; }
  OffsetStateRecord& StateRecord() const { return *GuestRecord<OffsetStateRecord>(block_ + 272); }
  uint32_t StateRecordAddress() const { return block_ + 272; }
  PoolLayer& Layer() { return *layer_; }
  uint32_t LayerAddress() const { return GuestPtrTo(layer_).address(); }

  // Returns copies in the order the calls were made, so a result stays valid after
  // ClearEffectCalls.
  static std::vector<EffectCall> Calls(EffectCallKind kind) {
    std::vector<EffectCall> calls;
    for (const EffectCall& c : effects::GetEffectCalls()) {
      if (c.kind == kind) calls.push_back(c);
    }
    return calls;
  }
  // The update flags travel in word 5 of the source.
  static uint32_t Flags(const EffectCall& c) { return c.source[5]; }

  GuestThreadContext thread_;
  effects::test::TestEffectPool pool_;
  effects::EffectCallWatch watch_;
  uint32_t block_ = 0;
  PoolLayer* layer_ = nullptr;
};

// Two of the three points are used. Creation makes one object from the first point and then runs
// it ahead with both sources, which gives 3 steps times 2 sources, or 6 transforms.
TEST_F(TileEffectKindsTest, AnEmitterSetIsMadeFromItsPointsRunAheadAndFlaggedEveryTenthUnit) {
  const uint32_t object = CreateEmitterSetEffect(2, PointsAddress(), MatrixAddress(), 0, LayerAddress(), 0.75f);
  EXPECT_EQ(gLiveBlocks, 0) << "the sources are freed";
  const std::vector<EffectCall> made = Calls(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kEmitterSetEffect);
  EXPECT_EQ(static_cast<int32_t>(made[0].args[1]), -1);
  EXPECT_EQ(Flags(made[0]), 0u);
  EXPECT_EQ(made[0].source[3], MatrixAddress());
  EXPECT_EQ(made[0].factor, 0.75f);
  EXPECT_EQ(made[0].position[0], 0.0f) << "the first point's source";
  ASSERT_NE(object, 0u);
  const std::vector<EffectCall> placed = Calls(EffectCallKind::kSetInstancePosition);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].position[2], -7.0f) << "the first point's anchor";
  EXPECT_EQ(Calls(EffectCallKind::kApplyObjectTransform).size(), 6u) << "both sources at steps 10, 20 and 30";

  struct Case {
    float time;
    uint32_t flags;
  };
  // The time is cut toward zero before the test for a multiple of ten: 9.99 becomes 9 and gets 8,
  // while -10.5 becomes -10 and gets 0. Rounding down would make it -11 and give 8.
  for (const Case& c : {Case{9.99f, 8}, Case{10.0f, 0}, Case{0.0f, 0}, Case{-10.5f, 0}, Case{15.0f, 8}}) {
    // The log keeps growing until it is cleared, so without this the six transforms of the
    // creation would be counted with the update's two.
    effects::ClearEffectCalls();
    UpdateEmitterSetEffect(object, 2, PointsAddress(), MatrixAddress(), 0, LayerAddress(), 0.5f, c.time);
    const std::vector<EffectCall> applied = Calls(EffectCallKind::kApplyObjectTransform);
    ASSERT_EQ(applied.size(), 2u) << c.time;
    EXPECT_EQ(Flags(applied[0]), c.flags) << c.time;
    EXPECT_EQ(Flags(applied[1]), c.flags) << c.time;
    EXPECT_EQ(applied[1].position[0], 1.0f) << "the second point's source";
    // The instance is placed once per update, however many sources are applied.
    EXPECT_EQ(Calls(EffectCallKind::kSetInstancePosition).size(), 1u);
    EXPECT_EQ(gLiveBlocks, 0) << c.time;
  }
}

TEST_F(TileEffectKindsTest, AQuietEmitterSetIsMadeWithFlagsEightAndNothingMore) {
  CreateQuietEmitterSetEffect(3, PointsAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f);
  const std::vector<EffectCall> made = Calls(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kQuietEmitterSetEffect);
  EXPECT_EQ(Flags(made[0]), 8u);
  EXPECT_TRUE(Calls(EffectCallKind::kSetInstancePosition).empty());
  EXPECT_EQ(gLiveBlocks, 0);
  EXPECT_EQ(CreateQuietEmitterSetEffect(0, PointsAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f), 0u)
      << "no points, no effect";
}

TEST_F(TileEffectKindsTest, ARaisedEmitterSitsAboveItsPointRunsFarAheadAndFlagsEveryFortiethUnit) {
  const uint32_t object = CreateRaisedEmitterEffect(0, PointsAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f);
  const std::vector<EffectCall> made = Calls(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kRaisedEmitterEffect);
  EXPECT_EQ(made[0].position[1], 1.0f + *kRaisedEmitterHeight);
  EXPECT_EQ(Flags(made[0]), 0u);
  const std::vector<EffectCall> ahead = Calls(EffectCallKind::kApplyObjectTransform);
  // The run-ahead applies a transform at multiples of 40, and 600 / 40 gives 15. Unlike a later
  // update, it passes a source without even the matrix address.
  ASSERT_EQ(ahead.size(), 15u) << "every 40th of 600 steps";
  for (uint32_t w : ahead[0].source) EXPECT_EQ(w, 0u) << "with the cleared source";
  // As with the emitter set, the fraction is dropped: 79.9 counts as 79, not 80, and so gets flags
  // 8.
  for (const float time : {40.0f, 80.0f, 41.0f, 79.9f}) {
    effects::ClearEffectCalls();
    UpdateRaisedEmitterEffect(object, 0, PointsAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f, time);
    const std::vector<EffectCall> applied = Calls(EffectCallKind::kApplyObjectTransform);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(Flags(applied[0]), time == 40.0f || time == 80.0f ? 0u : 8u) << time;
    EXPECT_EQ(applied[0].source[0], 0u) << "no position";
    EXPECT_EQ(applied[0].source[3], MatrixAddress());
  }
}

TEST_F(TileEffectKindsTest, ATileFollowerIsMadeOnlyOnLayersWhoseTilesAreDrawn) {
  // The layer is in use but its tiles are not drawn, so the missing flag alone must stop the
  // creation.
  Layer().flags = kLayerInUse;
  EXPECT_EQ(CreateTileFollowEffect(0, 0, MatrixAddress(), 0, LayerAddress(), 1.0f), 0u);
  EXPECT_TRUE(effects::GetEffectCalls().empty()) << "nothing asked of the manager";
  Layer().flags = kLayerInUse | kLayerTilesDrawn;
  CreateTileFollowEffect(0, 0, MatrixAddress(), 0, LayerAddress(), 1.0f);
  const std::vector<EffectCall> made = Calls(EffectCallKind::kCreateEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kTileFollowEffect);
  EXPECT_EQ(Flags(made[0]), 8u);
  EXPECT_EQ(made[0].source[0], 0u);
}

TEST_F(TileEffectKindsTest, ProximityEffectsLeaveTheLayerTheNearerPlayerDistance) {
  // Player 0 stands at the tile's own place, (100, 0, 0). With the offset's 5 in y the effect is
  // at (100, 5, 0), and the distance is 5.
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
  player::PlayerRecordAt(0)->position[0] = 100.0f;
  Offset()[1] = 5.0f;
  CreateProximityEffect(0, OffsetAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f);
  EXPECT_FLOAT_EQ(float{Layer().nearestEffectDistance}, 5.0f) << "the tile's place moved up by the offset";
  const std::vector<EffectCall> made = Calls(EffectCallKind::kCreateHandledEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kProximityEffectModel);
  // Index 7 is the y of the translation, so the offset is already in the matrix handed to the
  // effect.
  EXPECT_EQ(made[0].matrix[7], 5.0f);
  EXPECT_EQ(made[0].block[0], 4u);
  // The effect is now at (130, 5, 0), about 30.4 from the player, which must not replace the 5
  // already kept.
  Matrix()[3] = 130.0f;  // another tile, farther off
  UpdateProximityEffect(0, 0, OffsetAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(float{Layer().nearestEffectDistance}, 5.0f) << "the smaller distance stays";
  // At (102, 0, 0) the distance is 2, below the 5 kept so far, so an update lowers the value as a
  // creation does.
  Matrix()[3] = 102.0f;
  Offset()[1] = 0.0f;
  UpdateProximityEffect(0, 0, OffsetAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(float{Layer().nearestEffectDistance}, 2.0f);
}

TEST_F(TileEffectKindsTest, AnOffsetStateEffectTakesItsIdAndPlaceFromTheRecord) {
  StateRecord().effectId = 0x2180003;
  StateRecord().offset[2] = -4.0f;
  CreateOffsetStateEffect(0, StateRecordAddress(), MatrixAddress(), 0, LayerAddress(), 1.0f);
  const std::vector<EffectCall> made = Calls(EffectCallKind::kCreateHandledEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], 0x2180003u);
  // The record's offset is added to the tile's translation: x stays 100 + 0 and z becomes 0 - 4.
  EXPECT_EQ(made[0].matrix[3], 100.0f);
  EXPECT_EQ(made[0].matrix[11], -4.0f);
  EXPECT_EQ(made[0].block[0], 16u);
  EXPECT_EQ(float{Layer().nearestEffectDistance}, 1.0e9f) << "only the proximity effect measures";
}

}  // namespace
}  // namespace korvend::object_pool::test
