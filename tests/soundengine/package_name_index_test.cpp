// A package's name index over node, item and group tables written with the
// package writer: the two lookups, the enumeration with its layout
// positions, and damaged links.

#include "soundengine/files/file_texts.h"
#include "soundengine/files/package_name_index.h"
#include "tests/soundengine/package_fixture.h"
#include "tests/support/watchdog.h"
#include "tools/column_table_writer.h"

#include <functional>

namespace korvend::soundengine::test {
namespace {

using tools::IndexGroupSpec;
using tools::IndexItemSpec;
using tools::IndexNodeSpec;

// Root with "music" (rows 0 and 1, group 0) and "sfx" (rows 2 and 3,
// group 1); row 2 is stored packed, rows 2 and 3 share ID 3.
struct IndexSpec {
  std::vector<IndexNodeSpec> nodes{{"", 0, -1}, {"music", 2, 0}, {"sfx", 0, 2}};
  std::vector<IndexItemSpec> items{{0, 1, -4, 0}, {0, 0, 0, 0}, {0, 1, -5, 0}, {0, 0, 0, 0},
                                   {0, 6, 0, 0},  {1, 7, 2, 0}, {0, 0, 1, 0},  {1, 0, -3, 0}};
  std::vector<IndexGroupSpec> groups{{"stream", 0}, {"bank", 16}};
};

class NameIndexTest : public EngineTest, public PackageFixture {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SetDirectory({{"music", "a.wav", 100, 100, 0, 1, "", 0},
                  {"music", "b.wav", 50, 50, 100, 2, "", 0},
                  {"sfx", "hit.wav", 30, 60, 150, 3, "", 0},
                  {"sfx", "miss.wav", 20, 20, 180, 3, "", 0}},
                 false);
    Package().header.id_index = 1u;
    Build(IndexSpec{});
  }
  void Build(const IndexSpec& spec) { SetNameIndex(spec.nodes, spec.items, spec.groups); }
  uint32_t Text(const char* text) { return text != nullptr ? arena_.Text(text) : 0u; }
  uint64_t ById(const char* path, const char* group, uint32_t id) {
    return FindPackageEntryByIdInPath(package_, Text(path), Text(group), id, location_);
  }
  uint64_t ByPath(const char* path, const char* group, const char* file) {
    std::memset(GuestRecord<uint8_t>(location_), 0xAB, sizeof(PackageEntryLocation));
    FindPackageEntryByPathIndex(package_, Text(path), Text(group), Text(file), location_);
    return Location().offset;
  }
  // Lists the entries under the path; the results stay at results_.
  int32_t List(const char* path, int32_t capacity, uint32_t mode) {
    results_ = arena_.Take(static_cast<uint32_t>(capacity) * sizeof(NameIndexResult));
    const uint32_t query = arena_.Take(sizeof(NameIndexQuery));
    *GuestRecord<NameIndexQuery>(query) = {Text(path), 0u, 0u, results_, capacity, 0u, kNameQueryByPath};
    return SearchNameIndex(IndexAddress(), query, mode);
  }
  const NameIndexResult& Result(int k) const { return GuestRecord<NameIndexResult>(results_)[k]; }

