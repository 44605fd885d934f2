// A flying child's two trail quads, queued by its draw on the sprite batch:
// built-in entries A and B at the child's view-space position, the first
// pair of sizes for A and the second for B, its factors as the colour, its
// two spins, the trail layer; nothing for a child in another state.

#include "presentation_fixture.h"

#include "game/effects/effect_manager_task.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_drawing.h"
#include "game/scene/model_instance.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/memory/memory_hooks.h"
#include "tests/game/effects/sprite_batch_fixture.h"

#include <cmath>

namespace korvend::nodes::test {
namespace {

constexpr int32_t kChildKind = 34;
constexpr int32_t kFlying = 3;
constexpr uint32_t kTrailLayer = 21;

// The sprite batch's fixture run beside the nodes' one.
class BatchSide : public effects::test::SpriteBatchFixture {
 public:
  void Up() { SetUp(); }
  void Down() { TearDown(); }
  using SpriteBatchFixture::Batch;
  using SpriteBatchFixture::Physical;
  using SpriteBatchFixture::StreamWord;

 private:
  void TestBody() override {}
};

class NodeTrailTest : public PresentationTest {
 protected:
  void SetUp() override {
    // The device's memory hooks first, so the nodes' heaps are the ones
    // every later allocation uses.
    core::InitMemoryHooks();
    PresentationTest::SetUp();
    batch_.Up();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    manager_ = batch_.Physical(sizeof(effects::EffectManagerWork));
    effects::EffectManagerWork& work = *GuestRecord<effects::EffectManagerWork>(manager_);
    for (int32_t k = 0; k < effects::kBuiltinEffectCount; ++k) {
      work.entry_refs[k] = batch_.Physical(sizeof(effects::EffectEntryValue));
      const uint32_t area =
          manager_ + offsetof(effects::EffectManagerWork, uv_areas) + 64 * static_cast<uint32_t>(k);
      work.uv_slots[k][0] = area;
      work.uv_slots[k][1] = area + 32;
    }
    *effects::gActiveEffectManager = manager_;
  }
  void TearDown() override {
    *effects::gActiveEffectManager = 0;
    batch_.Down();
    PresentationTest::TearDown();
  }

  // A child of the given state at `position`, its model drawn under the
  // identity, with distinct trail sizes, factors and spins.
  Task7Node& Child(int32_t state) {
    Task7Node& n = Make(kChildKind);
    const uint32_t instance = core::OperatorNew(sizeof(scene::ModelInstance));
    std::memset(GuestRecord<uint8_t>(instance), 0, sizeof(scene::ModelInstance));
    n.model_instance = instance;
    for (int i = 0; i < 16; ++i) n.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    n.entry_id = 255;
    n.child_state = state;
    Set(n.position, 1.0f, 2.0f, -10.0f);
    const float sizes[4] = {2.0f, 4.0f, 6.0f, 8.0f};
    const float factors[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
      n.trail_sizes[i] = sizes[i];
      n.trail_factors[i] = factors[i];
    }
    n.trail_spins[0] = 0.0f;
    n.trail_spins[1] = 0.0f;
    return n;
  }
  static sprites::SpriteQueueState& Queue() { return *sprites::gSpriteQueueState; }
  float Position(uint32_t vertex, uint32_t i) const {
    return GuestRecord<be_f32>(batch_.StreamWord(batch_.Batch().set, 0) + effects::kPositionStride * vertex)[i];
  }
  // The distance between two vertices.
  float Edge(uint32_t a, uint32_t b) const {
    float sum = 0.0f;
    for (uint32_t i = 0; i < 3; ++i) sum += (Position(a, i) - Position(b, i)) * (Position(a, i) - Position(b, i));
    return std::sqrt(sum);
  }
  float Colour(uint32_t vertex, uint32_t i) const {
    return GuestRecord<be_f32>(batch_.StreamWord(batch_.Batch().set, 3) + effects::kColourStride * vertex)[i];
  }
  uint32_t Material(int32_t k) const { return GuestRecord<effects::EffectManagerWork>(manager_)->entry_refs[k]; }

  BatchSide batch_;
  uint32_t manager_ = 0;
};

TEST_F(NodeTrailTest, AFlyingChildQueuesBothTrailQuadsAtItsViewPosition) {
  // The view moves the world by (10, 20, -5): the quads sit at the child's
  // view-space position, not its world one.
  views::ViewRecord& view = *views::CurrentView();
  view.view_matrix[3] = 10.0f;
  view.view_matrix[7] = 20.0f;
  view.view_matrix[11] = -5.0f;
  Task7Node& child = Child(kFlying);
  DrawNode(GuestPtrTo(&child).address());
  ASSERT_EQ(Queue().records_used, 2);
  const int32_t entries[2] = {*kNodeTrailBatchA, *kNodeTrailBatchB};
  const float widths[2] = {2.0f, 6.0f};
  const float heights[2] = {4.0f, 8.0f};
  for (uint32_t q = 0; q < 2; ++q) {
    SCOPED_TRACE(q == 0 ? "quad A" : "quad B");
    const sprites::SpriteRecord& r = Queue().records[q];
    EXPECT_EQ(r.payload.words[0], Material(entries[q]));
    EXPECT_EQ(r.bucket, kTrailLayer);
    EXPECT_EQ(r.depth, -15.0f) << "sorted by the view-space depth";
    float centre[3] = {0, 0, 0};
    for (uint32_t v = 0; v < 4; ++v) {
      for (uint32_t i = 0; i < 3; ++i) centre[i] += Position(4 * q + v, i) / 4.0f;
      EXPECT_EQ(Colour(4 * q + v, 1), 0.5f) << "the factors are the colour";
    }
    EXPECT_FLOAT_EQ(centre[0], 11.0f);
    EXPECT_FLOAT_EQ(centre[1], 22.0f);
    EXPECT_FLOAT_EQ(centre[2], -15.0f);
    // The quad faces the eye: its edges, not its corners, show the sizes.
    EXPECT_NEAR(Edge(4 * q, 4 * q + 1), widths[q], 1e-4f) << "this quad's own pair of sizes";
    EXPECT_NEAR(Edge(4 * q + 1, 4 * q + 2), heights[q], 1e-4f);
  }
}

TEST_F(NodeTrailTest, OnlyAFlyingChildTrails) {
  for (int32_t state : {0, 1, 2, 4}) {
    Task7Node& child = Child(state);
    DrawNode(GuestPtrTo(&child).address());
  }
  Task7Node& other = Child(kFlying);
  other.kind = kChildKind - 1;
  DrawNode(GuestPtrTo(&other).address());
  EXPECT_EQ(Queue().records_used, 0);
}

}  // namespace
}  // namespace korvend::nodes::test
