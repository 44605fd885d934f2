// The transform-slot table: keys with the smallest free slot number, a full
// table, compact removal, transient removal, enable masks, the placement
// matrix with its inverse, and the codes and groups a slot is refused for.

#include "game/collision/transform_slots.h"
#include "tests/game/collision/collision_fixture.h"
#include "tests/support/log_recorder.h"

#include <functional>
#include <string>

namespace korvend::collision::test {
namespace {

// Runs a list of small cases against the global slot table, adding, removing, enabling and placing
// slots and then reading the entries back by position. The cases use one code whose low six bits
// select the mesh and whose next bits select the group. A slot's key is that code with the slot
// number added from bit 10 up, so code 67 with number 2 gives 67 + 2048 = 2115. The fixture
// installs group 1 before the cases run, and table and count are cleared before each case.
constexpr uint32_t kCode = 1u << 6 | 3u;  // group 1, mesh 3

class TransformSlotsTest : public CollisionTest {
 protected:
  void SetUp() override {
    CollisionTest::SetUp();
    korvend::test::InstallCollisionGroup(1, korvend::test::BoxGroup(13));
  }
  // Compares the raw bytes, so a field left over from a removed slot shows even if no case names
  // it.
  static bool Zero(const TransformSlot& slot) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&slot);
    for (size_t i = 0; i < sizeof(slot); ++i) {
      if (bytes[i] != 0) return false;
    }
    return true;
  }
};

// The name goes into the trace of a failure, since all cases share one test body.
struct SlotCase {
  std::string name;
  std::function<void()> run;
};

