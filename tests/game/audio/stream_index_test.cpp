// The stream index over the title image's stream records: the start-up row,
// the build, the cached lookups and the clear.

#include "game/audio/image_constants_streams.h"
#include "game/audio/stream_index.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "tests/game/audio/audio_fixture.h"

namespace korvend::audio {
namespace {

// Gives each test a newly constructed and built index. The title image is loaded only once for the
// whole suite, so tests that change its category names or stream numbers put them back themselves.
class StreamIndexTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    AudioFixture::SetUp();
    // Construction makes an empty index with its proxy; it has to come before the build, which
    // fills it.
    ConstructStreamIndex(kStreamIndexAddress);
    BuildStreamIndex();
  }
  void TearDown() override { DestroyStreamIndexRow(); }

  // The entry the search (or the cache) answers for `number`, 0 for the end.
  uint32_t Find(int32_t number) {
    // The answer, a proxy and an entry address, takes the first 8 bytes; the number searched for
    // sits behind it at +8 so the two do not overlap.
    GuestStackScratch scratch(12);
    *GuestRecord<be_i32>(scratch.address() + 8) = number;
    FindStreamIndexEntry(scratch.address(), kStreamIndexAddress, scratch.address() + 8);
    const StreamIndexIterator found = *scratch.as<StreamIndexIterator>();
    EXPECT_EQ(uint32_t{found.proxy}, uint32_t{TheStreamIndex().proxy});
    // A miss comes back as the end of the list, which is an address and not 0, so it is translated
    // here.
    return found.entry == TheStreamIndex().last ? 0u : uint32_t{found.entry};
  }
  bool Cached(int32_t number) {
    // Only the first cache_count places are valid; keys beyond them may be left over from before a
    // clear.
    for (uint32_t i = 0; i < TheStreamIndex().cache_count; ++i) {
      if (int32_t{TheStreamIndex().cache[i].key} == number) return true;
    }
    return false;
  }
  int32_t EntryNumber(int32_t number) {
    GuestStackScratch scratch(4);
    *scratch.as<be_i32>() = 0x7777;
    // The output starts as 0x7777, which is neither a record position used here nor -1, so a
    // lookup that does not write it is noticed.
    EXPECT_EQ(LookupStreamRecord(0, number, scratch.address()), 1u) << number;
    return *scratch.as<be_i32>();
  }
};

TEST_F(StreamIndexTest, TheRowConstructsTheIndexAndItsStubFreesTheStorage) {
  // Removes the index that SetUp made, so the zero addresses checked below come from the row's own
  // construction.
  DestroyStreamIndexRow();
  ConstructStreamIndexRow();
  const StreamIndex& index = TheStreamIndex();
  ASSERT_NE(uint32_t{index.proxy}, 0u);
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(index.proxy)}, kStreamIndexAddress) << "the proxy names the index";
  EXPECT_EQ(uint32_t{index.first}, 0u);
  EXPECT_EQ(uint32_t{index.last}, 0u);
  EXPECT_EQ(uint32_t{index.storage_end}, 0u);
  BuildStreamIndex();
  EXPECT_NE(uint32_t{index.first}, 0u);
  CallGuest<void>(0x825011D0);
  EXPECT_EQ(uint32_t{index.first}, 0u);
  EXPECT_EQ(uint32_t{index.last}, 0u);
  // TearDown destroys the index once more, so it must find a constructed one.
  ConstructStreamIndex(kStreamIndexAddress);
}

TEST_F(StreamIndexTest, TheBuildListsEverySuffixedCategoryAndEveryStreamSortedByNumber) {
  const StreamIndex& index = TheStreamIndex();
  // Entries are 8 bytes each, and the difference of guest addresses is in bytes.
  const uint32_t count = (uint32_t{index.last} - uint32_t{index.first}) / 8;
  EXPECT_EQ(count, kStreamCategoryCount + kStreamRecordCount) << "every demo category ends in the suffix";
  for (uint32_t i = 1; i < count; ++i) {
    // Equal neighbours are allowed, because a category and a stream may share a number.
    ASSERT_LE(int32_t{GuestRecord<StreamIndexEntry>(index.first)[i - 1].key},
              int32_t{GuestRecord<StreamIndexEntry>(index.first)[i].key});
  }
  EXPECT_EQ(uint32_t{index.cache_count}, 0u);
  EXPECT_EQ(uint32_t{index.cache_next}, 0u);
}

TEST_F(StreamIndexTest, ACategoryWithoutTheSuffixIsNotListed) {
  char* name = GuestRecord<char>((*kStreamCategoryNames)[5]);
  const char saved = name[std::char_traits<char>::length(name) - 1];
  name[std::char_traits<char>::length(name) - 1] = 'W';  // ".waW": compared case-sensitively
  ClearStreamIndex(kStreamIndexAddress);
  BuildStreamIndex();
  // Restored before the checks, so a failure cannot leave the changed name in the image shared by
  // the suite. The index is already built and does not change with it.
  name[std::char_traits<char>::length(name) - 1] = saved;
  EXPECT_EQ(LookupStreamRecord(0, 5, 0), 0u);
  // The neighbouring category is still found, so the build skipped one name and did not stop at
  // it.
  EXPECT_EQ(LookupStreamRecord(0, 4, 0), 1u);
}

