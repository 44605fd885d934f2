// Model files through conversion, compaction and relocation: word order and
// addresses after conversion, the compacted block against the writer's
// description, and damaged files that are refused whole.

#include "game/draw/texture_pack.h"
#include "game/memory/memory_hooks.h"
#include "game/sprites/sprite_model_check.h"
#include "game/sprites/sprite_model_compact.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/ui/game_memory.h"
#include "tests/game/sprites/sprite_model_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace korvend::sprites::test {
namespace {

using testing::HasSubstr;
using tools::BuildSpriteModel;
using tools::BuiltSpriteModel;
using tools::GetWord;
using tools::MakeSpriteElement;
using tools::MakeSpriteGroup;
using tools::MakeSpritePart;
using tools::SpriteElementSpec;
using tools::SpriteModelDamage;
using tools::SpriteModelSpec;
using tools::SpritePartSpec;

using SpriteModelTest = SpriteModelFixture;

// Element 0: a part with streams 0, 1, 4 and a 16-bit and a 32-bit group
// (the second with further data), then a part without streams; two
// materials and an auxiliary record. Element 1: streams 0 and 8, a 32-bit
// group, no auxiliary records. Element 2: no parts, two auxiliary records.
// In the file: 2, 0, 1.
SpriteModelSpec ThreeElements() {
  SpriteModelSpec spec;
  SpriteElementSpec alpha = MakeSpriteElement("alpha");
  // Values that a float holds exactly; the last one is read back after the conversion.
  alpha.rect = {1.5f, 2.5f, 3.5f, 4.5f};
  // Three vertices. The stream kinds are bits of the vertex format: 1 + 2 + 16 = 0x13.
  SpritePartSpec with_streams = MakeSpritePart(3, {0, 1, 4});
  with_streams.groups.push_back(MakeSpriteGroup(1, {0, 1, 2}));
  with_streams.groups.push_back(MakeSpriteGroup(2, {2, 1, 0}));
  with_streams.groups.back().flags = 0x2;
  // Further data behind the group gives it an address in "extra" after conversion, which the
  // compaction has to clear again.
  with_streams.groups.back().extra_bytes = 12;
  // No streams and an empty group: the compaction test uses this part to check that its groups
  // close up behind those of the first part.
  SpritePartSpec bare;
  bare.groups.push_back(MakeSpriteGroup(0, {}));
  alpha.parts = {with_streams, bare};
  alpha.material_count = 2;
  alpha.materials = {tools::DefaultSpriteMaterial(0), tools::DefaultSpriteMaterial(1)};
  alpha.materials[1].shader = "glow";
  alpha.materials[1].stages[1].flags = 0x5;
  alpha.aux_count = 1;
  SpriteElementSpec beta = MakeSpriteElement("beta");
  SpritePartSpec colours = MakeSpritePart(4, {0, 8}, 100.0f);
  // All four vertices are used, so 3 is the highest index that passes; RefusalNamesTheElement
  // raises one to 4.
  colours.groups.push_back(MakeSpriteGroup(2, {3, 2, 1, 0}));
  beta.parts = {colours};
  SpriteElementSpec gamma = MakeSpriteElement("gamma");
  gamma.aux_count = 2;
  spec.elements = {alpha, beta, gamma};
  // File order differs from index order, so code that takes element 0 for the first in the file
  // would subtract the wrong amount of bulk.
  spec.file_order = {2, 0, 1};
  return spec;
}

float Float(uint32_t address) { return *GuestRecord<be_f32>(address); }

TEST_F(SpriteModelTest, ConversionReversesWordsAndMakesAddresses) {
  BuiltSpriteModel model = BuildSpriteModel(ThreeElements());
  uint32_t size = static_cast<uint32_t>(model.bytes.size());
  uint32_t data = Guest(model.bytes);
  // Everything below reads the block through big-endian types, which only fits once the words are
  // converted.
  ASSERT_EQ(FixupSpriteLayout(data, size, 0), 1u);

  SpriteModelHeader& header = Header(data);
  EXPECT_EQ(header.version, 14u);
  EXPECT_EQ(header.element_count, 3u);
  // Header offsets count from the start of the block, so the address is the block plus the offset.
  EXPECT_EQ(header.element_table, data + model.layout.element_table);
  EXPECT_EQ(header.name_table, data + model.layout.name_table);
  uint32_t alpha = EntryOf(header.element_table, 0);
  EXPECT_EQ(alpha, data + model.layout.elements[0]);
  EXPECT_STREQ(GuestRecord<char>(EntryOf(header.name_table, 0)), "alpha");
  EXPECT_STREQ(GuestRecord<char>(EntryOf(header.name_table, 2)), "gamma");
  EXPECT_FLOAT_EQ(Element(alpha).rect[3], 4.5f);
  EXPECT_EQ(Element(alpha).parts, alpha + 48);

  SpritePart& part = Part(Element(alpha).parts);
  // Bits 0, 1 and 4 for streams 0, 1 and 4. The 32 bytes are three floats each for kinds 0 and 1
  // and two for kind 4: 12 + 12 + 8.
  EXPECT_EQ(part.vertex_format, 0x13u);
  EXPECT_EQ(part.vertex_size, 32u);
  EXPECT_EQ(part.streams[0], data + model.layout.first_streams[0]);
  EXPECT_FLOAT_EQ(Float(part.streams[0] + 4), 1.0f) << "stream values count up from 0";
  // Kinds 0 and 1 use 3 vertices x 3 floats = 9 values each, so kind 4 starts at 18 and its value
  // 5 is 18 + 5 = 23.
  EXPECT_FLOAT_EQ(Float(part.streams[4] + 4 * 5), 23.0f) << "kind 4 follows 9 + 9 values";
  EXPECT_EQ(part.streams[2], 0u);
  SpriteGroup& shorts = Group(part.groups);
  SpriteGroup& longs = Group(part.groups + sizeof(SpriteGroup));
  // Reversing whole words would swap neighbouring 16-bit indices: 0, 1 would come out as 1, 0.
  EXPECT_EQ(GuestRecord<be_u16>(shorts.indices)[2], 2u) << "16-bit indices converted per half-word";
  EXPECT_EQ(GuestRecord<be_u32>(longs.indices)[0], 2u) << "32-bit indices converted per word";
  EXPECT_EQ(longs.flags, 2u);
  EXPECT_NE(longs.extra, 0u);
  EXPECT_EQ(shorts.stage_sets[0], 0u) << "raw bytes stay";
  EXPECT_EQ(shorts.stage_sets[1], 0xFFu);
  EXPECT_FLOAT_EQ(shorts.bounds[1], 2.0f);

  SpriteMaterial& second = *GuestRecord<SpriteMaterial>(Element(alpha).materials + sizeof(SpriteMaterial));
  EXPECT_STREQ(second.shader_name, "glow");
  EXPECT_EQ(second.stages[0].texture_index, 1);
  EXPECT_EQ(second.stages[1].texture_index, -1);
  EXPECT_EQ(second.stages[1].flags, 5u);
  EXPECT_FLOAT_EQ(second.stages[1].matrix[15], 1.0f);
  EXPECT_FLOAT_EQ(second.diffuse[1], 1.25f) << "the colour block is 18 floats";
  EXPECT_FLOAT_EQ(second.shininess, 5.0f);
  // The writer fills word w of the r-th auxiliary record, counted from 1, with 0x100 * r + w: here
  // 0x100 + 16 = 0x110.
  EXPECT_EQ(GuestRecord<SpriteAuxRecord>(Element(alpha).aux)->words[16], 0x110u);
  // A conversion that ran past either end of the block would have changed a guard byte.
  EXPECT_TRUE(GuardsIntact(data, size));
}

// A slot past the kinds is turned into an address and cleared with the
// others, but its data is not converted (here: not a second time).
TEST_F(SpriteModelTest, StreamSlotBeyondTheKindsIsIgnored) {
  BuiltSpriteModel model = BuildSpriteModel(ThreeElements());
  uint32_t part = model.layout.first_parts[0];
  uint32_t element = model.layout.elements[0];
  // The stream offsets start 40 bytes into the part, one word per slot, so slot 13 is at 40 + 52 =
  // 92. It gets the offset of slot 4, and both slots then name the same data. The change is made
  // in the file bytes, before the copy into guest memory.
  tools::PutWord(model.bytes, part + 40 + 4 * 13, GetWord(model.bytes, part + 40 + 4 * 4));
  uint32_t size = static_cast<uint32_t>(model.bytes.size());
  uint32_t data = Guest(model.bytes);
  ASSERT_EQ(FixupSpriteLayout(data, size, 0), 1u);
  const SpritePart& record = Part(data + part);
  EXPECT_EQ(record.streams[13], record.streams[4]);
  // Stream offsets count from their element and not from the block, hence the element's own offset
  // in the sum.
  EXPECT_EQ(record.streams[13], data + element + GetWord(model.bytes, part + 40 + 4 * 4));
  // Value 1 of kind 4 is 18 + 1 = 19. A second conversion would reverse its bytes back to file
  // order and give another number.
  EXPECT_FLOAT_EQ(Float(record.streams[4] + 4), 19.0f) << "converted once";
  // The data named by two slots is counted once in the removed size.
  EXPECT_EQ(CompactSpriteModelData(data, size), model.layout.bulk);
  // The reference still reaches the part after the compaction: gamma, the one element before alpha
  // in the file, has no parts and so no bulk, and a part lies before its own streams.
  EXPECT_EQ(record.streams[13], 0u);
}

// After compaction and relocation every record is where the description
// puts it less the bulk data removed before it, the bulk is gone and the
// block is that much shorter.
TEST_F(SpriteModelTest, CompactionRemovesTheBulkAndRelocationRestoresAddresses) {
  SpriteModelSpec spec = ThreeElements();
  BuiltSpriteModel model = BuildSpriteModel(spec);
  const tools::SpriteModelLayout& layout = model.layout;
  uint32_t size = static_cast<uint32_t>(model.bytes.size());
  uint32_t data = Guest(model.bytes);
  ASSERT_EQ(FixupSpriteLayout(data, size, 0), 1u);

  uint32_t removed = CompactSpriteModelData(data, size);
  EXPECT_EQ(removed, layout.bulk);
  EXPECT_GT(removed, 0u);
  // The compaction leaves offsets where addresses were, so the relocation has to run before any
  // record is followed.
  RelocateSpriteModelData(data);

  SpriteModelHeader& header = Header(data);
  // The element table lies ahead of the bulk data and keeps its place.
  EXPECT_EQ(header.element_table, data + layout.element_table);
  // The name table holds one word for each of the three elements and is the last thing in the
  // block.
  EXPECT_EQ(header.name_table + 4 * 3, data + size - removed) << "the block ends with the name table";
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    uint32_t before = 0;
    for (uint32_t k = 0; k < 3; ++k) {
      // An element moves down by the bulk of the elements ahead of it in the file. With the order
      // 2, 0, 1, beta (1) moves by the bulk of gamma and alpha, and gamma (2) does not move.
      if (layout.elements[k] < layout.elements[i]) before += layout.bulks[k];
    }
    uint32_t element = EntryOf(header.element_table, i);
    EXPECT_EQ(element, data + layout.elements[i] - before);
    EXPECT_STREQ(GuestRecord<char>(EntryOf(header.name_table, i)), spec.elements[i].name.c_str());
    const SpriteElement& record = Element(element);
    EXPECT_EQ(record.part_count, spec.elements[i].parts.size());
    EXPECT_EQ(record.parts, spec.elements[i].parts.empty() ? 0u : element + 48);
    // The word at 36 is the material offset, counted from the element. Only the element's own bulk
    // lies between the two, so only that is subtracted; bulk of earlier elements moves both alike.
    uint32_t materials = GetWord(model.bytes, layout.elements[i] + 36) - layout.bulks[i];
    EXPECT_EQ(record.materials, element + materials);
    EXPECT_FLOAT_EQ(GuestRecord<SpriteMaterial>(record.materials)->diffuse[2], 0.5f) << "material 0 moved whole";
    if (spec.elements[i].aux_count != 0) {
      const SpriteAuxRecord& last =
          GuestRecord<SpriteAuxRecord>(record.aux)[spec.elements[i].aux_count - 1];
      // The last record shows that the whole array moved: for gamma's two records word 3 is 0x200
      // + 3 = 0x203.
      EXPECT_EQ(last.words[3], 0x100u * spec.elements[i].aux_count + 3);
    } else {
      EXPECT_EQ(record.aux, 0u);
    }
    for (uint32_t j = 0; j < record.part_count; ++j) {
      const SpritePart& part = Part(record.parts + j * sizeof(SpritePart));
      EXPECT_EQ(part.group_count, spec.elements[i].parts[j].groups.size());
      // All slots have to be 0, or the relocation would make addresses into data that is gone.
      for (uint32_t k = 0; k < kSpriteStreamSlots; ++k) EXPECT_EQ(part.streams[k], 0u) << "stream " << k;
      for (uint32_t n = 0; n < part.group_count; ++n) {
        const SpriteGroup& group = Group(part.groups + n * sizeof(SpriteGroup));
        EXPECT_EQ(group.extra, 0u);
        EXPECT_EQ(group.indices, 0u);
        // The count outlives the index data, so a nonzero count does not mean that there are
        // indices to read.
        EXPECT_EQ(group.index_count, spec.elements[i].parts[j].groups[n].indices.size());
        EXPECT_FLOAT_EQ(group.bounds[3], 4.0f);
      }
    }
  }
  // The part without streams: its groups follow the first part's groups directly.
  uint32_t alpha = EntryOf(header.element_table, 0);
  const SpritePart& first = Part(Element(alpha).parts);
  // The first part has two groups, so the second part's group is the third record of the run.
  EXPECT_EQ(Part(Element(alpha).parts + sizeof(SpritePart)).groups, first.groups + 2 * sizeof(SpriteGroup));
  EXPECT_EQ(Group(first.groups + sizeof(SpriteGroup)).flags, 2u);
  // Checked against the size before the compaction: the block itself is not reallocated, only its
  // contents get shorter.
  EXPECT_TRUE(GuardsIntact(data, size));
}

