// The sprite-animation table: the file's check on broken files, its
// conversion, the holder's load through the loader with its reference
// counts, the initialiser row, and the playback handles over a converted
// table.

#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "game/globals/initialiser_table.h"
#include "game/memory/heap_set.h"
#include "game/models/image_constants_models_draw.h"
#include "game/models/sprite_anim.h"
#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_records.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"
#include "tests/support/log_recorder.h"
#include "tools/sprite_anim_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace korvend::models::test {
namespace {

using tools::SpriteAnimDamage;
using tools::SpriteAnimEntrySpec;

// Exercises the sprite-animation table along two paths. The base fixture builds a file image in
// physical memory, checks it, converts it straight into the global holder and then drives a
// playback handle through bind, advance, position and apply. The derived fixture writes the same
// kind of bytes into a data folder and lets the resource loader deliver them, which brings in the
// reference count, the loading byte and the request embedded in the holder. The holder is one
// global, so it is cleared before and after each test. A handle can be bound only once a table is
// converted, since binding depends on the entry count and list.
class SpriteAnimTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    *gSpriteAnimTable = SpriteAnimTable{};
    handle_ = handle_memory_.address();
    // The fill pattern makes an untouched handle recognisable: after a refused bind its entry word
    // must still read 0xCDCDCDCD, which neither a reset (0) nor a successful bind would leave.
    std::memset(handle_memory_.as<uint8_t>(), 0xCD, sizeof(SpriteAnimHandle));
  }
  void TearDown() override {
    *gSpriteAnimTable = SpriteAnimTable{};
    // The holder is cleared above before the blocks go, so it does not keep the address of freed
    // memory into the next test.
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }

  // Copies a file image to guest physical memory and returns its address. The block is four bytes
  // larger than the image, so the size given to the check must come from the image, not from the
  // block. The block is recorded for TearDown, and callers must not free it themselves.
  uint32_t Place(const std::vector<uint8_t>& bytes) {
    const uint32_t block = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()) + 4, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    blocks_.push_back(block);
    return block;
  }
  // The entries checked and converted into the holder, as a finished load
  // leaves them.
  uint32_t Load(const std::vector<SpriteAnimEntrySpec>& entries) {
    const std::vector<uint8_t> bytes = tools::BuildSpriteAnimTable(entries);
    const uint32_t block = Place(bytes);
    // The check has to run before the conversion, because it expects file offsets and the
    // conversion overwrites them in place with addresses.
    EXPECT_TRUE(CheckSpriteAnimTable(block, static_cast<uint32_t>(bytes.size())).Passed());
    // Set by hand as a load in progress would have it, so that a 0 afterwards proves the
    // conversion cleared it.
    gSpriteAnimTable->loading = 1;
    FixupSpriteAnimTable(gSpriteAnimTable.address(), block);
    return block;
  }
  static SpriteAnimEntrySpec Clip(int32_t first, int32_t last, int32_t frames) {
    SpriteAnimEntrySpec entry;
    entry.start_frame = first;
    entry.end_frame = last;
    entry.frame_count = frames;
    return entry;
  }
  SpriteAnimHandle& Handle() { return *GuestRecord<SpriteAnimHandle>(handle_); }
  // The scratch holds two vectors of three floats, 12 bytes apart. Out gives the guest address to
  // pass to a call and OutAt reads the result back: OutAt(1, 2) is float 3 * 1 + 2 = 5, the last
  // of the six.
  uint32_t Out(int i) const { return out_.address() + 12 * i; }
  float OutAt(int i, int c) const { return out_.as<be_f32>()[3 * i + c]; }

  GuestThreadContext thread_;
  GuestStackScratch handle_memory_{sizeof(SpriteAnimHandle)};
  GuestStackScratch out_{2 * 3 * sizeof(be_f32)};
  uint32_t handle_ = 0;
  std::vector<uint32_t> blocks_;
};

