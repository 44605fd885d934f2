// Scene packages from the writer, converted in place at a fixed guest
// address and compared byte for byte with what the file held.

#include "game/data/scene_package_relocation.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::data {
namespace {

using Bytes = std::vector<uint8_t>;
using tools::BuiltScenePackage;
using tools::ScenePackageSpec;

// Converts packages from the scene package writer at kBase in guest memory and compares the result
// with the file's bytes. A test may first edit count or offset words with SetFileWord; Convert
// then loads the file, relocates it and reads the same length back. Expected bytes are Reversed
// for a word swapped out of file order, Span for bytes kept as stored, or BigEndian for a known
// value, such as an offset turned into kBase plus itself. The tests share one guest block, which
// each conversion overwrites from its start.
constexpr uint32_t kBase = 0x6D400000;
constexpr uint32_t kRegionSize = 0x10000;

uint32_t FileWord(const Bytes& bytes, uint32_t at) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}
void SetFileWord(Bytes& bytes, uint32_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

class ScenePackageRelocationTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    vela::GuestMemory::Reserve();
    // A function-local static is initialised once per process, so the region is committed a single
    // time even when the suite is set up again for repeated runs.
    static const bool committed = [] {
      vela::GuestMemory::Commit(kBase, kRegionSize, "scene package test block");
      return true;
    }();
    (void)committed;
  }

  // Loads the file bytes at kBase, converts them and gives the result back.
  static Bytes Convert(const Bytes& file) {
    // The file must fit in the 0x10000 bytes of the region. Bytes past its end may be left over
    // from earlier conversions and are not returned.
    std::memcpy(GuestRecord<uint8_t>(kBase), file.data(), file.size());
    RelocateScenePackage(kBase);
    return Bytes(GuestRecord<uint8_t>(kBase), GuestRecord<uint8_t>(kBase) + file.size());
  }

  static BuiltScenePackage Full() { return tools::BuildScenePackage({{tools::MakeFullSceneModel("m")}}); }
};

Bytes Reversed(const Bytes& bytes, uint32_t at) { return {bytes[at + 3], bytes[at + 2], bytes[at + 1], bytes[at]}; }
Bytes Span(const Bytes& bytes, uint32_t at, uint32_t length) {
  return Bytes(bytes.begin() + at, bytes.begin() + at + length);
}
Bytes BigEndian(uint32_t value) {
  return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

TEST_F(ScenePackageRelocationTest, TwoModelPackageMatchesItsConvertedRendering) {
  ScenePackageSpec spec{{tools::MakeFullSceneModel("first"), tools::MakeFullSceneModel("second")}};
  spec.models[1].curve_set.reset();
  spec.models[1].head_data.clear();
  EXPECT_EQ(Convert(tools::BuildScenePackage(spec).bytes), tools::BuildConvertedScenePackage(spec, kBase));
}

TEST_F(ScenePackageRelocationTest, FieldsConvertAtTheirOwnWidth) {
  BuiltScenePackage package = Full();
  Bytes& file = package.bytes;
  const tools::SceneModelLayout& model = package.layout.models[0];
  uint32_t leaf = model.nodes[0];
  // Even an offset this small has to become an address, 0x6D400004; the node +28 row below shows
  // that only 0 is left alone.
  SetFileWord(file, model.model + 52, 4);  // an offset of 4: the word after the list's 0 word
  Bytes out = Convert(file);

  struct Row {
    const char* what;
    uint32_t at;
    Bytes expected;
  };
  // Each row compares four bytes, so a swap of the wrong width shows. At node +20 only the first
  // two bytes trade places, where a 32-bit swap would put 00 5A in front.
  const Row rows[] = {
      {"model list word", 0, BigEndian(kBase + model.model)},
      {"model +8 end time", model.model + 8, Reversed(file, model.model + 8)},
      {"model +16 stored", model.model + 16, Span(file, model.model + 16, 4)},
      {"model +24 signed height", model.model + 24, BigEndian(static_cast<uint32_t>(-240))},
      {"model +52 offset 4", model.model + 52, BigEndian(kBase + 4)},
      {"node +20: b0 b1 b2 b3 become b1 b0 b2 b3", leaf + 20, {file[leaf + 21], file[leaf + 20], 0x5A, 0x00}},
      {"node +28 offset 0 stays 0", leaf + 28, BigEndian(0)},
      {"mesh +0 stored colour", model.meshes, {0x10, 0x20, 0x30, 0x40}},
      {"mesh +4 and +6 as halves", model.meshes + 4, {0x01, 0x02, 0x03, 0x04}},
      {"channel record +0 stored", FileWord(file, model.nodes[3] + 40), {0xC1, 0xC2, 0xC3, 0xC4}},
      {"frame id", FileWord(file, model.meshes + 16) + 12, BigEndian(7)},
  };
  for (const Row& row : rows) EXPECT_EQ(Span(out, row.at, 4), row.expected) << row.what;
  EXPECT_EQ(out[leaf + 22], 0x5A);
  EXPECT_EQ(out[model.nodes[3] + 22], 0x77);
  EXPECT_EQ(out[model.nodes[1] + 23], 3) << "kind is stored";
}

TEST_F(ScenePackageRelocationTest, KeyCountDecidesHowManyValuesConvert) {
  struct Case {
    uint32_t count;
    uint32_t converted;
  };
  // A single key is one value, while from two keys on each key takes three: 2 gives 6 and 3 gives
  // 9. With count 2, values 6 to 8 must keep their file bytes.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 6}, Case{3, 9}}) {
    SCOPED_TRACE(c.count);
    BuiltScenePackage package = Full();
    Bytes& file = package.bytes;
    // Curve 12 of the model's set holds 3 keys: 9 values nobody else reaches.
    uint32_t curve = package.layout.models[0].curve_set + 12 * 8;
    uint32_t values = FileWord(file, curve + 4);
    SetFileWord(file, curve, c.count);
    Bytes out = Convert(file);
    EXPECT_EQ(Span(out, curve, 4), BigEndian(c.count));
    EXPECT_EQ(Span(out, curve + 4, 4), BigEndian(kBase + values)) << "the offset is relocated whatever the count";
    for (uint32_t v = 0; v < 9; ++v) {
      Bytes expected = v < c.converted ? Reversed(file, values + v * 4) : Span(file, values + v * 4, 4);
      EXPECT_EQ(Span(out, values + v * 4, 4), expected) << "value " << v;
    }
  }
}