TEST_F(SpriteModelTest, ModelWithoutElementsStaysConsistent) {
  BuiltSpriteModel model = BuildSpriteModel({});
  uint32_t size = static_cast<uint32_t>(model.bytes.size());
  uint32_t data = Guest(model.bytes);
  ASSERT_EQ(FixupSpriteLayout(data, size, 0), 1u);
  EXPECT_EQ(CompactSpriteModelData(data, size), 0u);
  RelocateSpriteModelData(data);
  EXPECT_EQ(Header(data).version, 14u);
  EXPECT_EQ(Header(data).element_count, 0u);
  // The header is 20 bytes long, and with no elements the empty table starts right behind it.
  EXPECT_EQ(Header(data).element_table, data + 20);
  EXPECT_TRUE(GuardsIntact(data, size));
}

// Blocks of the game heap until it has no room even for a word; their addresses.
std::vector<uint32_t> ExhaustGameHeap() {
  std::vector<uint32_t> blocks;
  // Each size is taken until the heap refuses it, then the next smaller one fills the gaps left
  // over. Stopping at a larger size could leave room for the sort's small work array. The caller
  // has to free the returned blocks.
  for (int32_t size : {1 << 20, 1 << 16, 1 << 12, 256, 16, 4}) {
    while (uint32_t block = ui::AllocGameMemory(size, 0)) blocks.push_back(block);
  }
  return blocks;
}