TEST_F(SpriteAnimTest, TheConversionTurnsOffsetsIntoAddressesAndCountsTheEntries) {
  std::vector<SpriteAnimEntrySpec> entries = tools::DemoSpriteAnimTable();
  entries[2].vector_c = {1.5f, -2.0f, 3.25f};
  const uint32_t block = Load(entries);
  const SpriteAnimTable& table = *gSpriteAnimTable;
  EXPECT_EQ(table.data, block);
  EXPECT_EQ(table.entry_count, tools::kDemoGroundTrackId + 1);
  EXPECT_EQ(table.loading, 0);
  // The converted file begins with a list of entry addresses, one word per entry number, so word 2
  // leads to entry 2.
  const uint32_t entry = GuestRecord<be_u32>(block)[2];
  // An offset left unconverted would be a small number below the block's address. Stopping here
  // keeps the following lines from reading through it.
  ASSERT_GT(entry, block);
  const SpriteAnimEntry& record = *GuestRecord<SpriteAnimEntry>(entry);
  EXPECT_EQ(record.word0, 2u);
  EXPECT_EQ(record.end_frame, 30);
  EXPECT_EQ(record.frame_count, 30);
  EXPECT_EQ(record.vector_c[2], 3.25f);
  EXPECT_EQ(record.channels, entry + sizeof(SpriteAnimEntry)) << "the writer puts the table after its entry";
  const SpriteAnimChannel* channels = GuestRecord<SpriteAnimChannel>(record.channels);
  EXPECT_EQ(channels[0].key_count, 2u);
  EXPECT_EQ(channels[1].key_count, 0u);
  // A channel without keys keeps a key address of 0, whereas the second table's offset of 0,
  // checked at the end, becomes the block's own address. The conversion must keep treating these
  // two zeros differently.
  EXPECT_EQ(channels[1].keys, 0u) << "no keys: left 0";
  EXPECT_EQ(channels[4].key_count, 3u);
  // A key is four floats with its time first and its value second, so key 1 starts at float 4.
  const be_f32* keys = GuestRecord<be_f32>(channels[0].keys);
  EXPECT_EQ(keys[4], 1.0f) << "second key's time";
  EXPECT_EQ(keys[5], 3.0f) << "second key's value, converted";
  EXPECT_EQ(record.second_table, block) << "an offset of 0 is relocated like any other";
}

TEST_F(SpriteAnimTest, TheCheckRefusesEachBrokenFileAndChangesNothing) {
  struct Case {
    SpriteAnimDamage damage;
    SpriteAnimCheck rule;
  };
  const Case cases[] = {
      {SpriteAnimDamage::kListUnended, SpriteAnimCheck::kEntryList},
      {SpriteAnimDamage::kEntryOutside, SpriteAnimCheck::kRecordBounds},
      {SpriteAnimDamage::kEntryMisaligned, SpriteAnimCheck::kRecordAlignment},
      {SpriteAnimDamage::kEntryTwice, SpriteAnimCheck::kReachedTwice},
      {SpriteAnimDamage::kSharedChannels, SpriteAnimCheck::kReachedTwice},
      {SpriteAnimDamage::kChannelsOutside, SpriteAnimCheck::kRecordBounds},
      {SpriteAnimDamage::kKeysMissing, SpriteAnimCheck::kKeys},
      {SpriteAnimDamage::kKeysOutside, SpriteAnimCheck::kRecordBounds},
      {SpriteAnimDamage::kKeyCountTooLarge, SpriteAnimCheck::kKeyCount},
  };
  // Compares the number of cases with the number of damages the writer knows, so a damage added
  // there without a rule here fails at once.
  ASSERT_EQ(std::size(cases), std::size(tools::kAllSpriteAnimDamages));
  for (const Case& c : cases) {
    SCOPED_TRACE(tools::SpriteAnimDamageName(c.damage));
    const std::vector<uint8_t> bytes = tools::BuildDamagedSpriteAnimTable(c.damage);
    const uint32_t block = Place(bytes);
    const SpriteAnimCheckResult result = CheckSpriteAnimTable(block, static_cast<uint32_t>(bytes.size()));
    // Comparing names rather than enum values makes a failure readable; the std::string on one
    // side makes it a comparison of text.
    EXPECT_EQ(SpriteAnimCheckName(result.check), std::string(SpriteAnimCheckName(c.rule))) << result.detail;
    EXPECT_FALSE(result.detail.empty());
    // The check must be read-only even when it refuses a file: a single offset converted in
    // passing would show up as a difference here.
    EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(block), bytes.data(), bytes.size()), 0);
  }
  const std::vector<uint8_t> good = tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable());
  EXPECT_TRUE(CheckSpriteAnimTable(Place(good), static_cast<uint32_t>(good.size())).Passed());
  EXPECT_EQ(CheckSpriteAnimTable(Place(good), 3).check, SpriteAnimCheck::kEntryList) << "cut inside the first word";
}

