// Sound contexts whose instances play the demo banks while a render thread
// pulls the engine as the audio stream thread does: removing a table set
// that a playing instance uses stops, waits for and unbinds it; the
// context's stops, activity, forwarders and the table-set user walks over
// real instances. Runs under ThreadSanitizer (scripts/test-tsan).

#include "soundengine/objects/instance_variables.h"
#include "soundengine/objects/sound_context_texts.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/sounds/table_set_users.h"
#include "tests/soundengine/playing_context_fixture.h"

#include <algorithm>
#include <string>

namespace korvend::soundengine::test {
namespace {

constexpr uint32_t kAmbienceKey = tools::kDemoAmbienceKey;
constexpr uint32_t kUnknownKey = 0x7777;

class SoundContextThreadTest : public PlayingContextTest {
 protected:
  void SetUp() override {
    PlayingContextTest::SetUp();
    sounds_ = LoadBank(tools::DemoSoundBank(0));
    cues_ = LoadBank(tools::DemoSoundBank(1));
  }

  uint32_t sounds_ = 0;
  uint32_t cues_ = 0;
};

TEST_F(SoundContextThreadTest, RemovingASetStopsWaitsForAndUnbindsItsPlayingInstance) {
  const uint32_t ambience = Playing(kAmbienceKey);
  const uint32_t cue = Instance();
  CallVirtual<void>(cue, kInstanceSlotBindDefinitionByAltKey, 0x73u, result_);
  ASSERT_NE(Definition(cue), 0u);
  ASSERT_EQ(State(ambience), kInstanceSummaryStarting);
  ASSERT_GT(ActiveVoices(), 0u);
  StartRendering();
  gSeenReports.clear();
  CallVirtual<void>(context_, kSoundContextSlotRemoveTableSet, sounds_, result_);
  StopRendering();
  EXPECT_EQ(Result(), 0);
  const std::vector<std::string> texts = ReportTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), Text(kTextContextSetStillPlaying)), 1);
  EXPECT_EQ(State(ambience), kInstanceSummaryIdle);
  EXPECT_EQ(Definition(ambience), 0u);
  EXPECT_EQ(ActiveVoices(), 0u);
  EXPECT_EQ(Tables(context_), std::vector<uint32_t>{cues_});
  // The other set's instance keeps its binding.
  EXPECT_NE(Definition(cue), 0u);
}

TEST_F(SoundContextThreadTest, StopsActivityAndTheDefaultInstanceForwarders) {
  // A failed binding starts nothing.
  CallVirtual<void>(context_, kSoundContextSlotPlayDefaultByAltKey, kUnknownKey, result_);
  EXPECT_EQ(Result(), kEngineErrorState);
  EXPECT_EQ(CallVirtual<uint32_t>(context_, kSoundContextSlotIsContextActive, result_), 0u);
  CallVirtual<void>(context_, kSoundContextSlotPlayDefaultByAltKey, kAmbienceKey, result_);
  EXPECT_EQ(Result(), 0);
  const uint32_t own = ContextAt(context_).defaultInstance;
  EXPECT_EQ(State(own), kInstanceSummaryStarting);
  EXPECT_EQ(CallVirtual<uint32_t>(context_, kSoundContextSlotIsContextActive, result_), 1u);
  const uint32_t other = Playing(kAmbienceKey);
  StartRendering();
  // Asked to stop, both instances end and the context falls idle.
  CallVirtual<void>(context_, kSoundContextSlotStopContext, result_);
  EXPECT_EQ(GuestRecord<SoundInstance>(other)->stopRequested, 1u);
  for (int round = 0; round < 5000 && IsContextActive(context_, result_) != 0u; ++round) {
    UpdateSoundContext(context_, result_);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  StopRendering();
  EXPECT_EQ(IsContextActive(context_, result_), 0u);
  EXPECT_EQ(State(own), kInstanceSummaryIdle);
  EXPECT_EQ(State(other), kInstanceSummaryIdle);
  EXPECT_EQ(ActiveVoices(), 0u);
}

// A context destroyed while its instances play stops them at once and
// waits for them before it lets its members go.
TEST_F(SoundContextThreadTest, DestroyWhilePlayingWaitsAndGivesEverythingBack) {
  const int32_t before = HeapUsed();
  const uint32_t context = CreateSoundContext(heap_, engine_, name_, kGameTableSetCapacity, result_);
  ASSERT_NE(context, 0u);
  AddTableSet(context, sounds_, result_);
  AddTableSet(context, cues_, result_);
  for (uint32_t key : {kAmbienceKey, 0x73u}) {
    const uint32_t instance = CreateSoundInstance(context, GuestPtr<be_i32>(result_));
    CallVirtual<void>(instance, kInstanceSlotBindDefinitionByAltKey, key, result_);
    CallVirtual<void>(instance, kInstanceSlotStart, result_);
    ASSERT_EQ(State(instance), kInstanceSummaryStarting);
  }
  StartRendering();
  DestroySoundContext(context, result_);
  StopRendering();
  EXPECT_EQ(Result(), 0);
  EXPECT_EQ(Registered(), std::vector<uint32_t>{context_});
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(SoundContextThreadTest, UserWalksReachOnlyTheInstancesOfTheSetOrDefinition) {
  const uint32_t fromSounds = Instance();
  const uint32_t fromCues = Instance();
  const uint32_t alsoCues = Instance();
  CallVirtual<void>(fromSounds, kInstanceSlotBindDefinitionByAltKey, kAmbienceKey, result_);
  CallVirtual<void>(fromCues, kInstanceSlotBindDefinitionByAltKey, 0x73u, result_);
  CallVirtual<void>(alsoCues, kInstanceSlotBindDefinitionByAltKey, 0x1Au, result_);
  ASSERT_NE(Definition(alsoCues), 0u);
  ForEachBoundItem(Definition(fromCues));
  EXPECT_EQ(Definition(fromCues), 0u);
  EXPECT_NE(Definition(alsoCues), 0u);
  EXPECT_NE(Definition(fromSounds), 0u);
  ForEachMatchingItem(cues_);
  EXPECT_EQ(Definition(alsoCues), 0u);
  EXPECT_NE(Definition(fromSounds), 0u);

  // Row slots from the sounds bank go, the cue bank's stays.
  const uint32_t name = Scratch(16);
  std::strcpy(GuestRecord<char>(name), "distance_fade");
  AttachRowToSlotFromTable(fromSounds, name, 2, sounds_, GuestPtr<be_i32>(result_));
  ASSERT_EQ(Result(), 0);
  AttachRowToSlotFromTable(fromSounds, name, 5, cues_, GuestPtr<be_i32>(result_));
  ASSERT_EQ(Result(), 0);
  const uint32_t slots = GuestRecord<SoundInstance>(fromSounds)->curveSetTable;
  ForEachItemUsingValue(sounds_);
  EXPECT_EQ(GetTableEntryOwner(slots, 2), 0u);
  EXPECT_EQ(GetTableEntryOwner(slots, 5), cues_);
}

}  // namespace
}  // namespace korvend::soundengine::test
