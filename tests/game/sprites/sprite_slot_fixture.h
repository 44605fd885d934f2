#pragma once
// What the element buffer and lookup tests share: a package slot cleared
// before each test, model files built by the sprite package writer and
// converted into it, and a sprite name directory held by a finished load
// request.

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "tests/game/sprites/sprite_model_fixture.h"
#include "tools/name_directory_writer.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::sprites::test {

constexpr int32_t kTestSlot = 5;

class SpriteSlotFixture : public SpriteModelFixture {
 protected:
  void SetUp() override {
    SpriteModelFixture::SetUp();
    ClearSlot(kTestSlot);
    gSpritePackageHeader->directory_request = 0u;
  }
  void TearDown() override {
    gSpritePackageHeader->directory_request = 0u;
    ClearSlot(kTestSlot);
    SpriteModelFixture::TearDown();
  }

  static void ClearSlot(int32_t slot) {
    std::memset(static_cast<void*>(&Record(slot)), 0, sizeof(SpritePackageSlot));
    Record(slot).number = slot;
    std::strcpy(Record(slot).model_name, "test.mdl");
  }
  static uint32_t SlotAddress(int32_t slot = kTestSlot) { return SpritePackageSlotAddress(slot); }
  static SpritePackageSlot& Record(int32_t slot = kTestSlot) { return SpritePackageSlotAt(SpritePackageSlotAddress(slot)); }

  // Builds and converts the model and makes it the slot's model data.
  uint32_t InstallModel(const tools::SpriteModelSpec& spec, int32_t slot = kTestSlot) {
    tools::BuiltSpriteModel built = tools::BuildSpriteModel(spec);
    uint32_t data = Guest(built.bytes);
    uint32_t name = GuestPtrTo(Record(slot).model_name).address();
    EXPECT_EQ(FixupSpriteLayout(data, static_cast<uint32_t>(built.bytes.size()), name), 1u);
    Record(slot).model = data;
    return data;
  }

  // The directory as the loaded data of a finished request, in header +52.
  void InstallDirectory(const std::vector<tools::DirectoryName>& names) {
    tools::BuiltDirectory built = tools::BuildNameDirectory(names);
    ASSERT_EQ(built.error, "");
    uint32_t block = Guest(built.bytes);
    ASSERT_EQ(data::CheckDirectoryBlock(block, static_cast<uint32_t>(built.bytes.size())), "");
    data::FixupDirectoryBlock(block);
    uint32_t request = Guest(std::vector<uint8_t>(sizeof(data::LoadRequest)));
    data::InitLoadRequest(request);
    data::LoadRequest& record = *GuestRecord<data::LoadRequest>(request);
    record.state = data::kLoadComplete;
    record.data = block;
    record.size = static_cast<uint32_t>(built.bytes.size());
    gSpritePackageHeader->directory_request = request;
  }

  static uint32_t ElementOf(uint32_t model, uint32_t index) {
    return GuestRecord<be_u32>(Header(model).element_table)[index];
  }
  static uint32_t PartOf(uint32_t element, uint32_t j) { return Element(element).parts + j * sizeof(SpritePart); }
  static uint32_t GroupOf(uint32_t part, uint32_t g) { return Part(part).groups + g * sizeof(SpriteGroup); }
  static SpriteBufferTableEntry& Entry(uint32_t table, uint32_t i) {
    return GuestRecord<SpriteBufferTableEntry>(table)[i];
  }
  static uint32_t NameOf(uint32_t table, uint32_t i, uint32_t j) {
    return GuestRecord<be_u32>(Entry(table, i).names)[j];
  }
};

}  // namespace korvend::sprites::test