// Without the sort's work array the compaction removes nothing and leaves
// every offset in file form, so the relocation gives the converted block back.
TEST_F(SpriteModelTest, WithoutRoomToSortNothingIsRemoved) {
  BuiltSpriteModel model = BuildSpriteModel(ThreeElements());
  uint32_t size = static_cast<uint32_t>(model.bytes.size());
  uint32_t data = Guest(model.bytes);
  ASSERT_EQ(FixupSpriteLayout(data, size, 0), 1u);
  // Taken between conversion and compaction, as this is the state the relocation has to bring back
  // byte for byte.
  std::vector<uint8_t> converted = Bytes(data, size);

  std::vector<uint32_t> blocks = ExhaustGameHeap();
  EXPECT_EQ(CompactSpriteModelData(data, size), 0u);
  // The heap is only needed full during the compaction; the relocation below does not depend on
  // it.
  for (uint32_t block : blocks) core::FreeGameMemory(block);
  // Even with nothing removed the addresses have become offsets, so a caller must relocate after a
  // return value of 0 too.
  EXPECT_EQ(Header(data).element_table, model.layout.element_table) << "offsets in file form";
  EXPECT_THAT(log_.Texts("sprites", spdlog::level::warn), testing::ElementsAre(HasSubstr("no room to sort 3")));
  RelocateSpriteModelData(data);
  EXPECT_EQ(Bytes(data, size), converted);
  EXPECT_TRUE(GuardsIntact(data, size));
}