TEST_F(SpriteAnimTest, AFileWithoutEntriesLoadsWithNoneAndEveryBindFails) {
  const uint32_t block = Load({});
  EXPECT_EQ(gSpriteAnimTable->data, block);
  EXPECT_EQ(gSpriteAnimTable->entry_count, 0);
  EXPECT_EQ(gSpriteAnimTable->loading, 0);
  // Entry number 0 is already at the count when there are no entries, so the bind returns 0 and
  // leaves the handle's fill pattern in place.
  EXPECT_EQ(BindSpriteAnim(handle_, 0), 0u);
  EXPECT_EQ(Handle().entry, 0xCDCDCDCDu) << "unchanged";
}

TEST_F(SpriteAnimTest, BindChecksTheTableAndTheNumberAndSetsTheRate) {
  EXPECT_EQ(BindSpriteAnim(handle_, 0), 0u) << "not loaded";
  // Three entries make 0 to 2 the valid numbers. Their frame counts give the rates tested below: 4
  // frames give 1 / 4 = 0.25, and 0 frames give 1.0 instead of a division by zero.
  Load({Clip(0, 30, 30), Clip(0, 5, 0), Clip(0, 5, 4)});
  EXPECT_EQ(BindSpriteAnim(handle_, 3), 0u) << "at the count";
  EXPECT_EQ(BindSpriteAnim(handle_, -1), 0u);
  EXPECT_EQ(Handle().entry, 0xCDCDCDCDu);

  ASSERT_EQ(BindSpriteAnim(handle_, 2), 1u);
  EXPECT_EQ(Handle().entry, GuestRecord<be_u32>(gSpriteAnimTable->data)[2]);
  EXPECT_EQ(Handle().time, 0.0f);
  EXPECT_EQ(Handle().rate, 0.25f);
  ASSERT_EQ(BindSpriteAnim(handle_, 1), 1u);
  EXPECT_EQ(Handle().rate, 1.0f) << "a frame count of 0 plays at the rate of 1 frame";
}

TEST_F(SpriteAnimTest, AdvanceClampsAtBothEndsAndNeverWraps) {
  Load({Clip(0, 30, 30)});
  ASSERT_EQ(BindSpriteAnim(handle_, 0), 1u);
  // The time is written directly to start just short of the end: 29.5 + 1 = 30.5 is clamped to 30.
  // Later 30 - 45 = -15 is clamped to the start frame 0, where a wrapping clip would have landed
  // elsewhere.
  Handle().time = 29.5f;
  EXPECT_EQ(AdvanceSpriteAnim(handle_, 1.0f), 1u);
  EXPECT_EQ(Handle().time, 30.0f);
  EXPECT_EQ(IsSpriteAnimAtLastFrame(handle_), 1u);
  AdvanceSpriteAnim(handle_, 1.0f);
  EXPECT_EQ(Handle().time, 30.0f);
  AdvanceSpriteAnim(handle_, -45.0f);
  EXPECT_EQ(Handle().time, 0.0f) << "below the start frame";
  ResetSpriteAnim(handle_);
  EXPECT_EQ(AdvanceSpriteAnim(handle_, 1.0f), 0u) << "unbound";
}

