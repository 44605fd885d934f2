// Element ids resolved against a slot's state, the element's extent values,
// materials and buffer names, and the sprite name directory both ways.

#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_access.h"
#include "tests/game/sprites/sprite_slot_fixture.h"

#include <string>

namespace korvend::sprites::test {
namespace {

using tools::MakeSpritePart;
using tools::SpriteElementSpec;
using tools::SpriteModelSpec;

constexpr uint32_t kSlotIds = static_cast<uint32_t>(kTestSlot) << 16;

// Slot 5 with elements "a", "b" and "c", of which the directory lists "a"
// and "c"; the model is processed and the textures exist, but the package
// is not ready (its display lists would still be compiling).
class SpriteLookupTest : public SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    SpriteModelSpec spec;
    tools::SpritePartSpec part = MakeSpritePart(3, {0});
    part.groups = {tools::SpriteGroupSpec{1, {0, 1, 2}}};
    spec.elements = {SpriteElementSpec{"a", {1.0f, 2.0f, 3.0f, 4.0f}, {part}, 2},
                     SpriteElementSpec{"b", {}, {part}}, SpriteElementSpec{"c", {}, {}, 1}};
    model_ = InstallModel(spec);
    InstallDirectory({{"a", static_cast<int32_t>(kSlotIds)}, {"c", static_cast<int32_t>(kSlotIds | 2)}});
    BuildSpriteElementTable(kTestSlot, model_);
    Record().model_done = 1;
    Record().pack_done = 1;
  }

  uint32_t Text(const std::string& text) { return Guest(std::vector<uint8_t>(text.begin(), text.end() + 1)); }

  uint32_t model_ = 0;
};

TEST_F(SpriteLookupTest, IdsResolveOnlyToListedElementsOfAProcessedPackage) {
  struct Case {
    uint32_t id;
    uint32_t element;  // index into the model, or -1 for none
  };
  const Case cases[] = {
      {kSlotIds, 0},
      {kSlotIds | 1, ~0u},  // "b" is not in the directory
      {kSlotIds | 2, 2},
      {kSlotIds | 3, ~0u},  // index = element count
      {0x00310000, ~0u},    // slot 49
      {0x80050000, ~0u},    // bit 31
      {0xFFFFFFFF, ~0u},
  };
  for (const Case& c : cases) {
    uint32_t expected = c.element == ~0u ? 0u : ElementOf(model_, c.element);
    EXPECT_EQ(FindSpriteElement(c.id), expected) << std::hex << c.id;
  }

  // Each half of the load is needed; readiness is not.
  ASSERT_EQ(Record().loaded, 0);
  Record().pack_done = 0;
  EXPECT_EQ(FindSpriteElement(kSlotIds), 0u) << "textures not made";
  Record().pack_done = 1;
  Record().model_done = 0;
  EXPECT_EQ(FindSpriteElement(kSlotIds), 0u) << "model not processed";
  Record().model_done = 1;
  Record().element_table = 0u;
  EXPECT_EQ(FindSpriteElement(kSlotIds), 0u) << "no element table";
}

TEST_F(SpriteLookupTest, SlotNumbersAndTheSlotOfAnId) {
  const std::pair<int32_t, uint32_t> slots[] = {{-1, 1}, {0, 0}, {48, 0}, {49, 1}, {INT32_MIN, 1}};
  for (const auto& [slot, bad] : slots) EXPECT_EQ(IsBadSpriteSlot(slot), bad) << slot;
  EXPECT_EQ(GetSpriteIdSlot(0x00310002), 0x31u);
  EXPECT_EQ(GetSpriteIdSlot(0xFFFFFFFF), 0xFFFFu);
}