  uint32_t results_ = 0;
};

TEST_F(NameIndexTest, EntriesAreFoundByPathOrByIdWithinADirectory) {
  EXPECT_EQ(ByPath("sfx", nullptr, "SFX\\Miss.wav"), 180u);
  EXPECT_EQ(Location().stored_size, 20u);
  EXPECT_EQ(ByPath("/sfx", "BANK", "sfx/hit.wav"), 150u);
  EXPECT_EQ(Location().extracted_size, 60u);
  EXPECT_EQ(ByPath("sfx", "stream", "sfx/hit.wav"), 0u);  // another group
  EXPECT_EQ(ByPath("sfx", "none", "sfx/hit.wav"), 0u);
  EXPECT_EQ(ByPath("", nullptr, "music/b.wav"), 100u);    // from the root, through every directory
  EXPECT_EQ(ByPath("sfx/deeper", nullptr, "sfx/hit.wav"), 150u);  // a directory of entries ends the walk
  EXPECT_EQ(ByPath("nowhere", nullptr, "sfx/hit.wav"), 0u);

  Package().position = 0x4000;
  EXPECT_EQ(ById("sfx", nullptr, 3), 0x4000u + 150u);  // the first entry of the ID
  EXPECT_EQ(ById("music", "stream", 2), 0x4000u + 100u);
  EXPECT_EQ(ById("music", nullptr, 3), 0u);
  Package().header.id_index = 0u;
  EXPECT_EQ(ById("sfx", nullptr, 3), 0u);
}

TEST_F(NameIndexTest, GroupsAreFoundByFoldedNameAndAZeroAlignmentCountsAsOne) {
  const uint32_t out = arena_.Take(8);
  auto* words = GuestRecord<be_i32>(out);
  struct Case {
    const char* name;
    uint32_t result;
    int32_t row, alignment;
  };
  for (const Case c : {Case{"stream", 1, 0, 1}, Case{"Bank", 1, 1, 16}, Case{nullptr, 1, -1, -1}}) {
    EXPECT_EQ(FindIndexGroup(IndexAddress(), Text(c.name), out, out + 4), c.result);
    EXPECT_EQ(words[0], c.row);
    EXPECT_EQ(words[1], c.alignment);
  }
  EXPECT_EQ(FindIndexGroup(IndexAddress(), Text("ban"), out, out + 4), 0u);
  EXPECT_EQ(GetIndexGroupInfo(IndexAddress(), out, out + 4, 2), 0u);
  EXPECT_EQ(words[0] + words[1], 0);
}

// A constant group name reads alike in all the rows a table may claim.
TEST_F(NameIndexTest, AGroupTableOfConstantRowsIsSearchedAtItsFirstRow) {
  NameIndex& x = Index();
  x.group_table = OpenTable(tools::WriteColumnTableClaimingRows(
      {"groups", 0, {tools::TableConstant(10, "group", tools::TableText("bank"))}}, 0x7FFFFFFF));
  x.group_count = 0x7FFFFFFF;
  const uint32_t out = arena_.Take(8);
  EXPECT_EQ(FindIndexGroup(IndexAddress(), Text("stream"), out, out + 4), 0u);
  EXPECT_EQ(FindIndexGroup(IndexAddress(), Text("bank"), out, out + 4), 1u);
  EXPECT_EQ(GuestRecord<be_i32>(out)[0], 0);
}

// Tables of constant columns take no row bytes, so a damaged index may claim
// two billion rows of them: a walk through such a table has come round after
// one step, rather than stepping through every row it claims (or every row
// for every slot). The watchdog turns such a walk into a failure.
TEST_F(NameIndexTest, AWalkThroughRowsTheImageDoesNotHoldEndsAsAbsent) {
  constexpr uint32_t kClaimed = 0x7FFFFFFF;
  using tools::TableConstant;
  using tools::TableInteger;
  const std::vector<uint8_t> looping_nodes = tools::WriteColumnTableClaimingRows(
      {"nodes", 0,
       {TableConstant(10, "name", tools::TableText("")), TableConstant(5, "", TableInteger(1)),
        TableConstant(5, "", TableInteger(0xFFFFFFFF))}},
      kClaimed);
  const std::vector<uint8_t> looping_items = tools::WriteColumnTableClaimingRows(
      {"items", 0,
       {TableConstant(2, "", TableInteger(0)), TableConstant(5, "", TableInteger(1)),
        TableConstant(5, "", TableInteger(0)), TableConstant(4, "", TableInteger(0))}},
      kClaimed);
  const korvend::test::Watchdog watchdog(std::chrono::seconds(30), "a walk through a damaged name index");
  Index().node_table = OpenTable(looping_nodes);
  EXPECT_EQ(ById("music", nullptr, 1), 0u) << "siblings that come round";
  EXPECT_EQ(List("", 8, 0), -1);
  Build(IndexSpec{});
  Index().item_table = OpenTable(looping_items);
  EXPECT_EQ(ById("music", nullptr, 99), 0u) << "items that come round, in slots that do too";
  EXPECT_EQ(List("sfx", 8, 0), -1);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(4, EngineTest::Text(kTextPackageIndexCameRound)));
  EXPECT_EQ(gSeenReports.back().value1, IndexAddress());
  EXPECT_EQ(gSeenReports.back().value2, kClaimed);
}

TEST_F(NameIndexTest, AListingLaysEntriesOutByGroupAlignmentAndMarksDirectSuccessors) {
  ASSERT_EQ(List("", 4, 0), 4);
  const uint32_t positions[] = {0, 100, 160, 224};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Result(k).position, positions[k]) << k;
    EXPECT_EQ(Result(k).row & kResultRowMask, static_cast<uint32_t>(k));
  }
  EXPECT_EQ(Result(0).row, kResultFollowedDirectly | 0u);  // rows 0 and 1 are unpacked and adjacent
  EXPECT_EQ(Result(1).row, 1u);                            // row 2 is packed
  EXPECT_EQ(Result(2).row, 2u);
  EXPECT_EQ(Result(2).extracted_size, 60u);
  EXPECT_EQ(Result(3).id, 3u);
  EXPECT_EQ(Index().running_position, 244u + 16u);  // the largest alignment is added at the end

  EXPECT_EQ(List("", 3, 0), -1);  // the results are full

  SetNameIndexPositionBase(IndexAddress(), 1000);
  ASSERT_EQ(List("sfx", 2, kNameIndexFilePositions), 2);
  EXPECT_EQ(Result(0).position, 1150u);
  EXPECT_EQ(Result(1).position, 1180u);
  EXPECT_EQ(Result(0).row, 2u);

  Index().fixed_alignment = 64;
  SetNameIndexPositionBase(IndexAddress(), 0);
  ASSERT_EQ(List("music", 2, 0), 2);
  EXPECT_EQ(Result(1).position, 128u);
  EXPECT_EQ(Result(0).row, 0u);  // 100 bytes apart in the file, 128 in the layout
}

TEST_F(NameIndexTest, LinksOutsideTheirTablesEndASearchAsAbsent) {
  const std::pair<const char*, std::function<void(IndexSpec&)>> damages[] = {
      {"root child past the nodes", [](IndexSpec& s) { s.nodes[0].child = -9; }},
      {"sibling past the nodes", [](IndexSpec& s) { s.nodes[1].sibling = 9; }},
      {"item slot past the items", [](IndexSpec& s) { s.nodes[2].child = 40; }},
      {"chain start past the items", [](IndexSpec& s) { s.items[2].row = -99; }},
      {"next item past the items", [](IndexSpec& s) { s.items[4].next = 99; }},
      {"row past the directory", [](IndexSpec& s) { s.items[6].row = 4; }},
      {"slots running off the table", [](IndexSpec& s) { s.items[3].next = 1; s.items.resize(8); }},
  };
  for (const auto& [what, damage] : damages) {
    IndexSpec spec;
    damage(spec);
    Build(spec);
    EXPECT_EQ(List("", 8, 0), -1) << what;
  }
  IndexSpec loop;
  loop.items[6].next = 4;  // a chain that comes back to its start
  Build(loop);
  EXPECT_EQ(List("", 8, 0), -1);
  Index().node_table = 0u;
  EXPECT_EQ(List("", 8, 0), -1);
}

}  // namespace
}  // namespace korvend::soundengine::test