// One kind of damage and a piece of the error text that shows which check caught it.
struct DamageCase {
  SpriteModelDamage damage;
  const char* check;
};

// Each variant is refused whole: logged with the file and the check, the
// header made "no model", nothing else of the block touched, and the
// compaction and relocation that follow leave it alone.
TEST_F(SpriteModelTest, DamagedFilesAreRefusedWhole) {
  // The part count is chosen to overflow: 23342214 x 184 = 4294967376, which is 2^32 + 80. In 32
  // bits the size would wrap to 80 bytes and seem to fit, so the check has to compute it wider.
  const DamageCase cases[] = {
      {SpriteModelDamage::kVersion, "version 13 is not 14"},
      {SpriteModelDamage::kTooManyElements, "element count 65536 is above 65535"},
      {SpriteModelDamage::kElementTablePastEnd, "element table at offset"},
      {SpriteModelDamage::kElementUnaligned, "is not 4-byte aligned"},
      {SpriteModelDamage::kPartCountOverflow, "(23342214 x 184 bytes) passes the end"},
      {SpriteModelDamage::kStreamPastEnd, "vertex stream at offset"},
      {SpriteModelDamage::kIndexAboveVertices, "index 3 at"},
      {SpriteModelDamage::kVertexSizeMismatch, "vertex size 36 is not the 32 bytes of format 0x13"},
      {SpriteModelDamage::kStreamSlotBeyondKinds, "stream slot 13 at offset"},
      {SpriteModelDamage::kOverlappingStreams, "converted data at offsets"},
      {SpriteModelDamage::kNameUnterminated, "is not terminated inside the block"},
      {SpriteModelDamage::kGroupsBeforeParts, "part 0's groups at"},
      {SpriteModelDamage::kNoMaterials, "element has no material offset"},
      {SpriteModelDamage::kIndexWithoutData, "group of 3 indices has no index data"},
      {SpriteModelDamage::kElementsOverlap, "elements at offsets"},
  };
  SpriteModelSpec spec = ThreeElements();
  spec.file_order.clear();
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.check);
    // Built anew for each case, so that one damage does not carry over into the next.
    BuiltSpriteModel model = BuildSpriteModel(spec);
    tools::DamageSpriteModel(model, c.damage);
    uint32_t size = static_cast<uint32_t>(model.bytes.size());
    uint32_t data = Guest(model.bytes);
    uint32_t name = Guest({'p', 'k', 'g', '0', '5', 0});
    // A recorder for this case alone, so the single error expected below cannot come from an
    // earlier one.
    korvend::test::LogRecorder log;

    EXPECT_EQ(FixupSpriteLayout(data, size, name), 0u);
    std::vector<std::string> errors = log.Texts("sprites", spdlog::level::err);
    // Exactly one error: the check ends at the first thing it finds wrong.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("pkg05"));
    EXPECT_THAT(errors[0], HasSubstr(c.check));
    // Version 13 already counts as no model and is left as it was; in the other cases the 14 has
    // to be overwritten with 0.
    EXPECT_EQ(Header(data).version, c.damage == SpriteModelDamage::kVersion ? 13u : 0u);
    std::vector<uint8_t> after = Bytes(data, size);
    // The bytes behind the 20-byte header still equal the damaged file, so the checks are done
    // before the first word is converted.
    EXPECT_TRUE(std::equal(after.begin() + 20, after.end(), model.bytes.begin() + 20)) << "only the header changed";

    // Both calls look at the version and return, which lets a loader run the same sequence after a
    // refusal.
    EXPECT_EQ(CompactSpriteModelData(data, size), 0u);
    RelocateSpriteModelData(data);
    EXPECT_EQ(Bytes(data, size), after);
    EXPECT_TRUE(GuardsIntact(data, size));
  }
}

