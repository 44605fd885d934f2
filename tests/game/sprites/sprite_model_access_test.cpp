// A slot's model as its readers see it: the layout only for a converted
// version-14 model, the count and names by id, and the element table, which
// keeps only the elements the sprite name directory knows.

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/memory/memory_hooks.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "tests/game/sprites/sprite_model_fixture.h"
#include "tools/name_directory_writer.h"

#include <gtest/gtest.h>

namespace korvend::sprites::test {
namespace {

// Checks what the sprite model accessors and the element table builder give for slot 5 with no
// model, with a converted model and with a changed version word. LoadModel must run before the
// other steps, since it converts the file and puts its address in the slot; LoadDirectory then
// places a finished name directory behind the package header's request. Slot and header are shared
// between tests, so SetUp clears the fields used here.
constexpr int32_t kSlot = 5;

class SpriteModelAccessTest : public SpriteModelFixture {
 protected:
  void SetUp() override {
    SpriteModelFixture::SetUp();
    slot().model = 0;
    slot().element_table = 0;
    gSpritePackageHeader->directory_request = 0;
  }

  static SpritePackageSlot& slot() { return SpritePackageSlotAt(SpritePackageSlotAddress(kSlot)); }

  // A converted model of elements "alpha", "beta", "gamma" in slot 5.
  uint32_t LoadModel() {
    tools::SpriteModelSpec spec;
    // An element's id is the slot in the upper half and its index here in the lower: "gamma" is 5
    // << 16 | 2 = 0x00050002.
    for (const char* name : {"alpha", "beta", "gamma"}) spec.elements.push_back(tools::MakeSpriteElement(name));
    tools::BuiltSpriteModel model = tools::BuildSpriteModel(spec);
    uint32_t data = Guest(model.bytes);
    // EXPECT and not ASSERT, because a fatal check can only stand in a function that returns void.
    EXPECT_EQ(FixupSpriteLayout(data, static_cast<uint32_t>(model.bytes.size()), 0), 1u);
    slot().model = data;
    return data;
  }

  // A loaded directory of the given names behind the header's request.
  void LoadDirectory(const std::vector<tools::DirectoryName>& names) {
    tools::BuiltDirectory directory = tools::BuildNameDirectory(names);
    ASSERT_EQ(directory.error, "");
    uint32_t block = Guest(directory.bytes);
    data::FixupDirectoryBlock(block);
    // A zeroed record with state, data and size filled in passes for a finished load, so no loader
    // has to run.
    uint32_t request = Guest(std::vector<uint8_t>(sizeof(data::LoadRequest)));
    data::LoadRequest& record = data::LoadRequestAt(request);
    record.state = data::kLoadComplete;
    record.data = block;
    record.size = static_cast<uint32_t>(directory.bytes.size());
    gSpritePackageHeader->directory_request = request;
  }
};

TEST_F(SpriteModelAccessTest, LayoutCountAndNamesOnlyForAConvertedModel) {
  EXPECT_EQ(GetSpriteLayout(kSlot), 0u) << "no model data";
  EXPECT_EQ(GetSpriteElementCount(kSlot), 0u);
  EXPECT_EQ(GetSpriteElementName(kSlot << 16), 0u);

  uint32_t data = LoadModel();
  EXPECT_EQ(GetSpriteLayout(kSlot), data);
  EXPECT_EQ(GetSpriteElementCount(kSlot), 3u);
  EXPECT_STREQ(GuestRecord<char>(GetSpriteElementName(kSlot << 16 | 2)), "gamma");
  EXPECT_EQ(GetSpriteElementName(kSlot << 16 | 3), 0u) << "index equal to the count";
  // Slots run from 0 to 48; these are the neighbours on both sides.
  for (int32_t bad : {-1, 49}) EXPECT_EQ(GetSpriteLayout(bad), 0u) << bad;
  // 0x80050000 has 0x8005 as its slot half, which is out of range whether read as signed or
  // unsigned.
  EXPECT_EQ(GetSpriteElementName(0x80000000u | kSlot << 16), 0u);

  // The rest of the block stays converted, so the version word alone decides.
  Header(data).version = 13;
  EXPECT_EQ(GetSpriteLayout(kSlot), 0u);
  EXPECT_EQ(GetSpriteElementCount(kSlot), 0u);
}

TEST_F(SpriteModelAccessTest, ElementTableKeepsOnlyNamesOfTheDirectory) {
  uint32_t data = LoadModel();
  LoadDirectory({{"alpha", kSlot << 16}, {"gamma", kSlot << 16 | 2}});
  BuildSpriteElementTable(kSlot, data);
  ASSERT_NE(slot().element_table, 0u);
  const be_u32* entries = GuestRecord<be_u32>(slot().element_table);
  uint32_t elements = Header(data).element_table;
  EXPECT_EQ(entries[0], EntryOf(elements, 0));
  EXPECT_EQ(entries[1], 0u) << "beta is not in the directory";
  EXPECT_EQ(entries[2], EntryOf(elements, 2));
  // The slot is not released in this test, so the table has to be freed by hand.
  core::FreeGameMemory(slot().element_table);
}

TEST_F(SpriteModelAccessTest, ElementTableWithoutDirectoryOrModel) {
  uint32_t data = LoadModel();
  BuildSpriteElementTable(kSlot, data);
  ASSERT_NE(slot().element_table, 0u);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(GuestRecord<be_u32>(slot().element_table)[i], 0u) << i;
  core::FreeGameMemory(slot().element_table);
  // Cleared so that a table from the second build could not be mistaken for this one.
  slot().element_table = 0;

  Header(data).version = 0;
  BuildSpriteElementTable(kSlot, data);
  EXPECT_EQ(slot().element_table, 0u) << "no model: no table";
}

}  // namespace
}  // namespace korvend::sprites::test