TEST_F(TransformSlotsTest, TableCases) {
  const SlotCase cases[] = {
      {"a full table refuses the 65th and keeps 64",
       [] {
         // The numbers run from 0 to 63 in order, so the keys go from 67 to 67 + 63 * 1024 =
         // 64579. A failed assertion leaves only this lambda, and the next case still runs.
         for (uint32_t n = 0; n < 64; ++n) ASSERT_EQ(AddTransformSlotSwapped(kCode, 0, 2), kCode | n << 10) << n;
         EXPECT_EQ(AddTransformSlotSwapped(kCode, 0, 2), 0u);
         EXPECT_EQ(TransformSlotCount(), 64);
       }},
      {"numbers 0 and 2 come back, at the end of the table",
       [] {
         for (int i = 0; i < 3; ++i) AddTransformSlot(kCode, 1, 0);
         // Despite its name the call takes the slot out of the table: the next two additions get
         // numbers 0 and 2 again, which they could not if those slots were still there.
         EXPECT_EQ(FindTransformSlot(kCode), 1);
         EXPECT_EQ(FindTransformSlot(kCode | 2u << 10), 1);
         EXPECT_EQ(AddTransformSlot(kCode, 1, 0), kCode);
         EXPECT_EQ(AddTransformSlot(kCode, 1, 0), kCode | 2u << 10);
         // The slot with number 1 has moved down to position 0. Position and number are therefore
         // independent, and a caller must keep the key and not the position.
         EXPECT_EQ(SlotAt(0).slot_number, 1);
         EXPECT_EQ(SlotAt(1).slot_number, 0);
         EXPECT_EQ(SlotAt(2).slot_number, 2);
       }},
      {"a removal zeroes the last used position and position 63",
       [] {
         for (int i = 0; i < 3; ++i) AddTransformSlot(kCode, 1, 0);
         SlotAt(63).key = 0x1234;  // an entry past the used ones is copied down, then cleared
         // Every later entry moves down one place, including those beyond the count, which is how
         // the mark at 63 ends up at 62.
         EXPECT_EQ(RemoveTransformSlotAt(GuestPtrTo(&SlotAt(0)).address()), 1);
         EXPECT_EQ(TransformSlotCount(), 2);
         EXPECT_EQ(SlotAt(0).slot_number, 1);
         EXPECT_TRUE(Zero(SlotAt(2)));
         EXPECT_EQ(SlotAt(62).key, 0x1234u);
         EXPECT_TRUE(Zero(SlotAt(63)));
       }},
      {"three leading transients all go",
       [] {
         // Adjacent transients at the front catch a loop that steps on after a removal and so
         // skips the entry that has just moved into the gap.
         for (int i = 0; i < 3; ++i) AddTransformSlot(kCode, 1, 1);
         const uint32_t kept = AddTransformSlot(kCode, 1, 0);
         // A value of 7 counts as transient too: anything but 0 does here.
         AddTransformSlot(kCode, 1, 7);
         RemoveTransientTransformSlots();
         ASSERT_EQ(TransformSlotCount(), 1);
         EXPECT_EQ(SlotAt(0).key, kept);
       }},
      {"mask 2 waits for its enable, and (1) reverses it",
       [] {
         AddTransformSlot(kCode, 1, 0);
         // This variant takes the last two arguments the other way round, so the mask is 2 and the
         // transient value 0.
         AddTransformSlotSwapped(kCode, 0, 2);
         EXPECT_EQ(SlotAt(0).enable, 1u);
         EXPECT_EQ(SlotAt(1).enable, 0u);
         EXPECT_EQ(EnableTransformSlotsByMask(2), 1);
         EXPECT_EQ(SlotAt(0).enable, 0u);
         EXPECT_EQ(SlotAt(1).enable, 1u);
         EnableTransformSlotsByMask(1);
         EXPECT_EQ(SlotAt(0).enable, 1u);
         EXPECT_EQ(SlotAt(1).enable, 0u);
       }},
      {"an unknown key changes nothing",
       [] {
         const uint32_t key = AddTransformSlot(kCode, 1, 0);
         GuestStackScratch m(64);
         // One past a live key is mesh 4 with the same slot number, which is not in the table.
         EXPECT_EQ(SetTransformSlotMatrix(key + 1, GuestPtr<be_f32>(m.address())), 0);
         EXPECT_EQ(SetTransformSlotMatrix(key, GuestPtr<be_f32>{}), 0);
         EXPECT_EQ(FindTransformSlot(key + 1), 0);
         EXPECT_EQ(SlotAt(0).has_matrix, 0u);
         EXPECT_EQ(TransformSlotCount(), 1);
       }},
      {"a matrix and its inverse",
       [] {
         const uint32_t key = AddTransformSlot(kCode, 1, 0);
         EXPECT_EQ(SlotAt(0).matrix[0], 1.0f) << "the initial placement";
         EXPECT_EQ(SlotAt(0).info_word, 0u);
         GuestStackScratch m(64);
         be_f32* f = m.as<be_f32>();
         // Indices 0, 5, 10 and 15 are the diagonal. With the two writes below, this is a scale by
         // 2 and a move of 4 along x.
         for (int i = 0; i < 16; ++i) f[i] = i % 5 == 0 ? 2.0f : 0.0f;
         f[15] = 1.0f;
         f[3] = 4.0f;
         EXPECT_EQ(SetTransformSlotMatrix(key, GuestPtr<be_f32>(m.address())), 1);
         EXPECT_EQ(SlotAt(0).has_matrix, 1u);
         EXPECT_EQ(SlotAt(0).matrix[3], 4.0f);
         // Undoing x' = 2x + 4 gives x = 0.5x' - 2, hence 0.5 and -2.
         EXPECT_EQ(SlotAt(0).inverse[0], 0.5f);
         EXPECT_EQ(SlotAt(0).inverse[3], -2.0f);
       }},
      {"a group still loading is refused",
       [] {
         GroupAt(4).references = 1;  // submitted, not completed
         EXPECT_EQ(AddTransformSlot(4u << 6, 1, 0), 0u);
         EXPECT_EQ(AddTransformSlot(2u << 6, 1, 0), 0u) << "nor an unloaded one";
         EXPECT_EQ(TransformSlotCount(), 0);
       }},
      {"group 10 and element 13 are refused, logged once per code",
       [] {
         korvend::test::LogRecorder log;
         EXPECT_EQ(AddTransformSlot(10u << 6, 1, 0), 0u);
         EXPECT_EQ(AddTransformSlot(10u << 6, 1, 0), 0u);
         EXPECT_EQ(AddTransformSlot(1u << 6 | 13u, 1, 0), 0u);
         // Three refusals but two distinct codes, 640 twice and 77 once, so two warnings.
         EXPECT_EQ(log.Texts("collision", spdlog::level::warn).size(), 2u);
         EXPECT_EQ(TransformSlotCount(), 0);
       }},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is stored apart from the table, so both must be reset or a case would start with
    // the slots of the one before.
    std::memset(static_cast<void*>(gTransformSlotTable.get()), 0, sizeof(TransformSlotTable));
    *gTransformSlotCount = 0;
    c.run();
  }
}

}  // namespace
}  // namespace korvend::collision::test