TEST_F(SpriteAnimTest, ApplyEvaluatesTheCurvesAtTimeTimesRateWithTheSecondOutputScaled) {
  SpriteAnimEntrySpec clip = Clip(0, 10, 10);
  // Channels 0 to 2 feed the first output and 3 to 5 the second. Both keys of channel 0 hold the
  // value 2 with zeros after it, so 2 is expected between them; channel 5 has a single key of 6
  // and ends up in the second output's last component.
  clip.channels[0] = {{0.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}};
  clip.channels[5] = {{0.0f, 6.0f, 0.0f, 0.0f}};
  Load({clip});
  ASSERT_EQ(BindSpriteAnim(handle_, 0), 1u);
  // Ten frames give a rate of 0.1, so position 5 evaluates the curves at 0.5, halfway between the
  // two keys.
  SetSpriteAnimPosition(handle_, 5.0f);
  // No curve here yields -9, so the value shows whether an output was written. It must survive the
  // call without outputs, and must turn into 0 for a channel without keys.
  for (int i = 0; i < 6; ++i) out_.as<be_f32>()[i] = -9.0f;
  EXPECT_EQ(ApplySpriteAnimFrame(handle_, 0, 0), 1u) << "no outputs: nothing evaluated";
  EXPECT_EQ(OutAt(0, 0), -9.0f);
  EXPECT_EQ(ApplySpriteAnimFrame(handle_, Out(0), Out(1)), 1u);
  EXPECT_EQ(OutAt(0, 0), 2.0f);
  EXPECT_EQ(OutAt(0, 1), 0.0f) << "a channel without keys";
  EXPECT_EQ(OutAt(1, 2), 6.0f * kSpriteAnimOutputBScale->get());
  // With a scale of 1 the line above would pass even if the second output were not scaled, so this
  // guards the meaning of that test.
  EXPECT_NE(kSpriteAnimOutputBScale->get(), 1.0f) << "the scale shows";
  ResetSpriteAnim(handle_);
  EXPECT_EQ(ApplySpriteAnimFrame(handle_, Out(0), Out(1)), 0u);
}

TEST_F(SpriteAnimTest, TheQueriesAnswerTheDefaultForAnUnboundHandle) {
  ResetSpriteAnim(handle_);
  EXPECT_EQ(Handle().entry, 0u);
  EXPECT_EQ(Handle().time, 0.0f);
  EXPECT_EQ(Handle().rate, 0.0f);
  // A time is planted in the unbound handle so that the answer 0 proves the query looks at the
  // binding first. The same 4 then shows that setting a position without a binding writes nothing.
  Handle().time = 4.0f;
  EXPECT_EQ(GetSpriteAnimPosition(handle_), 0.0f);
  EXPECT_EQ(GetSpriteAnimLastFrame(handle_), 0.0f);
  EXPECT_EQ(IsSpriteAnimAtLastFrame(handle_), 0u);
  EXPECT_EQ(GetSpriteAnimVector(handle_, Out(0)), 0u);
  EXPECT_EQ(GetSpriteAnimBasePose(handle_, Out(0), Out(1)), 0u);
  SetSpriteAnimPosition(handle_, 7.0f);
  EXPECT_EQ(Handle().time, 4.0f) << "nothing set";
}

TEST_F(SpriteAnimTest, SetPositionClampsIntoTheFramesAndTheLastFrameCompareIsExact) {
  SpriteAnimEntrySpec clip = Clip(2, 10, 8);
  clip.vector_a = {1.0f, 2.0f, 3.0f};
  clip.vector_b = {4.0f, 5.0f, 6.0f};
  clip.vector_c = {7.0f, 8.0f, 9.0f};
  // The second clip runs backwards, from 10 to 4, to pin which limit wins when the two contradict
  // each other.
  Load({clip, Clip(10, 4, 1)});
  ASSERT_EQ(BindSpriteAnim(handle_, 0), 1u);
  struct Case {
    float set, stored;
    uint32_t at_last;
  };
  // With frames 2 to 10, a position of 0.5 is raised to 2 and 12 is lowered to 10. The value 9.999
  // stays as it is and does not count as the last frame, since no tolerance is applied.
  for (const Case& c : {Case{0.5f, 2.0f, 0}, Case{7.25f, 7.25f, 0}, Case{12.0f, 10.0f, 1}, Case{9.999f, 9.999f, 0}}) {
    SetSpriteAnimPosition(handle_, c.set);
    EXPECT_EQ(GetSpriteAnimPosition(handle_), c.stored) << c.set;
    EXPECT_EQ(IsSpriteAnimAtLastFrame(handle_), c.at_last) << c.set;
  }
  EXPECT_EQ(GetSpriteAnimLastFrame(handle_), 10.0f);
  EXPECT_EQ(GetSpriteAnimVector(handle_, 0), 1u) << "bound, without a destination";
  ASSERT_EQ(GetSpriteAnimVector(handle_, Out(0)), 1u);
  EXPECT_EQ(OutAt(0, 2), 9.0f) << "vector C";
  // The base pose puts vector A in the first output and vector B in the second, which the 1 and
  // the 6 tell apart.
  ASSERT_EQ(GetSpriteAnimBasePose(handle_, Out(0), Out(1)), 1u);
  EXPECT_EQ(OutAt(0, 0), 1.0f);
  EXPECT_EQ(OutAt(1, 2), 6.0f);

  ASSERT_EQ(BindSpriteAnim(handle_, 1), 1u);
  SetSpriteAnimPosition(handle_, 12.0f);
  EXPECT_EQ(GetSpriteAnimPosition(handle_), 4.0f) << "last frame below the first: the last frame";
}

