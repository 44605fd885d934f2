// The name-keyed tables of the shader record table: lookups through the
// 12-entry cache and the lower-bound search, and what enters the cache.

#include "game/scene/name_keyed_table.h"
#include "tests/game/render/shader_record_fixture.h"

#include <gmock/gmock.h>

namespace korvend::render::test {
namespace {

// Fills one name table in guest memory and checks what lookups return and what they leave in the
// cache. Fill appends the keys in the given order and sorts afterwards, so a program number still
// tells where its key stood in the input. The tests read the cache fields directly: cache_count is
// the number of slots in use, cache_next the slot to be written next. TearDown releases the
// records before it frees the owner block, whose address is kept in the table.
class SortedNameTableTest : public ShaderRecordFixture {
 protected:
  void SetUp() override {
    ShaderRecordFixture::SetUp();
    table_ = GuestRecord<SortedNameTable>(Guest(sizeof(SortedNameTable)));
    scene::ConstructScenePartTable(GuestPtrTo(table_));
  }
  void TearDown() override {
    scene::keyed::Release<ProgramEntry>(*table_);
    core::OperatorDelete(table_->records.owner);
    ShaderRecordFixture::TearDown();
  }

  // A sorted table of the keys, program i + 1 under key i.
  void Fill(const std::vector<std::string>& keys) {
    ReserveProgramTable(*table_, static_cast<uint32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
      AppendProgramEntry(*table_, {GuestText(keys[i].c_str()), static_cast<uint32_t>(i + 1)});
    }
    SortProgramTable(*table_);
  }

  std::vector<uint32_t> Programs() {
    std::vector<uint32_t> programs;
    for (uint32_t at = table_->records.begin; at < table_->records.end; at += sizeof(ProgramEntry)) {
      programs.push_back(GuestRecord<ProgramEntry>(at)->program);
    }
    return programs;
  }

  std::string CachedName(uint32_t k) { return table_->cache[k].name; }

  SortedNameTable* table_ = nullptr;
};

TEST_F(SortedNameTableTest, AnAbsentKeyGivesTheEndAndLeavesTheCache) {
  Fill({"b", "d"});
  ASSERT_NE(FindProgramEntry(*table_, "d"), TableEnd(*table_));
  // The misses fall before, between and after the stored keys. "c" has "d" as its lower bound, so
  // the search must still compare for equality before it reports a hit.
  for (const char* key : {"a", "c", "e", "", "dd"}) {
    EXPECT_EQ(FindProgramEntry(*table_, key), TableEnd(*table_)) << key;
  }
  EXPECT_EQ(table_->cache_count, 1u);
  EXPECT_EQ(table_->cache_next, 1u);
  EXPECT_EQ(CachedName(0), "d");
}

TEST_F(SortedNameTableTest, OnlyKeysUnder32CharactersAreCached) {
  const std::string k31(31, 'x');
  const std::string k32(32, 'y');
  Fill({k31, k32});
  // The second round would be answered from the cache had the first stored the key; the count of 0
  // shows that both rounds searched.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(ProgramOf(*table_, k32), 2);
    EXPECT_EQ(table_->cache_count, 0u) << "a 32-character key never enters the cache";
  }
  EXPECT_EQ(ProgramOf(*table_, k31), 1);
  EXPECT_EQ(table_->cache_count, 1u);
  EXPECT_EQ(CachedName(0), k31);
}

TEST_F(SortedNameTableTest, ThirteenDistinctHitsWrapTheCacheRoundRobin) {
  std::vector<std::string> keys;
  for (char c = 'a'; c < 'a' + 13; ++c) keys.push_back(std::string(1, c));
  Fill(keys);
  for (const std::string& key : keys) ASSERT_NE(FindProgramEntry(*table_, key), TableEnd(*table_));
  // "a" to "l" fill slots 0 to 11 and cache_next wraps to 0; "m" then overwrites "a" there and
  // moves cache_next to 1, while the count stays at 12.
  EXPECT_EQ(table_->cache_count, 12u);
  EXPECT_EQ(table_->cache_next, 1u);
  EXPECT_EQ(CachedName(0), "m");
  EXPECT_EQ(CachedName(11), "l");
}

TEST_F(SortedNameTableTest, BytesFrom128SortAfterLettersAsUnsigned) {
  Fill({"a\x80", "az", "a\xff", "aa"});
  // The second bytes order as 'a' (0x61), 'z' (0x7A), 0x80, 0xFF, which gives programs 4, 2, 1, 3.
  // Compared as signed chars, 0x80 and 0xFF would be negative and the order would be 1, 3, 4, 2.
  EXPECT_EQ(Programs(), (std::vector<uint32_t>{4, 2, 1, 3}));
  EXPECT_EQ(ProgramOf(*table_, "a\x80"), 1);
  EXPECT_EQ(ProgramOf(*table_, "a\xff"), 3);
}

TEST_F(SortedNameTableTest, ACachedHitNeedsNoSearchAndASortForgetsIt) {
  Fill({"01vsh", "11vsh"});
  const uint32_t first = FindProgramEntry(*table_, "11vsh");
  // With the element's key renamed, only the cache can still find it.
  ProgramEntry& entry = *GuestRecord<ProgramEntry>(first);
  entry.name = GuestText("99vsh");
  EXPECT_EQ(FindProgramEntry(*table_, "11vsh"), first);
  // A hit in the cache is not stored a second time, so neither counter moves.
  EXPECT_EQ(table_->cache_count, 1u);
  EXPECT_EQ(table_->cache_next, 1u);

  SortProgramTable(*table_);
  // A sort can move records, so positions remembered from before it must not be used again.
  EXPECT_EQ(table_->cache_count, 0u);
  EXPECT_EQ(table_->cache_next, 0u);
  EXPECT_EQ(FindProgramEntry(*table_, "11vsh"), TableEnd(*table_)) << "searched again";
  EXPECT_NE(FindProgramEntry(*table_, "99vsh"), TableEnd(*table_));
  EXPECT_EQ(CachedName(0), "99vsh");
}

TEST_F(SortedNameTableTest, APositionOutsideTheTableIsReportedAndNotRead) {
  Fill({"a"});
  EXPECT_EQ(ProgramEntryAt(*table_, TableEnd(*table_)), nullptr);
  EXPECT_EQ(ProgramEntryAt(*table_, table_->records.begin + 4), nullptr);
  EXPECT_NE(ProgramEntryAt(*table_, table_->records.begin), nullptr);
  // One warning for the end and one for begin + 4, which is not the start of an entry; the valid
  // position adds none.
  EXPECT_EQ(log_.Texts("cpu", spdlog::level::warn), (std::vector<std::string>(2, "tw/td trap hit (type 22)")));
}

}  // namespace
}  // namespace korvend::render::test
