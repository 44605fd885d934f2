// The effect objects the layer callbacks keep on their layer: made when
// their slot is empty (again after a refusal), fed every update, and the
// rings and coverage effect of the ring layout, seen through the effect-call
// log and the payload of a link-motion object put in the slot.

#include "game/effects/effect_calls.h"
#include "game/effects/effect_objects.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_layer_effects.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/player/player_records.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_pool_support.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

namespace korvend::object_pool::test {
namespace {

using effects::EffectCall;
using effects::EffectCallKind;

constexpr uint32_t kLinkMotionType = 21;
// The matrix fills payload words 1 to 16 row by row, so its translation sits at kMatrixWord + 3, +
// 7 and + 11, and the two fed values follow it in words 17 and 18.
constexpr int32_t kMatrixWord = 1;
constexpr int32_t kValueAWord = 17;
constexpr int32_t kValueBWord = 18;

// Runs the layer callbacks on one zeroed layer that belongs to no pool, so its effect slots start
// empty. An empty slot is judged by the creation calls in the log; a held slot is judged by the
// payload of an object handed out beforehand, which the callback fills in.
class LayerEffectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    layer_block_ = xapi::XPhysicalAlloc(sizeof(PoolLayer), 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(layer_block_), 0, sizeof(PoolLayer));
    // The coordinates and the factor all differ, so a swapped axis or a wrong input shows up in
    // the expected values.
    player::PlayerRecord& p = *player::CurrentPlayerRecord();
    p.position[0] = 3.0f;
    p.position[1] = 4.0f;
    p.position[2] = -5.0f;
    p.speed_factor = 2.0f;
  }
  void TearDown() override {
    xapi::XPhysicalFree(layer_block_);
    // The player record outlives the test, so it is zeroed here to keep this position and factor
    // out of later tests.
    std::memset(static_cast<void*>(player::CurrentPlayerRecord()), 0, sizeof(player::PlayerRecord));
  }
  PoolLayer& Layer() { return *GuestRecord<PoolLayer>(layer_block_); }
  // Returns copies in call order, so a result stays usable after ClearEffectCalls empties the log.
  static std::vector<EffectCall> Calls(EffectCallKind kind) {
    std::vector<EffectCall> calls;
    for (const EffectCall& c : effects::GetEffectCalls()) {
      if (c.kind == kind) calls.push_back(c);
    }
    return calls;
  }
  static uint32_t PayloadWord(uint32_t object, int32_t n) {
    return GuestRecord<effects::EffectObject>(object)->payload[n].get();
  }
  // Reinterprets the word's bits as a float; a plain conversion would turn the bit pattern into a
  // large whole number instead.
  static float PayloadFloat(uint32_t object, int32_t n) { return std::bit_cast<float>(PayloadWord(object, n)); }
  static float T(int i) { return (*kLayerTuning)[static_cast<size_t>(i)].get(); }

  GuestThreadContext thread_;
  effects::test::TestEffectPool pool_;
  effects::EffectCallWatch watch_;
  uint32_t layer_block_ = 0;
};

TEST_F(LayerEffectsTest, AnAnchoredEffectIsMadeAtThePlayerThenFedItsMatrixFromTheNextUpdateOn) {
  UpdateLayerAnchoredEffect(layer_block_);
  std::vector<EffectCall> made = Calls(EffectCallKind::kCreateHandledEffectObject);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kAnchoredEffectA);
  EXPECT_EQ(made[0].matrix[3], 3.0f) << "placed at the player";
  EXPECT_EQ(made[0].matrix[7], 4.0f);
  EXPECT_EQ(made[0].matrix[11], -5.0f);
  EXPECT_EQ(made[0].block[0], 8u) << "the options";
  EXPECT_EQ(Layer().linkedObject, made[0].result);

  // A refused creation leaves the slot empty for the next update to retry.
  effects::ClearEffectCalls();
  // The slot still holds the object made above; without this reset the callback would feed it and
  // never reach creation.
  Layer().linkedObject = 0u;
  {
    // Creation is refused only while this object lives. Its block ends before the next update,
    // which therefore finds room again.
    const effects::test::HeldEffectPool full;
    UpdateLayerAnchoredEffect(layer_block_);
  }
  EXPECT_EQ(Layer().linkedObject, 0u);
  UpdateLayerAnchoredEffect(layer_block_);
  // The log keeps refused calls too: one from the full pool and one from the retry make two.
  EXPECT_EQ(Calls(EffectCallKind::kCreateHandledEffectObject).size(), 2u) << "tried again";

  // A held object is only fed: the values by the player's scalar and the matrix.
  effects::ClearEffectCalls();
  // The object is put in the slot by hand, with a known type, so that its payload can be read at
  // the offsets above.
  const uint32_t held = effects::test::HandedOutEffectObject(kLinkMotionType);
  ASSERT_NE(held, 0u);
  Layer().linkedObject = held;
  UpdateLayerAnchoredEffect(layer_block_);
  EXPECT_TRUE(Calls(EffectCallKind::kCreateHandledEffectObject).empty());
  // Each fed value is a line in the player's speed_factor, here 2: slope T(20) and addend T(19)
  // for the first, T(18) and T(17) for the second.
  EXPECT_FLOAT_EQ(PayloadFloat(held, kValueAWord), 2.0f * T(20) + T(19));
  EXPECT_FLOAT_EQ(PayloadFloat(held, kValueBWord), 2.0f * T(18) + T(17));
  EXPECT_FLOAT_EQ(PayloadFloat(held, kMatrixWord + 3), 3.0f);
  EXPECT_FLOAT_EQ(PayloadFloat(held, kMatrixWord + 11), -5.0f);

  // The index layout's second effect goes to the second slot.
  Layer().linkedObject = 0u;
  // With the first slot empty and the second one held, a single update shows both paths: the first
  // effect is created and the second is fed.
  Layer().linkedObject2 = effects::test::HandedOutEffectObject(kLinkMotionType);
  UpdateLayerRefillByIndex(layer_block_);
  EXPECT_FLOAT_EQ(PayloadFloat(Layer().linkedObject2, kValueAWord), 2.0f * T(15) + T(14));
  // The log was not cleared since the held object was fed, so a count of one also shows that
  // feeding made no call of this kind.
  made = Calls(EffectCallKind::kCreateHandledEffectObjectC);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args[0], kRaisedLayerEffect);
  EXPECT_EQ(made[0].position[1], *kRaisedEffectHeight) << "above the placement (the identity here)";
}

