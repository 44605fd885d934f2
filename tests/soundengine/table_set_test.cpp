// The sound table set: creation, the file load through a scripted reader and
// its poll, the two memory loads, unloading, naming and the small operations.

#include "soundengine/sounds/data_record_span.h"
#include "soundengine/sounds/table_set_texts.h"
#include "tests/soundengine/table_set_fixture.h"

namespace korvend::soundengine::test {
namespace {

// Tests call some operations directly and others through their slot in the interface table, so
// both ways into the same code are exercised.
class SoundTableSetTest : public TableSetTest {
 protected:
  uint32_t Path() { return Key("snd\\bank.scb"); }
  // Starts a file load of the bytes through the scripted reader.
  void StartRead(uint32_t set, const std::vector<uint8_t>& bytes, std::deque<uint32_t> statuses) {
    // The script has to be complete before LoadFromFile runs, since that call already makes the
    // reader, asks for the size and starts the read. Each PollLoad of a running read then takes
    // one status from the queue: 1 keeps it reading and 2 ends it with the data.
    gReaderScript.size = static_cast<int64_t>(bytes.size());
    gReaderScript.bytes = bytes;
    gReaderScript.statuses = std::move(statuses);
    LoadFromFile(set, Path(), 0, ResultOut());
  }
  template <typename... A>
  static void CallSlot(uint32_t set, uint32_t slot, A... args) {
    CallVirtual<void>(set, slot, args...);
  }
};

TEST_F(SoundTableSetTest, ANewSetIsEmptyAndItsReleaseGivesEverythingBack) {
  // Measured before the set exists, so the final comparison covers the set itself as well as the
  // image copy it owns.
  const int32_t before = HeapUsed();
  const uint32_t set = NewSet();
  EXPECT_EQ(Result(), 0);
  const SoundTableSet& s = Set(set);
  EXPECT_EQ(s.table_class, kSoundTableSetInterface.address());
  EXPECT_EQ(s.allocator, heap_);
  EXPECT_EQ(s.state, kTableSetIdle);
  EXPECT_EQ(s.name[0], '\0');
  const std::vector<uint8_t> file = PlainFile();
  LoadFromMemoryCopy(set, Place(file), static_cast<uint32_t>(file.size()), ResultOut());
  ASSERT_EQ(Result(), 0);
  // Released while still loaded, with no unload first; the release has to free the owned copy too,
  // or the heap count would not return to its start.
  CallSlot(set, kTableSetSlotRelease, ResultOut());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(SoundTableSetTest, NoSetIsMadeBeforeTheFileReaderFactory) {
  (*gFileReaderFactory)[0] = 0u;
  // The word cleared above is the factory that file loads get their reader from; without it
  // creation returns address 0 and reports, instead of making a set that could not load files.
  EXPECT_EQ(CreateSoundTableSet(heap_, ResultOut()), 0u);
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextTableSetNoFactory)});
}

TEST_F(SoundTableSetTest, AFileOfSizeZeroFailsWithoutAReport) {
  const uint32_t set = NewSet();
  StartRead(set, {}, {2});
  // The load fails inside LoadFromFile, before any poll and before a buffer is allocated.
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Set(set).state, kTableSetFailed);
  EXPECT_TRUE(gSeenReports.empty());
  EXPECT_EQ(Set(set).owned_buffer, 0u);
  // The poll of the failed load ends its reader, and so does a new load.
  EXPECT_EQ(PollLoad(set, ResultOut()), kTableSetFailed);
  // The failed load still held its reader; the poll releases it and clears the field.
  EXPECT_EQ(gReaderScript.released, 1u);
  EXPECT_EQ(Set(set).reader, 0u);
  // This load fails as well and is not polled, so its reader is still held when the next load
  // starts. That load releases it first, which gives three readers made and two released, and the
  // last poll releases the third.
  StartRead(set, {}, {2});
  StartRead(set, PlainFile(), {2});
  EXPECT_EQ(gReaderScript.made, 3u);
  EXPECT_EQ(gReaderScript.released, 2u);
  EXPECT_EQ(PollLoad(set, ResultOut()), kTableSetLoaded);
  EXPECT_EQ(gReaderScript.released, 3u);
}