TEST_F(SpriteModelTest, RefusalNamesTheElement) {
  SpriteModelSpec spec = ThreeElements();
  // Beta's part has 4 vertices, so 4 is the lowest index that is out of range.
  spec.elements[1].parts[0].groups[0].indices[1] = 4;
  BuiltSpriteModel model = BuildSpriteModel(spec);
  uint32_t data = Guest(model.bytes);
  EXPECT_EQ(FixupSpriteLayout(data, static_cast<uint32_t>(model.bytes.size()), 0), 0u);
  std::vector<std::string> errors = log_.Texts("sprites", spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("element 1: index 4 at"));
  EXPECT_THAT(errors[0], HasSubstr("vertex count 4"));
}

// What make_sprite_package writes into the demo data folder loads.
TEST_F(SpriteModelTest, DemoPackagesPassTheirChecks) {
  BuiltSpriteModel model = BuildSpriteModel(tools::DemoSpriteModel("pkg10"));
  EXPECT_EQ(CheckSpriteModelFile(model.bytes.data(), static_cast<uint32_t>(model.bytes.size())).check, "");
  std::vector<uint8_t> with_ids = tools::BuildSpritePack(2, {0x03050000, 0x03050001}, true);
  // The first word differs between a pack with an id table and one without, and each form has its
  // own check function.
  EXPECT_EQ(GetWord(with_ids, 0), 0x13505854u);
  EXPECT_EQ(draw::CheckTexturePackWithIds(Guest(with_ids), static_cast<uint32_t>(with_ids.size())), "");
  std::vector<uint8_t> plain = tools::BuildSpritePack(2, {}, false);
  EXPECT_EQ(GetWord(plain, 0), 0x03505854u);
  EXPECT_EQ(draw::CheckTexturePack(Guest(plain), static_cast<uint32_t>(plain.size())), "");
}

}  // namespace
}  // namespace korvend::sprites::test