TEST_F(ScenePackageRelocationTest, NonPositiveCountsSkipTheirTables) {
  struct Case {
    const char* what;
    uint32_t field;  // count field to overwrite, relative to what `owner` gives
    int32_t count;
    bool lists_untouched;
    bool meshes_untouched;
  };
  // Word 32 of the model counts node lists and word 40 counts meshes. Each row disables one table
  // and expects the other to convert, so a skipped table must not end the whole conversion. Read
  // as unsigned, -1 and -5 would be huge counts.
  const Case cases[] = {
      {"no node lists", 32, 0, true, false},
      {"negative node-list count", 32, -1, true, false},
      {"no meshes", 40, 0, false, true},
      {"negative mesh count", 40, -5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuiltScenePackage package = Full();
    Bytes& file = package.bytes;
    const tools::SceneModelLayout& model = package.layout.models[0];
    SetFileWord(file, model.model + c.field, static_cast<uint32_t>(c.count));
    Bytes out = Convert(file);
    EXPECT_EQ(Span(out, model.model + c.field, 4), BigEndian(static_cast<uint32_t>(c.count)));
    uint32_t lists_end = model.meshes;  // lists, nodes and what nodes reach come before the mesh table
    // Comparing the equality with the flag tests both directions: a skipped table must match the
    // file, and a converted one must differ from it.
    EXPECT_EQ(Span(out, model.lists, lists_end - model.lists) == Span(file, model.lists, lists_end - model.lists),
              c.lists_untouched);
    EXPECT_EQ(Span(out, model.meshes, 20) == Span(file, model.meshes, 20), c.meshes_untouched);
    EXPECT_EQ(Span(out, model.curve_set, 4), Reversed(file, model.curve_set)) << "the curve set converts anyway";
  }
}

// A list record is a count and an offset to its nodes. With count 0 the offset still becomes an
// address, but the node behind it keeps its file bytes, and the conversion goes on to the other
// list.
TEST_F(ScenePackageRelocationTest, NodeListWithoutNodesConvertsItsRecordOnly) {
  BuiltScenePackage package = Full();
  Bytes& file = package.bytes;
  const tools::SceneModelLayout& model = package.layout.models[0];
  SetFileWord(file, model.lists, 0);  // list 0 held the leaf node
  uint32_t nodes = FileWord(file, model.lists + 4);
  Bytes out = Convert(file);
  EXPECT_EQ(Span(out, model.lists + 4, 4), BigEndian(kBase + nodes));
  EXPECT_EQ(Span(out, nodes, 48), Span(file, nodes, 48));
  EXPECT_NE(Span(out, model.nodes[1], 4), Span(file, model.nodes[1], 4)) << "the root list's nodes still convert";
}

TEST_F(ScenePackageRelocationTest, NullModelIsIgnored) {
  Bytes file = Full().bytes;
  std::memcpy(GuestRecord<uint8_t>(kBase), file.data(), file.size());
  // The package is loaded at kBase although the model address is 0, so that any write through the
  // second argument would show up in the comparison.
  RelocateLoadedBlock(0, kBase);
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(kBase), file.data(), file.size()), 0);
}

}  // namespace
}  // namespace korvend::data