TEST_F(SoundTableSetTest, AThirteenByteFileIsReadIntoASixteenByteBuffer) {
  const uint32_t set = NewSet();
  StartRead(set, std::vector<uint8_t>(13, 0x5A), {1});
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Set(set).state, kTableSetReading);
  // The length stays at the true 13 bytes while the reader is offered the rounded capacity of 16,
  // so the parse must go by the length and not by the buffer size.
  EXPECT_EQ(Set(set).image_length, 13u);
  EXPECT_EQ(gReaderScript.read_capacity, 16u);
  EXPECT_EQ(Set(set).image, Set(set).owned_buffer);
  // A second load while the first is read is refused and leaves it alone.
  const uint32_t buffer = Set(set).owned_buffer;
  LoadFromFile(set, Path(), 0, ResultOut());
  // The refusal comes before a second reader is made, as the count of 1 shows. Replacing the
  // buffer here would pull it from under the running read.
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Set(set).owned_buffer, buffer);
  EXPECT_EQ(gReaderScript.made, 1u);
}

TEST_F(SoundTableSetTest, ThePollFollowsTheReaderUntilItEnds) {
  // The first two statuses keep each read running and the third decides how it ends. Failure shows
  // in the state in three cases, but the result word is an error for status 0 alone, so a caller
  // has to look at the state and not just at the result.
  const struct {
    const char* what;
    std::deque<uint32_t> statuses;
    uint32_t state;
    int32_t result;
    bool reported;
  } cases[] = {
      {"read", {1, 1, 2}, kTableSetLoaded, 0, false},
      {"ended without data", {1, 1, 3}, kTableSetFailed, 0, false},
      {"failed", {1, 1, 0}, kTableSetFailed, kEngineErrorState, true},
      {"an unknown status", {1, 1, 5}, kTableSetFailed, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gSeenReports.clear();
    // The counter lives in the shared script, so it must start from zero for each case.
    gReaderScript.released = 0;
    const uint32_t set = NewSet();
    StartRead(set, PlainFile(), c.statuses);
    ASSERT_EQ(Result(), 0);
    EXPECT_EQ(PollLoad(set, ResultOut()), kTableSetReading);
    EXPECT_EQ(PollLoad(set, ResultOut()), kTableSetReading);
    EXPECT_EQ(gReaderScript.released, 0u);
    EXPECT_EQ(PollLoad(set, ResultOut()), c.state);
    EXPECT_EQ(Result(), c.result);
    EXPECT_EQ(!gSeenReports.empty(), c.reported);
    EXPECT_EQ(gReaderScript.released, 1u);
    // The reader is let go at every kind of ending, not just after a good read.
    EXPECT_EQ(Set(set).reader, 0u);
    // The definition table is set by the parse, which runs in the poll that sees the data arrive.
    EXPECT_EQ(Set(set).definition_table != 0u, c.state == kTableSetLoaded);
    ReleaseSoundTableSet(set, ResultOut());
  }
}

TEST_F(SoundTableSetTest, AReadFileWhoseParseFailsLeavesNoBuffer) {
  const int32_t before = HeapUsed();
  const uint32_t set = NewSet();
  // The read itself succeeds, but 40 bytes of 0x11 are no table image, so the failure comes from
  // the parse inside the poll. The buffer, the image and the directory all have to be cleared, or
  // the set would keep addresses into freed memory.
  StartRead(set, std::vector<uint8_t>(40, 0x11), {2});
  EXPECT_EQ(PollLoad(set, ResultOut()), kTableSetFailed);
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Set(set).owned_buffer, 0u);
  EXPECT_EQ(Set(set).image, 0u);
  EXPECT_EQ(Set(set).directory, 0u);
  ReleaseSoundTableSet(set, ResultOut());
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(SoundTableSetTest, ARefusedReadFreesTheBuffer) {
  const uint32_t set = NewSet();
  // The reader turns the read down when it is started, so the set has failed when LoadFromFile
  // returns and the status 2 is never reached.
  gReaderScript.read_status = -7;
  StartRead(set, PlainFile(), {2});
  EXPECT_EQ(Set(set).state, kTableSetFailed);
  EXPECT_EQ(Set(set).owned_buffer, 0u);
  EXPECT_LT(Result(), 0);
}

TEST_F(SoundTableSetTest, TheMemoryCopyTakesTheMeasuredImageAndReplacesAnOwnedOne) {
  const uint32_t set = NewSet();
  const std::vector<uint8_t> file = PlainFile();
  std::vector<uint8_t> padded = file;
  // The caller passes a size 40 bytes too large; the stored length must be the one measured from
  // the image itself, not the one passed in.
  padded.resize(file.size() + 40, 0xEE);
  const uint32_t source = Place(padded);
  CallSlot(set, kTableSetSlotLoadFromMemoryCopy, source, static_cast<uint32_t>(padded.size()), ResultOut());
  ASSERT_EQ(Result(), 0);
  EXPECT_EQ(Set(set).state, kTableSetLoaded);
  EXPECT_EQ(Set(set).image_length, file.size());
  // A different address shows that the set holds its own copy, so the source need not outlive the
  // call.
  EXPECT_NE(Set(set).image, source);
  EXPECT_EQ(GetDefinitionCount(set, ResultOut()), 3u);
  const int32_t used = HeapUsed();
  // A second copy unloads the first before it loads.
  LoadFromMemoryCopy(set, source, static_cast<uint32_t>(padded.size()), ResultOut());
  EXPECT_EQ(Result(), 0);
  // Equal heap use after the second load means the first copy was freed and not leaked.
  EXPECT_EQ(HeapUsed(), used);
  // No table image: refused, and the set is left empty.
  LoadFromMemoryCopy(set, Place(std::vector<uint8_t>(64, 0)), 64, ResultOut());
  EXPECT_EQ(Result(), kEngineErrorState);
  // The earlier copy is gone as well: a refused image does not bring back the one loaded before
  // it.
  EXPECT_EQ(Set(set).image, 0u);
  EXPECT_EQ(Set(set).state, kTableSetIdle);
  EXPECT_EQ(GetDefinitionCount(set, ResultOut()), 0u);
}

TEST_F(SoundTableSetTest, AnImageLoadedInPlaceIsKeptUntilItsOwnUnload) {
  const uint32_t set = NewSet();
  const std::vector<uint8_t> file = PlainFile();
  const uint32_t image = Place(file);
  const auto length = static_cast<uint32_t>(file.size());
  CallSlot(set, kTableSetSlotLoadInPlace, image, length, ResultOut());
  ASSERT_EQ(Result(), 0);
  EXPECT_EQ(Set(set).image, image);
  // An in-place load leaves the state idle, so the state does not tell whether a set holds a
  // borrowed image; the image and directory fields do.
  EXPECT_EQ(Set(set).state, kTableSetIdle);
  const uint32_t directory = Set(set).directory;
  LoadInPlace(set, image, length, ResultOut());
  // Even the same image is refused while one is held, and the directory built for it stays the
  // same.
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Set(set).image, image);
  EXPECT_EQ(Set(set).directory, directory);
  // Neither a copy nor the owned unload takes the place of the borrowed image.
  LoadFromMemoryCopy(set, image, length, ResultOut());
  EXPECT_EQ(Result(), kEngineErrorState);
  UnloadOwned(set, ResultOut());
  // The owned unload would free a buffer that this set does not own, so it refuses and leaves the
  // borrowed image usable.
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Set(set).directory, directory);
  CallSlot(set, kTableSetSlotUnloadInPlace, ResultOut());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Set(set).image, 0u);
  EXPECT_EQ(Set(set).directory, 0u);
  // An image that does not parse is forgotten at once.
  LoadInPlace(set, Place(std::vector<uint8_t>(64, 0)), 64, ResultOut());
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(Set(set).image, 0u);
}