// Runs the table through the real loader. The request lies inside the holder, so the order against
// the base class matters: it is initialised after the base has cleared the holder, and released
// before the base clears it again, as clearing first would wipe the request that has to be
// released.
class SpriteAnimLoadTest : public SpriteAnimTest {
 protected:
  static uint32_t Request() { return gSpriteAnimTable.address() + offsetof(SpriteAnimTable, request); }
  void SetUp() override {
    SpriteAnimTest::SetUp();
    data::InitLoadRequest(Request());
  }
  void TearDown() override {
    data::ReleaseLoadRequest(Request());
    SpriteAnimTest::TearDown();
  }
  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
};

TEST_F(SpriteAnimLoadTest, TheLoadConvertsTheFileAndTheLastReleaseOfTheAcquisitionsCancelsIt) {
  folder_.Write("model/sprite.anm", tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable()));
  EXPECT_EQ(AcquireSpriteBatchData(), 1u);
  EXPECT_EQ(IsSpriteBatchDataLoading(), 1u);
  EXPECT_EQ(ReadGuestString(data::LoadRequestAt(Request()).path), "model\\sprite.anm");
  AcquireSpriteBatchData();
  // The count holds the acquisitions beyond the first: one leaves it at 0 and two make it 1. The
  // release that finds it at 0 is therefore the one that drops the data.
  EXPECT_EQ(gSpriteAnimTable->references, 1) << "a second acquisition while loading counts";
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  EXPECT_EQ(IsSpriteBatchDataLoading(), 0u);
  EXPECT_EQ(gSpriteAnimTable->entry_count, tools::kDemoGroundTrackId + 1);
  // The holder uses the request's own buffer, converted in place, so cancelling the request also
  // ends the life of the table.
  EXPECT_EQ(gSpriteAnimTable->data, data::LoadRequestAt(Request()).data);
  ASSERT_EQ(BindSpriteAnim(handle_, 7), 1u);
  EXPECT_EQ(Handle().rate, 1.0f) << "the demo's entry of frame count 1";

  ReleaseSpriteBatchData();
  EXPECT_NE(gSpriteAnimTable->data, 0u) << "one acquisition still outstanding";
  EXPECT_EQ(gSpriteAnimTable->references, 0);
  ReleaseSpriteBatchData();
  EXPECT_EQ(gSpriteAnimTable->data, 0u);
  EXPECT_EQ(gSpriteAnimTable->entry_count, 0);
  EXPECT_EQ(data::LoadRequestAt(Request()).data, 0u) << "the request was cancelled";
  AcquireSpriteBatchData();
  EXPECT_EQ(gSpriteAnimTable->references, 0) << "a fresh load after the release";
  EXPECT_EQ(IsSpriteBatchDataLoading(), 1u);
  // This release comes while the new load is still pending, unlike the earlier ones, which
  // followed a finished load.
  ReleaseSpriteBatchData();
  EXPECT_EQ(IsSpriteBatchDataLoading(), 0u) << "a cancelled load is not loading";
}

