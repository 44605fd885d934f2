// The relocation of a checked bank copy: conversion of every record it
// reaches, offsets into addresses, names kept, sprite ids and bounds.

#include "game/models/model_package_relocation.h"
#include "tests/game/models/models_fixture.h"

#include <string>

namespace korvend::models::test {
namespace {

using RelocationTest = ModelsTest;

TEST_F(RelocationTest, EdgeCasesOfTheFile) {
  struct Case {
    const char* what;
    std::vector<StageModelSpec> models;
    uint32_t count;
  };
  StageModelSpec empty;
  empty.bound_centre = {1.0f, 2.0f, 3.0f};
  empty.bound_radius = 7.0f;
  StageModelSpec named = Simple(1);
  // The mixed case matters: a lookup may lower the name for itself, but the text in the bank has
  // to keep its capital P.
  named.groups[0].roots[0].name = "Pkg05_00";
  named.bound_radius = 5.0f;
  const Case cases[] = {
      {"an empty table", {}, 0},
      {"three empty groups keep their bounds", {empty}, 1},
      {"a name no directory holds", {named, empty}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(stage().LoadBank(1, c.models), c.count);
    const ModelBankSlot& bank = registry().banks[1];
    // A table without models still counts as loaded; the slot then says loaded with a count of 0.
    EXPECT_EQ(bank.loaded, 1u);
    EXPECT_EQ(bank.model_count, c.count);
    for (uint32_t m = 0; m < c.count; ++m) {
      const ModelHeader& header = stage().Header(1, m);
      EXPECT_EQ(header.bound_radius, c.models[m].bound_radius) << "no sprite-bearing node: bounds as stored";
      EXPECT_EQ(header.bound_centre[2], c.models[m].bound_centre[2]);
      // The model with empty groups has no root to follow, so the node checks run for the named
      // model only.
      if (header.groups[0].root == 0u) continue;
      const ModelSourceNode& root = *GuestRecord<ModelSourceNode>(header.groups[0].root);
      EXPECT_EQ(root.sprite_id, kNoSprite);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(GuestRecord<uint8_t>(root.name))), "Pkg05_00")
          << "the stored name is not lowered";
      // The tree is a root with one child, hence a child link that is set and a sibling link that
      // stays 0.
      EXPECT_NE(root.child, 0u);
      EXPECT_EQ(GuestRecord<ModelSourceNode>(root.child)->sibling, 0u);
    }
    // Empties the slot so that the next case does not start from this one's state.
    registry().banks[1] = ModelBankSlot{};
  }
}

TEST_F(RelocationTest, NoDataLeavesTheSlot) {
  ModelBankSlot& bank = registry().banks[2];
  // Marks the slot with values that a relocation would replace; finding both again shows that a
  // data address of 0 returns before anything is written.
  bank.loaded = 1;
  bank.model_count = 9;
  EXPECT_EQ(RelocateModelBank(GuestPtrTo(&bank).address(), 0), 0u);
  EXPECT_EQ(bank.loaded, 1u);
  EXPECT_EQ(bank.model_count, 9u);
}

TEST_F(RelocationTest, NodesTracksAndKeysAreConvertedAndRelocated) {
  StageModelSpec model = Simple(2);
  StageNodeSpec& root = model.groups[0].roots[0];
  root.flags = 0x03000008;
  root.position = {1.5f, -2.0f, 4.0f};
  root.frame_count = 2;
  // A key is four floats. The second key gives only two and the rest are zero, so it starts at
  // index 4 of the float array with its 8.0.
  root.tracks = {{4, {{0.0f, 1.0f, 0.5f, 0.25f}, {8.0f, 2.0f}}}};
  model.groups[0].roots[0].children[1].tracks = {};
  ASSERT_EQ(stage().LoadBank(1, {model}), 1u);
  const uint32_t data = registry().banks[1].data;
  const ModelHeader& header = stage().Header(1, 0);
  // The root and its two children.
  EXPECT_EQ(header.node_count, 3u);
  const ModelSourceNode& node = *GuestRecord<ModelSourceNode>(header.groups[0].root);
  // The file holds offsets; after relocation the link is an address inside the copy and so lies
  // above the copy's start.
  EXPECT_GT(header.groups[0].root.get(), data);
  EXPECT_EQ(node.flags, 0x03000008u);
  EXPECT_EQ(node.position[0], 1.5f);
  EXPECT_EQ(node.position[2], 4.0f);
  EXPECT_EQ(node.scale[1], 1.0f);
  EXPECT_EQ(node.frame_count, 2);
  const ModelTrack& track = *GuestRecord<ModelTrack>(node.tracks);
  EXPECT_EQ(track.channel, 4u);
  EXPECT_EQ(track.key_count, 2u);
  const be_f32* keys = GuestRecord<be_f32>(track.keys);
  EXPECT_EQ(keys[0], 0.0f);
  EXPECT_EQ(keys[2], 0.5f);
  EXPECT_EQ(keys[3], 0.25f);
  EXPECT_EQ(keys[4], 8.0f);
  // A track record takes 12 bytes. The record after the single track is the end mark, which has to
  // be converted as well or a walk over the list would run past it.
  EXPECT_EQ(GuestRecord<ModelTrack>(node.tracks + 12)->channel, kTrackListEnd);
  const ModelSourceNode& second = *GuestRecord<ModelSourceNode>(GuestRecord<ModelSourceNode>(node.child)->sibling);
  // An absent link is stored as 0 and has to stay 0; adding the bank's address would turn it into
  // a pointer to the start of the data.
  EXPECT_EQ(second.tracks, 0u);
  EXPECT_EQ(second.sibling, 0u);
}

// Every record of a list is converted and relocated by its own type; a list
// whose first record has type 0 has only that record converted.
TEST_F(RelocationTest, EveryAttachmentRecordIsConverted) {
  StageModelSpec bound = Simple(1);
  // The columns are type, options, slot key and part. Type 3 stands between two records of type 4
  // so that a conversion covering only one of the types would show.
  bound.attachments = {{4, 1, 0x40, 1}, {3, 0, 0x50, 2}, {4, 0, 0x60, 0}};
  ASSERT_EQ(stage().LoadBank(1, {bound}), 1u);
  const uint32_t data = registry().banks[1].data;
  const ModelAttachment* list = GuestRecord<ModelAttachment>(stage().Header(1, 0).attachments);
  EXPECT_EQ(list[0].type, 4u);
  EXPECT_EQ(list[0].options, 1u);
  // The slot key is an offset in the file, so 0x40 becomes the bank's address plus 0x40.
  EXPECT_EQ(list[0].slot_key, 0x40 + data);
  EXPECT_EQ(list[1].type, 3u);
  EXPECT_EQ(list[1].slot_key, 0x50 + data);
  EXPECT_EQ(list[2].part_word, 0u);
  EXPECT_EQ(list[2].slot_key, 0x60 + data);
  // The fourth record closes the list.
  EXPECT_EQ(list[3].type, 0u);
}

TEST_F(RelocationTest, AListEndedAtOnceConvertsItsFirstRecordOnly) {
  tools::BuiltModelPackage built = tools::BuildModelPackage({Simple()});
  // An attachment list of one type-0 record with stored words behind its type.
  std::vector<uint8_t> bytes = built.bytes;
  // The new list starts where the built file ended, so this size is also its offset.
  const uint32_t list = static_cast<uint32_t>(bytes.size());
  // Four little-endian words: type 0, options 7, slot key 0x70 and part 1.
  bytes.insert(bytes.end(), {0, 0, 0, 0, 7, 0, 0, 0, 0x70, 0, 0, 0, 1, 0, 0, 0});
  // The header keeps the offset of its attachment list at byte 48.
  const uint32_t field = built.headers[0] + 48;
  // Written lowest byte first, as the file stores it: an offset of 0x0234 goes in as 34 02 00 00.
  for (int i = 0; i < 4; ++i) bytes[field + i] = static_cast<uint8_t>(list >> (8 * i));
  ASSERT_EQ(stage().LoadBank(1, bytes), 1u);
  const ModelAttachment& record = *GuestRecord<ModelAttachment>(stage().Header(1, 0).attachments);
  EXPECT_EQ(record.type, 0u);
  EXPECT_EQ(record.options, 7u) << "converted";
  // The end mark stops the walk before the step that adds the bank's address, so the 0x70 stays a
  // bare offset.
  EXPECT_EQ(record.slot_key, 0x70u) << "not relocated";
}

}  // namespace
}  // namespace korvend::models::test
