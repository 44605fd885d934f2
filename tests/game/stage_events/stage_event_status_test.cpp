// The stage-event status record: where it lies, the handles inside it that
// the initialiser clears, the counters behind it, and its reset.

#include "game/globals/object_rows.h"
#include "game/stage_events/stage_event_status.h"

#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::stage_events {
namespace {

// Each test starts with 0xA5 in every byte of the record, so zeros or -1 found afterwards were
// written by the call under test and were not there by luck. The tests then compare addresses, the
// whole record after a reset, and the counters after their own clear. The record and the counters
// are globals in the loaded title image, which is why the image is loaded once before any test
// runs.
class StageEventStatusTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { std::memset(static_cast<void*>(gStageEventStatus.get()), 0xA5, sizeof(StageEventStatus)); }
};

TEST_F(StageEventStatusTest, TheRecordAndTheCountersLieAtTheirPinnedAddresses) {
  EXPECT_EQ(gStageEventStatus.address(), 0x84A3E610u);
  EXPECT_EQ(gBufferUsageCounters.address(), 0x84A3E774u);
  StageEventStatus& s = *gStageEventStatus;
  // The list is built in the order intro, markers, banner, because the vector comparison checks
  // order as well as membership.
  std::vector<uint32_t> handles = {GuestPtrTo(&s.intro_object).address()};
  for (ChoiceMarker& m : s.markers) handles.push_back(GuestPtrTo(&m.object).address());
  handles.push_back(GuestPtrTo(&s.banner_object).address());
  EXPECT_EQ(handles, std::vector<uint32_t>(globals::kSpriteSceneHandleAddresses.begin(),
                                           globals::kSpriteSceneHandleAddresses.end()))
      << "the initialiser clears the record's eight scene-object handles";
}

TEST_F(StageEventStatusTest, TheResetClearsAllButTheLevelAndTheSpriteType) {
  ResetStageEventStatus();
  StageEventStatus expected{};
  expected.recorded_level = -1;
  expected.result_sprite_type = -1;
  EXPECT_EQ(std::memcmp(gStageEventStatus.get(), &expected, sizeof expected), 0);
}

TEST_F(StageEventStatusTest, ClearingTheWordsTouchesOnlyTheCounters) {
  *gBufferUsageCounters = {be_u32{1u}, be_u32{2u}, be_u32{3u}, be_u32{4u}};
  // The fill in SetUp makes this word nonzero, so a clear that strayed into the record would
  // change it.
  const be_u32 last = gStageEventStatus->banner_word;
  ClearStageEventWords();
  const BufferUsageCounters& c = *gBufferUsageCounters;
  // The counters were seeded 1, 2, 3 and 4, so any left uncleared would make this sum between 1
  // and 10.
  EXPECT_EQ(c.array_peak + c.array_current + c.element_peak + c.element_current, 0u);
  EXPECT_EQ(gStageEventStatus->banner_word, last);
}

}  // namespace
}  // namespace korvend::stage_events
