// The name-keyed part table over the game heap: its name cache (what enters
// it, how it wraps, that it never outlives a clear or a sort), the binary
// search and its ordering, growth and insertion, and the length limit.

#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_part_table.h"
#include "generated/default/guest_string.h"
#include "tests/game/memory/heap_set_test_support.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::scene {
namespace {

// Holds one table per test, built from the same allocations a live one has: the table, its owner
// block and the record storage. Strings are separate guest blocks, because a record carries just
// the address of its name.
class ScenePartTableTest : public core::HeapSetTest {
 protected:
  void SetUp() override {
    core::HeapSetTest::SetUp();
    // Sampled before the first allocation of the fixture, so a test that has freed everything can
    // compare heap usage against it and find any block left behind.
    before_ = core::UsageOfAllHeaps();
    table_ = GuestPtr<ScenePartTable>(core::OperatorNew(sizeof(ScenePartTable)));
    ConstructScenePartTable(table_);
    ReserveScenePartTable(table_, kScenePartReserve);
  }
  void TearDown() override { DestroyAll(); }

  // As the object's destruction does, then the test's names.
  void DestroyAll() {
    // A test may call this itself and TearDown then calls it again. The zeroed table_ makes the
    // second call return before it frees anything twice.
    if (!table_) return;
    // The order matters: the storage is released through the table and the owner address is read
    // from it, so the table's own block goes after both.
    ReleaseScenePartStorage(table_);
    core::OperatorDelete(table_->records.owner);
    core::OperatorDelete(table_.address());
    table_ = GuestPtr<ScenePartTable>(0);
    for (uint32_t name : names_) core::OperatorDelete(name);
    names_.clear();
  }

  // A guest copy of `text`, freed at the end of the test.
  uint32_t Name(const std::string& text) {
    // The extra byte is for the terminator. Size and copy come from the std::string, not from
    // strlen, so text with embedded zeros arrives whole.
    uint32_t name = core::OperatorNew(static_cast<uint32_t>(text.size() + 1));
    std::memcpy(GuestRecord<char>(name), text.c_str(), text.size() + 1);
    names_.push_back(name);
    return name;
  }
  void Append(uint32_t name, float x) {
    // Value-initialised, so the values a test does not set are zero and not stack contents.
    ScenePartRecord record{};
    record.name = name;
    record.values[0] = x;
    AppendScenePart(table_, record);
  }
  ScenePartRecord& RecordAt(uint32_t position) const { return *GuestRecord<ScenePartRecord>(position); }
  // Both ends are guest byte addresses held as integers, so the difference has to be divided by
  // the record size, unlike a pointer difference.
  uint32_t Count() const { return (table_->records.end - table_->records.begin) / sizeof(ScenePartRecord); }
  std::string CachedName(uint32_t k) const { return table_->cache[k].name; }

