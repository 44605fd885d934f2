// The sound glue over the recording engine objects: which methods each
// wrapper calls and in what order, the zero object and missing root doing
// nothing, the commit byte, and the creations' null answers for any
// complaint in the status word.

#include "game/audio/audio_front_end.h"
#include "game/audio/image_constants_audio.h"
#include "game/audio/image_constants_sound_player.h"
#include "game/audio/sound_glue.h"
#include "generated/default/guest_thread.h"
#include "soundengine/engine_entries.h"
#include "soundengine/engine_object_entries.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"
#include "tests/game/audio/audio_fixture.h"
#include "tools/sound_bank_writer.h"

#include <cstring>
#include <vector>

namespace korvend::audio {
namespace {

namespace se = soundengine;

class SoundGlueTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    AudioFixture::SetUp();
    MakeSoundEngine();
  }
  // The slots called on `object`, in order.
  static std::vector<uint32_t> Slots(uint32_t object) {
    std::vector<uint32_t> slots;
    for (const se::EngineObjectCall& call : se::EngineObjectCalls()) {
      if (call.object == object) slots.push_back(call.slot);
    }
    return slots;
  }
  static uint32_t MadeVoice() {
    EXPECT_EQ(CreateSoundRoot(), 0u);
    const uint32_t voice = CreateSoundVoice();
    EXPECT_NE(voice, 0u);
    se::ClearEngineObjectCalls();
    return voice;
  }
};

TEST_F(SoundGlueTest, TheRootIsKeptInItsWordAndWithoutAnEngineNothingIsMade) {
  EXPECT_EQ(CreateSoundRoot(), 0u);
  const uint32_t root = GetSoundRoot();
  ASSERT_NE(root, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(0x825B59CC), root);
  const auto& context = *GuestRecord<se::EngineContext>(root);
  EXPECT_EQ(context.engine, gSoundEngineGlobals->sound_engine);
  EXPECT_EQ(context.name, kSoundRootName.address());

  gSoundEngineGlobals->sound_engine = 0;
  EXPECT_EQ(CreateSoundRoot(), 1u) << "a missing engine is a failure";
  EXPECT_EQ(GetSoundRoot(), 0u);
  EXPECT_EQ(CreateSoundVoice(), 0u) << "no root, no voice";
  EXPECT_EQ(CreateSoundBank(), 0u) << "no engine, no allocator for a bank";
  EXPECT_TRUE(se::EngineObjectCalls().empty());
}

TEST_F(SoundGlueTest, AttachAndDetachNeedTheRootAndLoadTheBanksTableSet) {
  const uint32_t bank = CreateSoundBank();
  ASSERT_NE(bank, 0u);
  const auto& set = *GuestRecord<se::SoundTableSet>(bank);
  EXPECT_EQ(set.table_class, se::kSoundTableSetInterface.address());
  tools::SoundBankSpec spec;
  spec.definitions = {{"cue", 0x73, "blip", "", 0}, {"other", 0x1A, "blip", "", 0}};
  spec.templates.emplace_back();
  spec.templates[0].name = "blip";
  const std::vector<uint8_t> file = tools::WriteSoundBank(spec);
  GuestStackScratch data(static_cast<uint32_t>(file.size()));
  std::memcpy(GuestRecord<uint8_t>(data.address()), file.data(), file.size());
  const auto size = static_cast<uint32_t>(file.size());
  AttachSoundBank(bank, data.address(), size);
  DetachSoundBank(bank);
  EXPECT_TRUE(se::EngineObjectCalls().empty()) << "before the root, not even the bank's load";
  EXPECT_EQ(set.state, se::kTableSetIdle);

  ASSERT_EQ(CreateSoundRoot(), 0u);
  const uint32_t root = GetSoundRoot();
  AttachSoundBank(0, data.address(), size);
  EXPECT_TRUE(se::EngineObjectCalls().empty()) << "a zero bank";
  AttachSoundBank(bank, data.address(), size);
  EXPECT_EQ(set.state, se::kTableSetLoaded);
  EXPECT_NE(set.image, data.address()) << "the set keeps its own copy";
  ASSERT_NE(set.definition_table, 0u);
  EXPECT_EQ(GuestRecord<se::TableHolder>(set.definition_table)->row_count, 2u);
  EXPECT_EQ(Slots(root), std::vector<uint32_t>{se::kContextSlotAddTableSet});
  EXPECT_EQ(se::EngineObjectCalls()[0].words(), std::vector<uint32_t>{bank});
  se::ClearEngineObjectCalls();
  DetachSoundBank(bank);
  EXPECT_EQ(Slots(root), std::vector<uint32_t>{se::kContextSlotRemoveTableSet});
  EXPECT_EQ(set.state, se::kTableSetIdle);
  EXPECT_EQ(set.image, 0u);

  // Bytes that are no sound data file leave the set empty; the root still
  // holds it.
  se::ClearEngineObjectCalls();
  AttachSoundBank(bank, data.address(), 16);
  EXPECT_EQ(set.image, 0u);
  EXPECT_EQ(Slots(root), std::vector<uint32_t>{se::kContextSlotAddTableSet});

  se::ClearEngineObjectCalls();
  ReleaseSoundObject(bank);
  ReleaseSoundRoot();
  EXPECT_EQ(Slots(root), std::vector<uint32_t>{se::kContextSlotRelease});
  EXPECT_EQ(GetSoundRoot(), root) << "the release leaves the word";
}

