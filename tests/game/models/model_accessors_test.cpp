// The accessors on one entry of a three-part model, in one table, and the
// answers without a registry.

#include "game/memory/memory_api.h"
#include "game/models/model_accessors.h"
#include "tests/game/models/models_fixture.h"

#include <functional>
#include <string>

namespace korvend::models::test {
namespace {

// Part 0 is the entry itself, and Simple(2) gives it parts 1 to 3, so 3 is the last valid part
// number and 4 is one past it. The members are public because the table's lambdas reach them
// through an AccessorsTest&, which a derived test class could not do if they were protected.
class AccessorsTest : public ModelsTest {
 public:
  void SetUp() override {
    ModelsTest::SetUp();
    StageModelSpec model = Simple(2);
    model.bound_centre = {0.0f, 1.0f, 0.0f};
    model.bound_radius = 2.5f;
    ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
    key_ = Create(0x01000000);
    ASSERT_NE(key_, 0u);
    scratch_ = core::AllocFromHeap(4, 16, 0, 0);
  }
  ModelEntry& entry() { return Entry(key_); }
  // Dereferences the lookup unchecked, so n must be a part the entry has.
  ModelPart& part(uint32_t n) { return *ResolveModelPart(entry(), n); }
  // Each call writes the same scratch block, so a second vector overwrites the first. Three floats
  // take 12 of its 16 bytes.
  uint32_t Vec(float x, float y, float z) {
    be_f32* v = GuestRecord<be_f32>(scratch_);
    v[0] = x;
    v[1] = y;
    v[2] = z;
    return scratch_;
  }
  uint32_t key_ = 0;
  uint32_t scratch_ = 0;
};

TEST_F(AccessorsTest, EachAccessorOnItsField) {
  // The call runs first and its answer is compared with result; holds then inspects the entry. For
  // a refused call (result 0), holds checks that nothing was changed.
  struct Case {
    std::string what;
    std::function<uint32_t(AccessorsTest&)> call;
    uint32_t result;
    std::function<bool(AccessorsTest&)> holds;
  };
  const GuestPtr<be_f32> none;
  // The 0x300 in part number 0x302 does not matter: part 2 is reached. Fade mode 6 is binary 110
  // and only two bits are kept, at the top of the mode word, so 2 is read back.
  const Case cases[] = {
      {"part 0 alpha is the entry's", [](AccessorsTest& t) { return SetModelPartAlpha(t.key_, 0, 0.25f); }, 1,
       [](AccessorsTest& t) { return t.entry().alpha == 0.25f && t.part(0).alpha == 1.0f; }},
      {"part 2 alpha is the part's", [](AccessorsTest& t) { return SetModelPartAlpha(t.key_, 0x302, 0.5f); }, 1,
       [](AccessorsTest& t) { return t.part(2).alpha == 0.5f && t.entry().alpha == 1.0f; }},
      {"hide part 1", [](AccessorsTest& t) { return SetModelPartVisible(t.key_, 1, 0); }, 1,
       [](AccessorsTest& t) { return (t.part(1).flags & kPartHidden) != 0; }},
      {"show part 1 again",
       [](AccessorsTest& t) { return SetModelPartVisible(t.key_, 1, 0) & SetModelPartVisible(t.key_, 1, 1); }, 1,
       [](AccessorsTest& t) { return (t.part(1).flags & kPartHidden) == 0; }},
      {"matrix 0 still marks dirty", [none](AccessorsTest& t) { return SetModelPartMatrix(t.key_, 1, none); }, 1,
       [](AccessorsTest& t) {
         // A null matrix gives the part no world of its own, yet the entry must still be posed
         // again.
         return (t.entry().root.flags & kPartDirty) != 0 && (t.part(1).flags & kPartWorldSet) == 0;
       }},
      {"fade mode 6 stores 2", [](AccessorsTest& t) { return SetModelPartFadeMode(t.key_, 2, 6); }, 1,
       [](AccessorsTest& t) { return t.part(2).mode >> 30 == 2u; }},
      {"part past the count", [](AccessorsTest& t) { return SetModelPartVisible(t.key_, 4, 0); }, 0,
       [](AccessorsTest& t) { return (t.entry().root.flags & kPartHidden) == 0; }},
      {"node transform of the last part",
       [none](AccessorsTest& t) {
         return SetModelNodeTransform(t.key_, 3, GuestPtr<be_f32>(t.Vec(1, 2, 3)), none, none);
       },
       1,
       [](AccessorsTest& t) {
         return t.part(3).position[1] == 2.0f && (t.entry().root.flags & kPartDirty) != 0;
       }},
      {"node transform one past",
       [none](AccessorsTest& t) { return SetModelNodeTransform(t.key_, 4, GuestPtr<be_f32>(t.Vec(1, 2, 3)), none, none); },
       0, [](AccessorsTest& t) { return (t.entry().root.flags & kPartDirty) == 0; }},
      {"pause before any start", [](AccessorsTest& t) { return SetModelPaused(t.key_, 1); }, 0,
       [](AccessorsTest& t) { return (t.entry().root.flags & kPartPaused) == 0; }},
      {"matrix of part 0 is the entry's +260",
       [none](AccessorsTest& t) { return GetModelMatrix(t.key_, 0, none) - AddressOf(t.entry()); }, 260,
       [](AccessorsTest&) { return true; }},
      {"speed, draw flags, sprite parameter",
       [](AccessorsTest& t) {
         // Each setter answers 1, so the sum 3 means that all three found the entry.
         return SetModelAnimSpeed(t.key_, 2.0f) + SetModelDrawFlags(t.key_, 4) + SetModelSpriteParam(t.key_, 21);
       },
       3,
       [](AccessorsTest& t) {
         return t.entry().speed == 2.0f && t.entry().draw_flags == 4u && t.entry().sprite_param == 21u;
       }},
      {"an unknown key", [](AccessorsTest& t) { return SetModelPartAlpha(t.key_ + 0x100, 0, 0.0f); }, 0,
       [](AccessorsTest& t) { return t.entry().alpha == 1.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(*this), c.result);
    EXPECT_TRUE(c.holds(*this));
    // Every case needs a fresh entry: the first leaves the entry's alpha at 0.25, while the last
    // expects 1. The final SetUp is paired with the TearDown that gtest runs itself.
    TearDown();
    SetUp();
  }
}

TEST_F(AccessorsTest, TheSphereIsPlacedByTheRootAndTheStaticBufferIsKept) {
  // Element 3 is the x translation, so the model's centre (0, 1, 0) lands at (10, 1, 0), while the
  // radius stays 2.5.
  entry().root.world[3] = 10.0f;
  const GuestPtr<be_f32> none;
  const uint32_t first = GetModelBoundingSphere(key_, none);
  EXPECT_EQ(first, gModelSphereBuffer.address());
  EXPECT_EQ(GetModelBoundingSphere(key_ | 0x11, none), first);
  const be_f32* sphere = GuestRecord<be_f32>(first);
  EXPECT_EQ(sphere[0], 10.0f);
  EXPECT_EQ(sphere[1], 1.0f);
  EXPECT_EQ(sphere[3], 2.5f);
  EXPECT_EQ(GetModelBoundingSphere(0x01000100, none), 0u);
}

// The checks are EXPECT, not ASSERT, so a failing one still reaches the last line, which puts the
// registry pointer back.
TEST_F(AccessorsTest, WithoutARegistryEverythingAnswersZero) {
  *gModelRegistryPointer = 0;
  const GuestPtr<be_f32> none;
  EXPECT_EQ(IsModelPlaying(key_), 0u);
  EXPECT_EQ(GetModelMatrix(key_, 0, none), 0u);
  EXPECT_EQ(GetModelEntryTime(key_), 0.0f);
  EXPECT_EQ(SetModelPartVisible(key_, 0, 0), 0u);
  EXPECT_EQ(GetModelEntryKeyByTag(0), 0u);
  EXPECT_EQ(Create(0x01000000), 0u);
  *gModelRegistryPointer = stage().work();
}

}  // namespace
}  // namespace korvend::models::test