TEST_F(SoundTableSetTest, TheInPlaceUnloadRefusesAnOwnedImage) {
  const uint32_t set = NewSet();
  const std::vector<uint8_t> file = PlainFile();
  LoadFromMemoryCopy(set, Place(file), static_cast<uint32_t>(file.size()), ResultOut());
  ASSERT_EQ(Result(), 0);
  UnloadInPlace(set, ResultOut());
  // The mirror case: an owned copy must go through the unload that frees its buffer. The refusal
  // keeps the set fully loaded, so the right unload still works afterwards.
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_NE(Set(set).directory, 0u);
  EXPECT_EQ(Set(set).state, kTableSetLoaded);
  CallSlot(set, kTableSetSlotUnloadOwned, ResultOut());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Set(set).state, kTableSetIdle);
  EXPECT_EQ(Set(set).owned_buffer, 0u);
}

TEST_F(SoundTableSetTest, NamesUpTo255CharactersAreKept) {
  const uint32_t set = NewSet();
  SetName(set, 0u, ResultOut());
  // A null name is accepted and stored as "bank".
  EXPECT_EQ(HostText(set + 68), "bank");
  // 255 characters and the closing zero fill 256 bytes, so one more character would not fit.
  const std::string longest(255, 'n');
  SetNameAndId(set, 0x1234, Key(longest.c_str()), ResultOut());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(HostText(set + 68), longest);
  const std::string too_long(256, 'm');
  SetNameAndId(set, 0x9999, Key(too_long.c_str()), ResultOut());
  EXPECT_EQ(Result(), kEngineErrorState);
  // A name that is too long is refused whole: the old name stays uncut, and the id is still 0x1234
  // below, not 0x9999.
  EXPECT_EQ(HostText(set + 68), longest);
  GuestStackScratch text(4);
  EXPECT_EQ(GetNameAndId(set, text.address(), ResultOut()), 0x1234u);
  // The query hands out the address of the name inside the set, not a copy, so the text changes
  // with the next naming.
  EXPECT_EQ(*text.as<be_u32>(), set + 68);
  // The group voices' data-record query is the same question.
  *GuestRecord<be_i32>(ResultOut()) = 5;
  EXPECT_EQ(GetDataRecordSpan(set, text.address(), ResultOut()), 0x1234u);
  EXPECT_EQ(Result(), 0);
}