TEST_F(SoundGlueTest, CreationsAnswerZeroForAnyComplaintEvenWithAnObject) {
  ASSERT_EQ(CreateSoundRoot(), 0u);
  se::SetNextEngineCreationStatus(-7);
  EXPECT_EQ(CreateSoundVoice(), 0u);
  EXPECT_NE(CreateSoundVoice(), 0u);
}

TEST_F(SoundGlueTest, AZeroVoiceCallsNothingAndQueriesAsZero) {
  EXPECT_EQ(QuerySoundVoiceState(0), 0u);
  StartSoundVoice(0, 1, 2, 1.0f);
  SetSoundVoiceLevels(0, GuestPtr<be_f32>(), 1);
  SetSoundVoiceNamedValue(0, 5, 1);
  CallSoundObjectMethodPairA(0);
  CallSoundObjectMethodPairB(0, 1.0f, 1);
  ReleaseSoundObject(0);
  EXPECT_TRUE(se::EngineObjectCalls().empty());
}

TEST_F(SoundGlueTest, TheStartHandsTheSecondSelectorFirstAndThePlayStateFollowsTheEngineFrames) {
  const uint32_t voice = MadeVoice();
  se::SetEngineVoicePlayFrames(2);
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kVoiceStateIdle);
  StartSoundVoice(voice, 0xB0, 7, 0.25f);
  const std::vector<se::EngineObjectCall>& calls = se::EngineObjectCalls();
  EXPECT_EQ(Slots(voice), (std::vector<uint32_t>{se::kVoiceSlotCommit, se::kVoiceSlotState, se::kVoiceSlotBind,
                                                 se::kVoiceSlotReset, se::kVoiceSlotVolume, se::kVoiceSlotStart}));
  EXPECT_EQ(calls[2].words(), (std::vector<uint32_t>{7, 0xB0}));
  EXPECT_EQ(calls[4].value, 0.25f);
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kVoiceStatePlaying);
  UpdateSoundEngine();
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kVoiceStatePlaying);
  UpdateSoundEngine();
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kVoiceStateFinished);

  se::ClearEngineObjectCalls();
  CallSoundObjectMethodPairA(voice);
  EXPECT_EQ(Slots(voice), (std::vector<uint32_t>{se::kVoiceSlotStop, se::kVoiceSlotUnbind}));
}

TEST_F(SoundGlueTest, AnyNonZeroCommitByteCommitsAndZeroDoesNot) {
  const uint32_t voice = MadeVoice();
  GuestStackScratch levels(8 * 4);
  for (uint32_t k = 0; k < 8; ++k) levels.as<be_f32>()[k] = 0.125f * static_cast<float>(k);
  const GuestPtr<be_f32> level_array(levels.address());
  struct Case {
    uint8_t commit;
    bool commits;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{0x80, true}}) {
    se::ClearEngineObjectCalls();
    SetSoundVoiceLevels(voice, level_array, c.commit);
    SetSoundVoiceNamedValue(voice, 500, c.commit);
    CallSoundObjectMethodPairB(voice, 0.5f, c.commit);
    std::vector<uint32_t> expected{se::kVoiceSlotLevels};
    if (c.commits) expected.push_back(se::kVoiceSlotCommit);
    expected.push_back(se::kVoiceSlotVariable);
    if (c.commits) expected.push_back(se::kVoiceSlotCommit);
    expected.push_back(se::kVoiceSlotVolume);
    if (c.commits) expected.push_back(se::kVoiceSlotCommit);
    EXPECT_EQ(Slots(voice), expected) << "commit byte " << int{c.commit};
  }
  const auto& engine_voice = *GuestRecord<se::SoundInstanceEntry>(voice);
  EXPECT_EQ(float{engine_voice.levels[7]}, 0.875f);
  EXPECT_EQ(float{engine_voice.volume}, 0.5f);
}

TEST_F(SoundGlueTest, TheNamedValueIsTheUnsignedValueTimesTheScaleWithItsName) {
  const uint32_t voice = MadeVoice();
  for (const uint32_t value : {0u, 1000u, 0xFFFFFFFFu}) {
    se::ClearEngineObjectCalls();
    SetSoundVoiceNamedValue(voice, value, 0);
    ASSERT_EQ(se::EngineObjectCalls().size(), 1u);
    const se::EngineObjectCall& call = se::EngineObjectCalls()[0];
    EXPECT_EQ(call.words(), std::vector<uint32_t>{kSoundVoiceValueName.address()});
    EXPECT_EQ(call.value, static_cast<float>(value) * float{*kSoundVoiceValueScale}) << value;
  }
  EXPECT_GT(se::EngineObjectCalls()[0].value, 4.0e6f) << "0xFFFFFFFF is read unsigned";
}

}  // namespace
}  // namespace korvend::audio