  std::array<core::HeapUsage, 3> before_{};
  GuestPtr<ScenePartTable> table_{0};
  std::vector<uint32_t> names_;
};

TEST_F(ScenePartTableTest, ConstructionGivesAnOwnerBlockAndReservesSixtyFourRecords) {
  EXPECT_EQ(*GuestRecord<be_u32>(table_->records.owner), table_.address()) << "the block holds the table";
  EXPECT_EQ(table_->records.end, table_->records.begin);
  // The capacity field is the address just past the reserved storage, not a count. The subtraction
  // gives bytes.
  EXPECT_EQ(table_->records.capacity - table_->records.begin, 64u * sizeof(ScenePartRecord));
  EXPECT_EQ(table_->cache_count, 0u);
  EXPECT_EQ(table_->cache_next, 0u);
}

TEST_F(ScenePartTableTest, AFoundNameAnswersFromTheCacheUntilTheTableIsClearedOrSorted) {
  const uint32_t a = Name("arm");
  Append(a, 1.0f);
  Append(Name("leg"), 2.0f);
  // "arm" and "leg" are appended in name order, so the search works here before any sort, and
  // "arm" sits in the first slot.
  const uint32_t first = table_->records.begin;
  // A new copy of "arm" is looked up, not `a`, so the match has to be by text and not by address.
  ASSERT_EQ(LookupScenePart(table_, Name("arm")), first);
  ASSERT_EQ(table_->cache_count, 1u);
  EXPECT_EQ(CachedName(0), "arm");
  EXPECT_EQ(table_->cache[0].array, table_->records.owner);

  // Renaming the record shows the second lookup never reached the records.
  RecordAt(first).name = Name("zzz");
  // The records now read "zzz", "leg". A search would miss "arm", so getting the old position back
  // proves that the cache answered.
  EXPECT_EQ(LookupScenePart(table_, a), first);

  SortScenePartTable(table_);
  EXPECT_EQ(table_->cache_count, 0u);
  EXPECT_EQ(LookupScenePart(table_, a), table_->records.end) << "no stale hit after a sort";

  // "arm" goes back in and the sort puts it in the first slot again, so the lookup caches that
  // address just before the clear.
  Append(a, 3.0f);
  SortScenePartTable(table_);
  ASSERT_NE(LookupScenePart(table_, a), table_->records.end);
  ClearScenePartTable(table_);
  EXPECT_EQ(table_->cache_count, 0u);
  // `first` can still be read: the table never outgrew its 64 records, so the storage has not
  // moved, and the clear leaves it allocated.
  EXPECT_EQ(RecordAt(first).name, 0u) << "a cleared record loses its name";
  // "leg" takes the very slot the cached "arm" pointed to. A stale entry would answer that slot
  // where the end is expected.
  Append(Name("leg"), 4.0f);
  EXPECT_EQ(LookupScenePart(table_, a), table_->records.end) << "no stale hit after a clear";
}

TEST_F(ScenePartTableTest, TheThirteenthFoundNameOverwritesTheFirstCacheEntry) {
  std::vector<uint32_t> names;
  // 'a' to 'm' is thirteen names for twelve cache entries. The lookups of a to l fill entries 0 to
  // 11, then m lands on entry 0.
  for (char c = 'a'; c <= 'm'; ++c) {
    names.push_back(Name(std::string(1, c)));
    Append(names.back(), static_cast<float>(c));
  }
  SortScenePartTable(table_);
  for (uint32_t name : names) ASSERT_NE(LookupScenePart(table_, name), table_->records.end);
  EXPECT_EQ(table_->cache_count, 12u);
  // The write position wraps while the count stays at twelve: after thirteen insertions the next
  // one goes to 13 - 12 = 1, which still holds "b".
  EXPECT_EQ(table_->cache_next, 1u);
  EXPECT_EQ(CachedName(0), "m");
  EXPECT_EQ(CachedName(1), "b");
}

TEST_F(ScenePartTableTest, OnlyNamesUnderThirtyTwoCharactersAreCached) {
  // Both sides of the limit: 32 characters are too many, while 31 and a terminator take 32 bytes.
  // The shorter name is a prefix of the longer, so the search must also tell them apart.
  const std::string long_name(32, 'n');
  const std::string longest_cached(31, 'n');
  Append(Name(long_name), 1.0f);
  Append(Name(longest_cached), 2.0f);
  SortScenePartTable(table_);
  // The second pass shows that the long name is found by search again and that a repeated lookup
  // does not let it into the cache.
  for (int pass = 0; pass < 2; ++pass) {
    const uint32_t found = LookupScenePart(table_, Name(long_name));
    ASSERT_NE(found, table_->records.end);
    EXPECT_EQ(RecordAt(found).values[0], 1.0f);
    EXPECT_EQ(table_->cache_count, 0u);
  }
  EXPECT_NE(LookupScenePart(table_, Name(longest_cached)), table_->records.end);
  EXPECT_EQ(table_->cache_count, 1u);
  EXPECT_EQ(CachedName(0), longest_cached);
}

TEST_F(ScenePartTableTest, DuplicatesAnswerTheFirstInSortedOrderAndMissesAnswerTheEnd) {
  Append(Name("hand"), 1.0f);
  Append(Name("eye"), 2.0f);
  Append(Name("eye"), 3.0f);
  Append(0, 4.0f);  // a locator without a name
  SortScenePartTable(table_);
  // The sorted order is eye, eye, hand, unnamed. The check is on the position alone, so it does
  // not settle which of the two equal names comes first.
  const uint32_t found = LookupScenePart(table_, Name("eye"));
  EXPECT_EQ(found, table_->records.begin);
  // The misses cover a name before all others, a proper prefix of "eye", an extension of it, and
  // one after "hand", where the search ends up at the unnamed record.
  for (const char* missing : {"a", "ey", "eyes", "zz"}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(LookupScenePart(table_, Name(missing)), table_->records.end) << "the unnamed record matches nothing";
  }
}

TEST_F(ScenePartTableTest, SortingOrdersNamesAsUnsignedBytesWithUnnamedRecordsLast) {
  std::vector<std::string> texts;
  for (int i = 0; i < 36; ++i) {
    // 7919 leaves 7 when divided by 23, so the numbers run 0, 7, 14, 21, 5 and so on. They reach
    // all 23 values out of order, and repeat from i = 23, which adds duplicates.
    std::string text = "p" + std::to_string((i * 7919) % 23);
    // Compared as signed chars this byte would be negative and "p1" followed by it would sort
    // before "p10". As unsigned bytes it comes after.
    if (i % 5 == 0) text.push_back(static_cast<char>(0xC3));  // above every ASCII byte
    texts.push_back(text);
    Append(Name(text), static_cast<float>(i));
  }
  for (int i = 0; i < 4; ++i) Append(0, -1.0f);
  SortScenePartTable(table_);
  std::vector<std::string> expected = texts;
  // std::string also compares its characters as unsigned bytes, which makes std::sort an
  // independent model of the wanted order.
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(Count(), 40u);
  const ScenePartRecord* records = GuestRecord<ScenePartRecord>(table_->records.begin);
  for (uint32_t i = 0; i < 36; ++i) EXPECT_EQ(ReadGuestString(records[i].name), expected[i]) << "record " << i;
  for (uint32_t i = 36; i < 40; ++i) EXPECT_EQ(records[i].name, 0u) << "record " << i;
  // Texts are compared, not addresses, because a repeated name may be answered with an earlier
  // record than number i.
  for (uint32_t i = 0; i < 36; ++i) {
    const uint32_t found = LookupScenePart(table_, records[i].name);
    EXPECT_EQ(ReadGuestString(RecordAt(found).name), expected[i]);
  }
}

TEST_F(ScenePartTableTest, GrowingPastTheReservationKeepsEveryRecordAndReleaseFreesAll) {
  const uint32_t name = Name("part");
  // All records share one name, so their values alone tell whether growth kept the order.
  for (uint32_t i = 0; i < 100; ++i) Append(name, static_cast<float>(i));
  ASSERT_EQ(Count(), 100u);
  EXPECT_EQ(table_->records.capacity - table_->records.begin, 144u * sizeof(ScenePartRecord)) << "64, 96, 144";
  const ScenePartRecord* records = GuestRecord<ScenePartRecord>(table_->records.begin);
  for (uint32_t i = 0; i < 100; ++i) EXPECT_EQ(records[i].values[0], static_cast<float>(i)) << "record " << i;

  // The release empties the three addresses but leaves the table itself in place. DestroyAll then
  // releases once more, so a second release has to be harmless.
  ReleaseScenePartStorage(table_);
  EXPECT_EQ(table_->records.begin, 0u);
  EXPECT_EQ(table_->records.end, 0u);
  EXPECT_EQ(table_->records.capacity, 0u);
  DestroyAll();
  EXPECT_EQ(core::UsageOfAllHeaps(), before_);
}

TEST_F(ScenePartTableTest, InsertMovesLaterRecordsUpAndRefusesAStrayPosition) {
  const uint32_t b = Name("b");
  Append(Name("a"), 1.0f);
  Append(Name("c"), 3.0f);
  ScenePartRecord record{};
  record.name = b;
  record.values[0] = 2.0f;
  // The caller chooses the position. Insertion does not look for the sorted place, so the test
  // names the gap between "a" and "c" itself.
  const uint32_t second = table_->records.begin + sizeof(ScenePartRecord);
  EXPECT_EQ(InsertScenePart(table_, second, record), second);
  ASSERT_EQ(Count(), 3u);
  EXPECT_EQ(RecordAt(second).name, b);
  EXPECT_EQ(ReadGuestString(RecordAt(second + sizeof(ScenePartRecord)).name), "c");

  korvend::test::LogRecorder log;
  constexpr uint32_t kSize = sizeof(ScenePartRecord);
  // In turn: one record before the start, four bytes into a record, one record past the end, and
  // null. Each must give 0, leave the count alone and log one warning.
  const std::vector<uint32_t> stray = {table_->records.begin - kSize, second + 4, table_->records.end + kSize, 0};
  for (uint32_t position : stray) {
    SCOPED_TRACE(position);
    EXPECT_EQ(InsertScenePart(table_, position, record), 0u);
    EXPECT_EQ(Count(), 3u);
  }
  EXPECT_EQ(log.LinesAt(spdlog::level::warn).size(), stray.size());

  // Read before the call, since the insertion moves the end. The reserved storage has room, so the
  // new record keeps this address.
  const uint32_t end = table_->records.end;
  EXPECT_EQ(InsertScenePart(table_, end, record), end) << "the end is a position";
}

TEST_F(ScenePartTableTest, AnEmptyTableAndAnEmptyHandleFindNothing) {
  const uint32_t name = Name("any");
  EXPECT_EQ(LookupScenePart(table_, name), table_->records.end);
  SortScenePartTable(table_);
  EXPECT_EQ(Count(), 0u);

  // FindScenePartCached's two result words: the owner block and the end.
  const uint32_t words = core::OperatorNew(12);
  // Not a name, but listing it here gets the block freed with the others.
  names_.push_back(words);
  GuestRecord<be_u32>(words)[2] = name;
  EXPECT_EQ(FindScenePartCached(words, table_, words + 8), words);
  EXPECT_EQ(GuestRecord<be_u32>(words)[0], table_->records.owner);
  EXPECT_EQ(GuestRecord<be_u32>(words)[1], table_->records.end);

  // The third word now serves as a null object handle. The object lookup reports a miss as 0, not
  // as the table's end.
  GuestRecord<be_u32>(words)[2] = 0;
  EXPECT_EQ(FindSceneObjectPart(SceneHandlePtr(words + 8), name), 0u);
}

TEST_F(ScenePartTableTest, AnObjectsPartAnswersTheAddressOfItsValues) {
  // Three zero characters and the terminator make the four zero bytes of one handle word, freed
  // along with the names.
  const uint32_t handle = Name(std::string(3, '\0'));  // a zeroed handle word
  CreateSceneObject(SceneHandlePtr(handle));
  const SceneObjectHandle object = *GuestRecord<SceneObjectHandle>(handle);
  ASSERT_TRUE(object);
  const GuestPtr<ScenePartTable> parts = object->parts;
  ScenePartRecord record{};
  for (const char* text : {"tip", "base"}) {
    record.name = Name(text);
    record.values[0] = static_cast<float>(std::strlen(text));
    AppendScenePart(parts, record);
  }
  SortScenePartTable(parts);
  const uint32_t values = FindSceneObjectPart(SceneHandlePtr(handle), Name("tip"));
  // Sorting puts "base" before "tip", so "tip" is the second record. The further 4 bytes skip its
  // name and reach the values, the first of which is strlen("tip") = 3.
  ASSERT_EQ(values, parts->records.begin + sizeof(ScenePartRecord) + 4);
  EXPECT_EQ(GuestRecord<be_f32>(values)[0], 3.0f);
  EXPECT_EQ(FindSceneObjectPart(SceneHandlePtr(handle), Name("root")), 0u);
  EXPECT_EQ(FindSceneObjectPart(SceneHandlePtr(handle), 0), 0u) << "a name of 0 finds nothing";
  DestroySceneObject(SceneHandlePtr(handle));
}

TEST_F(ScenePartTableTest, ReservingPastTheLargestCountEndsWithTheLengthError) {
  // The death test runs the call in a child process, so the table here is untouched and TearDown
  // can free it as usual.
  EXPECT_DEATH(ReserveScenePartTable(table_, 178956971), "vector<T> too long");
}

}  // namespace
}  // namespace korvend::scene