TEST_F(SpriteAnimLoadTest, ARefusedFileLoadsWithNoEntriesAndClearsTheLoadingByte) {
  folder_.Write("model/sprite.anm", tools::BuildDamagedSpriteAnimTable(SpriteAnimDamage::kKeysOutside));
  AcquireSpriteBatchData();
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  // A refused file still has to end the loading state, or code polling it would wait forever. The
  // failure shows itself as a table without entries.
  EXPECT_EQ(IsSpriteBatchDataLoading(), 0u);
  EXPECT_EQ(gSpriteAnimTable->entry_count, 0);
  EXPECT_EQ(BindSpriteAnim(handle_, 0), 0u);
  ReleaseSpriteBatchData();
}

TEST_F(SpriteAnimLoadTest, AnAllZeroFileLoadsWithNoEntriesAndAWarning) {
  folder_.Write("model/sprite.anm", std::vector<uint8_t>(64, 0));
  // The recorder must exist before the load is pumped to catch the warning. The whole list is
  // compared, so a second warning from the same logger would fail the test too.
  korvend::test::LogRecorder log;
  AcquireSpriteBatchData();
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  EXPECT_EQ(gSpriteAnimTable->entry_count, 0);
  EXPECT_EQ(log.Texts("models", spdlog::level::warn),
            std::vector<std::string>{"the sprite-animation file \"model\\sprite.anm\" is all zero bytes; it has no "
                                     "entries"});
  ReleaseSpriteBatchData();
}

TEST_F(SpriteAnimLoadTest, ALoadThatCannotStartLeavesNothingToWaitFor) {
  folder_.Write("model/sprite.anm", tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable()));
  // A halted loader makes the request fail to start, so the acquisition must not leave the loading
  // state set.
  data::gResourceLoaderStorage->halted = 1;
  AcquireSpriteBatchData();
  EXPECT_EQ(IsSpriteBatchDataLoading(), 0u);
  EXPECT_EQ(gSpriteAnimTable->data, 0u);
  data::gResourceLoaderStorage->halted = 0;
  AcquireSpriteBatchData();
  EXPECT_EQ(IsSpriteBatchDataLoading(), 1u) << "the next acquisition tries again";
  // A count of 0 after two acquisitions shows that the failed one was not counted; otherwise this
  // would read 1.
  EXPECT_EQ(gSpriteAnimTable->references, 0);
}

TEST_F(SpriteAnimLoadTest, TheRowClearsTheWholeHolderAfterReadyingTheRequestAndItsStubReleasesIt) {
  bool listed = false;
  for (const be_u32& word : globals::kInitialiserTable.value()) listed = listed || word == 0x824FBB18u;
  EXPECT_TRUE(listed);
  // Filled with a non-zero pattern first, so that the zeros counted below must have been written
  // by the row itself.
  std::memset(static_cast<void*>(gSpriteAnimTable.get()), 0x5A, sizeof(SpriteAnimTable));
  CallGuest<void>(0x824FBB18u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(gSpriteAnimTable.get());
  EXPECT_EQ(gSpriteAnimTable.address(), 0x84ABC380u);
  EXPECT_EQ(Request(), 0x84ABC390u);
  // Every byte of the holder is covered, including the request at offset 0x10, so whatever the row
  // set up in the request is cleared again.
  EXPECT_EQ(std::count(bytes, bytes + sizeof(SpriteAnimTable), 0), static_cast<long>(sizeof(SpriteAnimTable)))
      << "the request reads all zeros, not idle with heap 4";

  folder_.Write("model/sprite.anm", tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable()));
  AcquireSpriteBatchData();
  korvend::test::FreshLoader::PumpUntilIdle(Request());
  ASSERT_NE(data::LoadRequestAt(Request()).data, 0u) << "a zeroed request still loads";
  // Called directly, as the row was above, and with a finished load in place, so the empty data
  // and idle state below are the result of this call.
  CallGuest<void>(0x82501440u);
  EXPECT_EQ(data::LoadRequestAt(Request()).data, 0u);
  EXPECT_EQ(data::LoadRequestAt(Request()).state, data::kLoadIdle);
}

}  // namespace
}  // namespace korvend::models::test