TEST_F(SpriteLookupTest, RectAndMaterialsOfAnElement) {
  uint32_t a = ElementOf(model_, 0);
  uint32_t out = Guest(std::vector<uint8_t>(16, 0x77));
  EXPECT_EQ(GetSpriteElementRect(kSlotIds, out), a + 8);
  const be_f32* values = GuestRecord<be_f32>(out);
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_EQ(values[3], 4.0f);
  EXPECT_EQ(GetSpriteElementRect(kSlotIds, 0), a + 8) << "no copy wanted";
  uint32_t untouched = Guest(std::vector<uint8_t>(16, 0x77));
  EXPECT_EQ(GetSpriteElementRect(kSlotIds | 1, untouched), 0u);
  EXPECT_EQ(Bytes(untouched, 16), std::vector<uint8_t>(16, 0x77));

  EXPECT_EQ(GetSpriteElementMaterial(kSlotIds, 0), Element(a).materials);
  EXPECT_EQ(GetSpriteElementMaterial(kSlotIds, 1), Element(a).materials + sizeof(SpriteMaterial));
  EXPECT_EQ(GetSpriteElementMaterial(kSlotIds, 2), 0u) << "n = material count";
  EXPECT_EQ(GetSpriteElementMaterial(kSlotIds, 0xFFFFFFFF), 0u) << "n = -1";
  EXPECT_EQ(GetSpriteElementMaterial(kSlotIds | 1, 0), 0u) << "unlisted element";
}

TEST_F(SpriteLookupTest, BufferWordsAreTheElementsNameArrays) {
  EXPECT_EQ(SpriteElementRecordWord(kSlotIds), 0u) << "no tables yet";
  EXPECT_EQ(SpriteElementMeshWord(kSlotIds), 0u);
  ASSERT_EQ(BuildSpriteRecordTable(SlotAddress()), 1u);
  ASSERT_EQ(BuildSpriteMeshTable(SlotAddress()), 1u);

  EXPECT_EQ(SpriteElementRecordWord(kSlotIds), Entry(Record().vertex_buffers, 0).names);
  EXPECT_EQ(SpriteElementMeshWord(kSlotIds), Entry(Record().index_buffers, 0).names);
  // The tables cover every element of the model, listed or not.
  EXPECT_EQ(SpriteElementRecordWord(kSlotIds | 1), Entry(Record().vertex_buffers, 1).names);
  EXPECT_NE(SpriteElementRecordWord(kSlotIds | 1), 0u);
  const uint32_t none[] = {kSlotIds | 2 /* no parts */, kSlotIds | 3 /* index = count */, 0x00310000, 0xFFFFFFFF};
  for (uint32_t id : none) {
    EXPECT_EQ(SpriteElementRecordWord(id), 0u) << std::hex << id;
    EXPECT_EQ(SpriteElementMeshWord(id), 0u) << std::hex << id;
  }
  ReleaseElementVertexBuffers(SlotAddress());
  ReleaseElementIndexBuffers(SlotAddress());
}

TEST_F(SpriteLookupTest, NamesAndIdsThroughTheDirectory) {
  EXPECT_EQ(LookupSpriteByName(Text("c")), static_cast<int32_t>(kSlotIds | 2));
  EXPECT_EQ(LookupSpriteByName(Text("b")), -1);
  EXPECT_EQ(LookupSpriteByName(0), -1);
  uint32_t name = GetSpriteNameById(kSlotIds | 2);
  ASSERT_NE(name, 0u);
  EXPECT_STREQ(GuestRecord<char>(name), "c");
  EXPECT_EQ(GetSpriteNameById(kSlotIds | 1), 0u);

  // A request still loading holds no data; no request at all is the same.
  uint32_t request = gSpritePackageHeader->directory_request;
  GuestRecord<data::LoadRequest>(request)->state = data::kLoadReading;
  EXPECT_EQ(LookupSpriteByName(Text("a")), -1);
  EXPECT_EQ(GetSpriteNameById(kSlotIds), 0u);
  gSpritePackageHeader->directory_request = 0u;
  EXPECT_EQ(LookupSpriteByName(Text("a")), -1);
  EXPECT_EQ(GetSpriteNameById(kSlotIds), 0u);
}

}  // namespace
}  // namespace korvend::sprites::test
