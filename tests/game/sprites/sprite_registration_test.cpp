// Registration of a loaded package's elements: their records and display
// lists, the flags their names choose, and the record lookup by id.

#include "game/render/gl/gl_display_list_state.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/screen_effects/render_targets.h"
#include "game/sprites/image_constants_sprite_packages.h"
#include "game/sprites/sprite_element_registration.h"
#include "tests/game/sprites/sprite_package_fixture.h"

#include <gmock/gmock.h>

namespace korvend::sprites::test {
namespace {

// Adds the two helpers these tests need on top of the package fixture: names placed in guest
// memory, and element records reached by id.
class SpriteRegistrationTest : public SpritePackageFixture {
 protected:
  // The copy runs to size() + 1 so that the terminating zero goes into guest memory along with the
  // text.
  uint32_t GuestText(const std::string& text) {
    return Guest(std::vector<uint8_t>(text.c_str(), text.c_str() + text.size() + 1));
  }
  // A destination of 0 makes the lookup return only the address, so the reference is to the pool's
  // own record and not to a copy. The id must name an element of a loaded package, because the
  // lookup answers 0 for any other.
  static SpriteElementRecord& ElementRecord(uint32_t id) {
    return *GuestRecord<SpriteElementRecord>(GetSpriteElementRecord(id, 0));
  }
};

struct FlagCase {
  int32_t slot;
  const char* name;
  uint32_t flags;
};

TEST_F(SpriteRegistrationTest, NamePrefixesChooseTheFlags) {
  // Neighbouring cases differ in one thing, the slot or a few letters. The separator after "menu"
  // is optional ("menubackdrop2") but must not be doubled ("menu__backdrop"), and a prefix one
  // letter short ("prog_mes") leaves slot 21 with just the flag of its slot.
  const FlagCase cases[] = {
      {21, "prog_mesh_a", kSpriteElementProgramRecord | kSpriteElementLockedOption13},
      {20, "prog_mesh_a", 0},
      {21, "prog_mes", kSpriteElementLockedOption13},
      {5, "menu_backdrop", kSpriteElementShaderOption5},
      {5, "menubackdrop2", kSpriteElementShaderOption5},
      {10, "menu_highlight", kSpriteElementShaderOption5},
      {15, "menu_frontlit_x", kSpriteElementShaderOption5},
      {15, "menu__backdrop", 0},
      {5, "menu_other", 0},
      {4, "menu_backdrop", 0},
      {5, "backdrop", 0},
  };
  for (const FlagCase& each : cases) {
    SCOPED_TRACE(std::to_string(each.slot) + " " + each.name);
    EXPECT_EQ(SpriteElementFlags(each.slot, GuestText(each.name)), each.flags);
  }
  EXPECT_EQ(SpriteElementFlags(5, 0), 0u);

  // The image's two slot words: package 21 (the projected texture's) and
  // none; a slot written there is flagged.
  EXPECT_EQ(SpriteElementFlags(21, GuestText("other")), kSpriteElementLockedOption13);
  EXPECT_EQ(SpriteElementFlags(20, GuestText("other")), 0u);
  *kSpriteLockedSlotB = 20;
  // The same call gave 0 before the write, so the flag follows the slot word and not a fixed
  // package number.
  EXPECT_EQ(SpriteElementFlags(20, GuestText("other")), kSpriteElementLockedOption13);
  *kSpriteLockedSlotB = -1;
}

TEST_F(SpriteRegistrationTest, EachElementGetsARecordWithTwoListsAndTheFramebufferIsReset) {
  ListDemoElements(5, "menu_backdrop");
  WritePackage(5, 1, {}, "menu_backdrop");
  // With 7 in entry 0 during the load, a registration that ended on this entry's framebuffer would
  // leave 7 and fail the check for 0.
  screen_effects::gRenderTargets->entries[0].render_target.framebuffer = 7;
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  screen_effects::gRenderTargets->entries[0].render_target.framebuffer = 0;
  EXPECT_EQ(render::DisplayListState().list_framebuffer, 0u) << "registration selects id 0 again";
  const SpritePackageSlot& slot = Slot(5);
  ASSERT_NE(slot.first_list, 0u);
  for (uint32_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // The id holds the slot above bit 16 and the element index below it: 0x50002 is element 2 of
    // slot 5, whose lists are first_list + 4 and first_list + 5.
    const SpriteElementRecord& record = ElementRecord(0x50000 | k);
    EXPECT_EQ(record.opaque_lists[0], slot.first_list + 2 * k);
    EXPECT_EQ(record.translucent_lists[0], slot.first_list + 2 * k + 1);
    EXPECT_EQ(record.opaque_lists[1] | record.translucent_lists[7], 0u);
    EXPECT_EQ(record.list_count, 1);
    EXPECT_EQ(record.lists_compiled, 1) << "the element was registered";
    EXPECT_EQ(record.flags, kSpriteElementShaderOption5) << "names menu_backdrop_0k";
  }
}

TEST_F(SpriteRegistrationTest, WithoutRendererNamesEveryListIsZero) {
  // Holding 4094 names makes the load's own request for lists fail, which must not fail the load
  // itself.
  uint32_t taken = render::glGenLists(4094);
  ASSERT_NE(taken, 0u);
  WritePackage(5);
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  EXPECT_EQ(Slot(5).first_list, 0u);
  // A first_list of 0 must not have the offsets 2k and 2k + 1 added to it: element 1 would then
  // hold lists 2 and 3, which were never given to it.
  for (uint32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(ElementRecord(0x50000 | k).opaque_lists[0], 0u);
    EXPECT_EQ(ElementRecord(0x50000 | k).translucent_lists[0], 0u);
  }
  render::glDeleteLists(taken, 4094);
}

TEST_F(SpriteRegistrationTest, RecordLookupCopiesAndRefusesIdsOutsideThePool) {
  WritePackage(5);
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  uint32_t destination = Guest(std::vector<uint8_t>(kSpriteElementRecordSize));
  uint32_t record = GetSpriteElementRecord(0x50001, destination);
  // Even with a destination the result is the pool's address, here one record past the start for
  // index 1.
  ASSERT_EQ(record, Slot(5).element_records + kSpriteElementRecordSize);
  EXPECT_EQ(Bytes(destination, kSpriteElementRecordSize), Bytes(record, kSpriteElementRecordSize));
  EXPECT_EQ(GetSpriteElementRecord(0x50003, 0), 0u) << "index = element count";
  EXPECT_EQ(GetSpriteElementRecord(0x60000, 0), 0u) << "slot without a pool";
  EXPECT_EQ(GetSpriteElementRecord(49u << 16, 0), 0u);
  // Without bit 31 this would be 0x50000, a valid id, so that bit alone causes the refusal.
  EXPECT_EQ(GetSpriteElementRecord(0x80050000u, 0), 0u) << "bit 31";
}

TEST_F(SpriteRegistrationTest, NothingRegistersUntilBothFilesArePrepared) {
  WritePackage(5);
  ASSERT_EQ(LoadSpritePackage(5), 1u);
  Slot(5).pack_done = 0;
  EXPECT_EQ(RegisterNextSpriteElement(5), 0u);
  EXPECT_EQ(RegisterNextSpriteElement(49), 0u);
  EXPECT_EQ(Slot(5).registered, 0);
  Slot(5).pack_done = 1;
  // One call registers one element, so the counter moves from 0 to 1 although the package holds
  // three.
  EXPECT_EQ(RegisterNextSpriteElement(5), 1u);
  EXPECT_EQ(Slot(5).registered, 1);
}

}  // namespace
}  // namespace korvend::sprites::test
