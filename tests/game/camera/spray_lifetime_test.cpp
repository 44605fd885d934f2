// The title's sprays run by the effect manager's passes until they end by
// themselves: their parts emit for a while or live once, finish, and the
// spray then finishes, is purged and its release clears the holder's word.

#include "game/camera/effects/image_constants_sprays.h"
#include "game/camera/effects/spray_effects.h"
#include "game/effects/object_flags.h"
#include "tests/game/camera/group_fixture.h"

namespace korvend::camera::test {
namespace {

// The kinds the effect entries' model keys 1..8 name.
constexpr int32_t kSlotSprayKinds[] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int32_t kPassLimit = 240;

class SprayLifetimeTest : public GroupFixture {
 protected:
  void SetUp() override {
    GroupFixture::SetUp();
    for (int i = 0; i < 16; ++i) view_->view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    for (be_f32& p : view_->position) p = 0.0f;
    crt::srand(7);
  }
  // Held as an effect entry holds it: with the owner's matrix.
  uint32_t SpawnHeld(int32_t kind, uint32_t handle) {
    const uint32_t matrix = Physical(64);
    for (int i = 0; i < 16; ++i) GuestRecord<be_f32>(matrix)[i] = i % 5 == 0 ? 1.0f : 0.0f;
    const uint32_t d = Physical(sizeof(SprayDescriptor));
    *GuestRecord<SprayDescriptor>(d) = {be_u32{Floats({0.0f, 0.0f, -10.0f})}, be_u32{Floats({0.0f, 0.0f, -1.0f})},
                                        be_u32{matrix}, be_u32{0u}};
    SpawnSprayEffectIntoHandle(kind, d, handle);
    return *GuestRecord<be_u32>(handle);
  }
};

TEST_F(SprayLifetimeTest, EveryEntrySprayEndsOnceItsPartsHaveAndClearsItsHolder) {
  for (const int32_t kind : kSlotSprayKinds) {
    SCOPED_TRACE(kind);
    const uint32_t handle = Physical(4);
    const uint32_t spray = SpawnHeld(kind, handle);
    ASSERT_NE(spray, 0u);
    const SprayObject& o = ObjectAs<SprayObject>(spray);
    const std::array<uint32_t, 5> parts = {o.jet, o.tail, o.head, o.cone_a, o.cone_b};
    ASSERT_NE(o.jet | o.head | o.cone_a, 0u) << "the spray made its parts";
    int32_t passes = 0;
    while (*GuestRecord<be_u32>(handle) != 0u && passes < kPassLimit) {
      Pass();
      ++passes;
    }
    ASSERT_EQ(*GuestRecord<be_u32>(handle), 0u) << "still held after " << passes << " passes";
    EXPECT_GT(passes, 20) << "it ended by its parts, not at once";
    EXPECT_FALSE(Live(spray));
    for (uint32_t part : parts) {
      if (part == 0u) continue;
      EXPECT_NE(effects::IsObjectFlagSet(part), 0u) << "part 0x" << std::hex << part << " had finished";
      EXPECT_NE(Frame(part).flags & effects::kEffectDetached, 0u) << "and the release detached it";
    }
    Pass();  // the purge of the detached parts
  }
  EXPECT_EQ(pool_.LiveCount(), 0u) << "nothing left running";
}

}  // namespace
}  // namespace korvend::camera::test
