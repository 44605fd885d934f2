// The authored kind and variant tables: every handler word names a routine
// of the kind behaviours, every one of those routines is used, and every
// sprite id names an element of the demo stage's packages or none.

#include "game/actors/actor_aim.h"
#include "game/actors/actor_effects.h"
#include "game/actors/actor_homing.h"
#include "game/actors/actor_sprite_draws.h"
#include "game/actors/actor_streaks.h"
#include "game/actors/actor_update_handlers.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/title_image.h"
#include "tools/demo_sprite_packages.h"

#include <gtest/gtest.h>

#include <set>

namespace korvend::actors::test {
namespace {

// Handler words are guest addresses, so they can be resolved only once the title image is loaded
// and a function table is installed. Both are done once for the suite, which is enough because the
// tests only read the tables.
class ActorKindTableTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    // Static storage keeps the table alive after this function returns, while the tests still
    // resolve words against it.
    static const GuestFunctionTable table = TitleFunctionsWith({});
    InstallGuestFunctionTable(table);
  }
};

// The check runs both ways: the first loop resolves each word and collects it in a set, the second
// looks up each listed routine in that set. A new behaviour is covered only once it is added to
// the second list.
TEST_F(ActorKindTableTest, EveryKindNamesRegisteredHandlersAndTogetherTheyUseEveryBehaviour) {
  std::set<uint32_t> used;
  for (int32_t k = 0; k < kActorKindCount; ++k) {
    const ActorKindEntry& e = ActorKindTableEntry(k);
    for (uint32_t word : {e.on_spawn.get(), e.on_update.get(), e.on_draw.get(), e.on_release.get()}) {
      // A slot that does nothing still has to hold a word, such as that of EmptyActorHandler. A
      // zero ends the test at once, while an unresolved word is reported and the loop goes on.
      ASSERT_NE(word, 0u) << "kind " << k;
      EXPECT_NE(ResolveIndirectFunction(word), nullptr) << "kind " << k << " names 0x" << std::hex << word;
      used.insert(word);
    }
  }
  for (uint32_t handler :
       {GuestAddressOf<&DrawHandlerSprite>(), GuestAddressOf<&DrawHandlerSpriteUnlessFinished>(),
        GuestAddressOf<&DrawActorTumblingSprite>(), GuestAddressOf<&DrawActorStreak>(),
        GuestAddressOf<&DrawActorStreakSprite0>(), GuestAddressOf<&EmptyActorHandler>(),
        GuestAddressOf<&InitActorStreakLength>(), GuestAddressOf<&SpawnHandlerAimEffectsInstance>(),
        GuestAddressOf<&SpawnHandlerAimEffect>(), GuestAddressOf<&SpawnHandlerEffect>(),
        GuestAddressOf<&UpdateHandlerExpireByRange>(), GuestAddressOf<&UpdateHandlerBallistic>(),
        GuestAddressOf<&UpdateHandlerProximitySound>(), GuestAddressOf<&ReleaseHandlerEffects>(),
        GuestAddressOf<&ReleaseHandlerEffectsAndSound>(), GuestAddressOf<&UpdateHandlerHoming>(),
        GuestAddressOf<&UpdateHandlerHomingProximitySound>()}) {
    EXPECT_TRUE(used.contains(handler)) << "0x" << std::hex << handler << " is used by no kind";
  }
  // The launcher's shots and the scene's timed records fly to their range;
  // the targeted missile homes with its sound and effects.
  EXPECT_EQ(ActorKindTableEntry(2).on_update, GuestAddressOf<&UpdateHandlerHomingProximitySound>());
  EXPECT_EQ(ActorKindTableEntry(2).on_spawn, GuestAddressOf<&SpawnHandlerAimEffect>());
  EXPECT_EQ(ActorKindTableEntry(2).on_release, GuestAddressOf<&ReleaseHandlerEffectsAndSound>());
  for (int32_t k : {0, 1, 13, 14}) {
    EXPECT_EQ(ActorKindTableEntry(k).on_update, GuestAddressOf<&UpdateHandlerExpireByRange>()) << k;
  }
  EXPECT_EQ(ActorKindTableEntry(13).on_draw, GuestAddressOf<&DrawActorStreakSprite0>());
  EXPECT_EQ(ActorKindTableEntry(14).on_release, GuestAddressOf<&ReleaseHandlerEffectsAndSound>());
}

TEST_F(ActorKindTableTest, EverySpriteIdNamesADemoPackageElementOrNone) {
  for (int32_t row = 0; row < kActorVariantRows; ++row) {
    for (int32_t k = 0; k < kActorKindCount; ++k) {
      const ActorVariantRecord& v = (*ActorVariantTable)[static_cast<size_t>(row)][static_cast<size_t>(k)];
      // Slot 0 has to be filled because the detail level falls back to 0 when a farther sprite is
      // missing; the other slots may be empty.
      EXPECT_NE(v.sprite_id[0], 0xFFFFFFFFu) << "every kind has a near sprite: row " << row << " kind " << k;
      for (const be_u32& id : v.sprite_id) {
        // Without this skip the "none" value would split into package 0xFFFF and element 0xFFFF
        // and fail both checks.
        if (id == 0xFFFFFFFFu) continue;
        // The upper half is the package and the lower half the element: 0x00150003 is element 3 of
        // package 21.
        const uint32_t package = id >> 16;
        const uint32_t element = id & 0xFFFFu;
        EXPECT_TRUE(package >= 20u && package <= 22u) << std::hex << id;
        // Elements count from zero, so an id equal to the element count is already out of range.
        EXPECT_LT(element, tools::DemoPackageElementCount(package)) << std::hex << id;
      }
    }
  }
}

}  // namespace
}  // namespace korvend::actors::test