TEST_F(LayerEffectsTest, RingsAreMadeOnceEachAndTheCoverageEffectReadsTheMiddleColumnAndTheNearestDistance) {
  PoolLayer& layer = Layer();
  // The first ring slot is filled and the second left at 0, so the first update has to keep the
  // one and make the other.
  const uint32_t kept_ring = effects::test::HandedOutEffectObject(kLinkMotionType);
  layer.instanceObjects[0] = kept_ring;
  layer.linkedObject = effects::test::HandedOutEffectObject(kLinkMotionType);
  const CoverageConstants& cover = *kCoverageConstants;
  const float e = T(16);
  struct Case {
    int32_t columns, rows;
    float nearest;
    float coverage, ratio;
  };
  // The ratio is 1 - nearest / E, held at 0 from E outwards: a distance of E / 4 gives 0.75.
  // Coverage is the share of shown rows with a sprite in column columns / 2, which is 2 for five
  // columns and for four: two rows of four give 0.5.
  const Case cases[] = {
      {5, 0, e / 4, 0.0f, 0.75f},  // no rows: no coverage
      {5, 4, e, 0.5f, 0.0f},       // at E: ratio 0; column 2 shows a sprite in rows 0 and 2
      {4, 4, 2 * e, 0.5f, 0.0f},   // beyond E; four columns also read column 2
  };
  for (int32_t r = 0; r < 4; ++r) {
    for (int32_t c = 0; c < 5; ++c) TileAt(layer, c, r).spriteId = -1;
    TileAt(layer, 2, r).spriteId = r % 2 == 0 ? 0x00140003 : -1;
    // Column 1 is filled in every row, so reading it in place of column 2 would give a coverage of
    // 1 and fail.
    TileAt(layer, 1, r).spriteId = 0x00140003;
  }
  for (const Case& c : cases) {
    effects::ClearEffectCalls();
    layer.shownColumns = c.columns;
    layer.shownRows = c.rows;
    // Has to be written again for each case, because every update puts resetDistance back.
    layer.nearestEffectDistance = c.nearest;
    UpdateLayerAnchoredRings(layer_block_);
    EXPECT_EQ(layer.nearestEffectDistance.get(), cover.resetDistance.get()) << "reset whatever the ratio";
    // The first case leaves 0.75 * ratioFactor alone, the other two 0.5 * coverageFactor alone, so
    // each term is checked by itself.
    const float want_a = c.ratio * cover.ratioFactor + cover.coverageFactor * c.coverage;
    EXPECT_FLOAT_EQ(PayloadFloat(layer.linkedObject, kValueAWord), want_a) << c.columns << "x" << c.rows;
    // The second value is the same in all three cases: neither the grid nor the distance enters
    // it.
    EXPECT_FLOAT_EQ(PayloadFloat(layer.linkedObject, kValueBWord), 3.0f * cover.scalarFactor + cover.scalarAddend);
    EXPECT_FLOAT_EQ(PayloadFloat(layer.linkedObject, kMatrixWord + 7), 4.0f) << "at the player";
  }
  EXPECT_EQ(layer.instanceObjects[0], kept_ring) << "a held ring is never made again";
  EXPECT_NE(layer.instanceObjects[1], 0u);
  // The log is cleared at the start of each case, so these are the calls of the last update, when
  // both ring slots were already filled.
  const std::vector<EffectCall> all = effects::GetEffectCalls();
  for (const EffectCall& c : all) {
    EXPECT_NE(c.kind, EffectCallKind::kCreateEffectObject) << "the second ring was made in the first update only";
  }
}

TEST_F(LayerEffectsTest, FixedPlacedAndScalarEffectsAreTriedUntilMadeAndThenOnlyFed) {
  UpdateLayerFixedEffect(layer_block_);
  const std::vector<EffectCall> fixed = Calls(EffectCallKind::kCreateHandledEffectObjectC);
  ASSERT_EQ(fixed.size(), 1u);
  EXPECT_EQ(fixed[0].args[0], kFixedLayerEffect);
  EXPECT_EQ(fixed[0].position[1], 0.0f);
  EXPECT_EQ(Layer().linkedObject, fixed[0].result) << "the slot takes what creation gave";
  // Swaps the created object for one handed out directly, so the slot is certainly held for the
  // three updates that follow.
  const uint32_t held = effects::test::HandedOutEffectObject(kLinkMotionType);
  Layer().linkedObject = held;
  UpdateLayerFixedEffect(layer_block_);
  UpdateLayerPlacedEffect(layer_block_);
  UpdateLayerScalarEffect(layer_block_);
  // The single call is the one from the first update, still in the log; three different callbacks
  // on a held slot added none.
  EXPECT_EQ(Calls(EffectCallKind::kCreateHandledEffectObjectC).size(), 1u) << "the slot is held: fed only";
  EXPECT_EQ(Layer().linkedObject, held);
}

}  // namespace
}  // namespace korvend::object_pool::test