TEST_F(SoundTableSetTest, TheForwardingLoadsKeepTheWordAndLoadThroughSlotsFiveAndEight) {
  const std::vector<uint8_t> file = PlainFile();
  const auto length = static_cast<uint32_t>(file.size());
  const uint32_t copied = NewSet();
  // The word is kept in the set and the rest goes on to the copying load, as the owned buffer
  // shows. ForwardLoadB does the same with the in-place load, which leaves the buffer at 0 and the
  // image at the caller's address.
  ForwardLoadA(copied, 0xABCD, Place(file), length, ResultOut());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Set(copied).user_word, 0xABCDu);
  EXPECT_NE(Set(copied).owned_buffer, 0u);
  const uint32_t borrowed = NewSet();
  const uint32_t image = Place(file);
  ForwardLoadB(borrowed, 7, image, length, ResultOut());
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Set(borrowed).user_word, 7u);
  EXPECT_EQ(Set(borrowed).image, image);
  EXPECT_EQ(Set(borrowed).owned_buffer, 0u);
}

TEST_F(SoundTableSetTest, TheUseSlotsCountAndAnUnloadInUseWarns) {
  const uint32_t set = NewSet();
  // Both use slots return the count after the change, so adding twice and removing once leaves one
  // use for the unload to find.
  EXPECT_EQ(CallVirtual<int32_t>(set, kTableSetSlotAddUse), 1);
  EXPECT_EQ(CallVirtual<int32_t>(set, kTableSetSlotAddUse), 2);
  EXPECT_EQ(CallVirtual<int32_t>(set, kTableSetSlotRemoveUse), 1);
  const std::vector<uint8_t> file = PlainFile();
  LoadFromMemoryCopy(set, Place(file), static_cast<uint32_t>(file.size()), ResultOut());
  UnloadOwned(set, ResultOut());
  // A remaining use does not stop the unload: it reports, still succeeds and clears the directory.
  // Users of the set have to be gone by then on their own account.
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextUnloadInUse)});
  EXPECT_EQ(Set(set).directory, 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