// The cache has 24 places, filled in order and then overwritten from entry 0. The first number
// takes entry 0 and 23 others fill the rest, so one more new number pushes the first one out and
// leaves cache_next at 1.
TEST_F(StreamIndexTest, ASecondLookupIsCachedUntil24OthersReplaceItAndMissesAreNotCached) {
  const uint32_t first = Find(0x5501430D);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(Cached(0x5501430D));
  EXPECT_EQ(Find(0x5501430D), first) << "answered from the cache";
  EXPECT_EQ(uint32_t{TheStreamIndex().cache_count}, 1u) << "a cache hit adds nothing";
  EXPECT_EQ(Find(12345), 0u);
  EXPECT_FALSE(Cached(12345));
  EXPECT_EQ(uint32_t{TheStreamIndex().cache_count}, 1u);
  // Numbers 41 to 61 are used as they are; 62 and 63 become 0x56000000 + 162 and + 163. That makes
  // 23 different numbers that exist, which matters because a miss would not take a place.
  for (int32_t n = 41; n < 41 + 23; ++n) Find(n <= 61 ? n : 0x56000000 + 100 + n);
  EXPECT_TRUE(Cached(0x5501430D)) << "23 more fill the cache";
  Find(0x56000000 + 500);
  EXPECT_FALSE(Cached(0x5501430D)) << "the 24th replaces entry 0";
  EXPECT_EQ(int32_t{TheStreamIndex().cache[0].key}, 0x56000000 + 500);
  EXPECT_EQ(uint32_t{TheStreamIndex().cache_count}, 24u);
  EXPECT_EQ(uint32_t{TheStreamIndex().cache_next}, 1u);
  EXPECT_EQ(Find(0x5501430D), first) << "the search still finds it";
}

TEST_F(StreamIndexTest, EntryNumbersAreTheRecordPositionAboveTheCategoriesAndMinusOneUpTo22) {
  EXPECT_EQ(EntryNumber(0x5501430D), 0);
  // Stream number 41 stands at position 10 of the stream records, so the result is a position and
  // not the number.
  EXPECT_EQ(EntryNumber(41), 10);
  EXPECT_EQ(EntryNumber(22), -1) << "a category";
  // A stream of the bank numbered like a category also gives -1.
  (*kStreamNumbers)[900] = 7;
  ClearStreamIndex(kStreamIndexAddress);
  BuildStreamIndex();
  (*kStreamNumbers)[900] = 0x56000000 + 900;
  // Record 900 already has its old number back here. The index still lists it under 7 because the
  // build copied the key.
  uint32_t listed = 0;
  for (uint32_t e = TheStreamIndex().first; e != TheStreamIndex().last; e += 8) {
    if (int32_t{GuestRecord<StreamIndexEntry>(e)->key} == 7) ++listed;
  }
  EXPECT_EQ(listed, 2u) << "category 7 and stream record 900";
  // The number alone decides: anything up to 22 gives -1, even though one of the two entries for 7
  // is a stream record.
  EXPECT_EQ(EntryNumber(7), -1);
}

TEST_F(StreamIndexTest, TheRecordIsCopiedAndTheLengthScaledToFrames) {
  GuestStackScratch scratch(8);
  (*kStreamRecords)[3] = {be_i32{1}, be_f32{1.5f}};
  // 0x55014310 is three above the number of record 0 and belongs to record 3. That record was
  // changed after the build, so the 1.5 read below shows that a lookup reads the record itself and
  // not a copy made by the index.
  EXPECT_EQ(LookupStreamRecord(scratch.address(), 0x55014310, 0), 1u);
  EXPECT_EQ(int32_t{scratch.as<StreamRecord>()->kind}, 1);
  EXPECT_EQ(float{scratch.as<StreamRecord>()->length}, 1.5f);
  // The expected value goes through the same scaling function, so the test does not depend on the
  // current frame factor.
  EXPECT_EQ(GetStreamLengthFrames(0x55014310), tasks::ScaleByFrameFactorToInt(1.5f));
  (*kStreamRecords)[3] = {be_i32{kMusicStreamKind}, be_f32{2.0f}};
  EXPECT_EQ(LookupStreamRecord(0, 0x55014310, 0), 1u) << "both outputs 0 only report the number";
  EXPECT_EQ(LookupStreamRecord(0, 12345, 0), 0u);
  EXPECT_EQ(GetStreamLengthFrames(12345), 0);
}

TEST_F(StreamIndexTest, AfterTheClearEveryLookupFailsAndTheStorageStays) {
  // Puts 41 into the cache first; otherwise the lookup after the clear could not show that the
  // cache was dropped too.
  Find(41);
  const uint32_t storage = TheStreamIndex().first;
  ClearStreamIndex(kStreamIndexAddress);
  EXPECT_EQ(uint32_t{TheStreamIndex().first}, storage);
  // The list is empty because its end moves back to its start; the memory is kept, unlike with the
  // stub in the first test, which sets both to 0.
  EXPECT_EQ(uint32_t{TheStreamIndex().last}, storage);
  EXPECT_EQ(uint32_t{TheStreamIndex().cache_count}, 0u);
  EXPECT_EQ(LookupStreamRecord(0, 41, 0), 0u) << "not even from the old cache";
  EXPECT_EQ(GetStreamLengthFrames(1), 0);
}

}  // namespace
}  // namespace korvend::audio
