// The sound glue over the sound engine: the root is a registered sound
// context, banks are attached to it as table sets, each wrapper reaches the
// sound instance's state and parameters (the selectors of the start
// swapped, the commit byte), the zero object and missing root do nothing.

#include "game/audio/audio_front_end.h"
#include "game/audio/image_constants_audio.h"
#include "game/audio/image_constants_sound_player.h"
#include "game/audio/sound_glue.h"
#include "generated/default/guest_thread.h"
#include "soundengine/engine_entries.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"
#include "tests/game/audio/audio_fixture.h"
#include "tools/sound_bank_writer.h"

#include <cstring>
#include <vector>

namespace korvend::audio {
namespace {

namespace se = soundengine;
using test::InstanceOf;

// The cue for tests that need a voice to stay bound while they look at its instance; the short cue
// is used where the sound should end by itself.
constexpr uint32_t kLongCue = 0x20;

// Calls the glue's wrappers and then looks past them into the engine's own records: the context
// registry, the table sets and each instance's pending and committed values. The usual order is
// engine, root, banks, voice, since attaching a bank and making a voice both need the root, and
// the root needs the engine. A wrapper call changes the pending values; the committed ones follow
// only when the call commits.
class SoundGlueTest : public AudioFixture {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    AudioFixture::SetUp();
    MakeSoundEngine();
  }
  static const se::SoundContext& Root() { return *GuestRecord<se::SoundContext>(GetSoundRoot()); }
  // The expectations here are not fatal, so a failed step still returns, possibly with a zero
  // voice.
  static uint32_t MadeVoice() {
    EXPECT_EQ(CreateSoundRoot(), 0u);
    test::AttachTestCueBanks();
    const uint32_t voice = CreateSoundVoice();
    EXPECT_NE(voice, 0u);
    return voice;
  }
  static uint32_t Bank() { return gSoundPlayer->banks[0].bank; }
  static bool Registered(uint32_t context) {
    for (uint32_t node = se::gSoundContextRegistry->contexts.head; node != 0u;
         node = GuestRecord<se::EngineListNode>(node)->next) {
      // The list links nodes that sit inside the contexts, so the node's offset is taken off to
      // get back to the context's own address.
      if (node - offsetof(se::SoundContext, registryNode) == context) return true;
    }
    return false;
  }
  GuestStackScratch result_{4};
};

TEST_F(SoundGlueTest, TheRootIsARegisteredContextKeptInItsWordAndWithoutAnEngineNothingIsMade) {
  EXPECT_EQ(CreateSoundRoot(), 0u);
  const uint32_t root = GetSoundRoot();
  ASSERT_NE(root, 0u);
  EXPECT_EQ(*GuestRecord<be_u32>(0x825B59CC), root);
  EXPECT_EQ(Root().engine, gSoundEngineGlobals->sound_engine);
  EXPECT_EQ(Root().name, kSoundRootName.address());
  EXPECT_EQ(Root().tableCapacity, se::kGameTableSetCapacity);
  EXPECT_TRUE(Registered(root));

  // The failed creation that follows also clears the root word, so the earlier root can no longer
  // be reached through it.
  gSoundEngineGlobals->sound_engine = 0;
  EXPECT_EQ(CreateSoundRoot(), 1u) << "a missing engine is a failure";
  EXPECT_EQ(GetSoundRoot(), 0u);
  EXPECT_EQ(CreateSoundVoice(), 0u) << "no root, no voice";
  EXPECT_EQ(CreateSoundBank(), 0u) << "no engine, no allocator for a bank";
}

TEST_F(SoundGlueTest, AttachAndDetachNeedTheRootAndRegisterTheBanksLoadedTableSet) {
  // Made before there is a root: a bank needs only the engine, and it is the attach that needs the
  // root.
  const uint32_t bank = CreateSoundBank();
  ASSERT_NE(bank, 0u);
  const auto& set = *GuestRecord<se::SoundTableSet>(bank);
  EXPECT_EQ(set.table_class, se::kSoundTableSetInterface.address());
  tools::SoundBankSpec spec;
  // Two definitions sharing one template, which is why the definition table is later expected to
  // have two rows.
  spec.definitions = {{"cue", 0x73, "blip", "", 0}, {"other", 0x1A, "blip", "", 0}};
  spec.templates.emplace_back();
  spec.templates[0].name = "blip";
  const std::vector<uint8_t> file = tools::WriteSoundBank(spec);
  GuestStackScratch data(static_cast<uint32_t>(file.size()));
  std::memcpy(GuestRecord<uint8_t>(data.address()), file.data(), file.size());
  const auto size = static_cast<uint32_t>(file.size());
  // Without a root both calls leave the set as it was, so the same bank can be attached properly
  // further down.
  AttachSoundBank(bank, data.address(), size);
  DetachSoundBank(bank);
  EXPECT_EQ(set.state, se::kTableSetIdle) << "before the root, not even the bank's load";

  ASSERT_EQ(CreateSoundRoot(), 0u);
  const uint32_t root = GetSoundRoot();
  AttachSoundBank(0, data.address(), size);
  EXPECT_EQ(Root().tableCount, 0u) << "a zero bank";
  AttachSoundBank(bank, data.address(), size);
  EXPECT_EQ(set.state, se::kTableSetLoaded);
  // With its own copy, the set does not depend on the caller's buffer after the attach.
  EXPECT_NE(set.image, data.address()) << "the set keeps its own copy";
  ASSERT_NE(set.definition_table, 0u);
  EXPECT_EQ(GuestRecord<se::TableHolder>(set.definition_table)->row_count, 2u);
  ASSERT_EQ(Root().tableCount, 1u);
  EXPECT_EQ(GuestRecord<be_u32>(Root().tables)[0], bank);
  DetachSoundBank(bank);
  EXPECT_EQ(Root().tableCount, 0u);
  EXPECT_EQ(set.state, se::kTableSetIdle);
  EXPECT_EQ(set.image, 0u);

  // Bytes that are no sound data file leave the set empty; the root still
  // holds it.
  AttachSoundBank(bank, data.address(), 16);
  EXPECT_EQ(set.image, 0u);
  EXPECT_EQ(Root().tableCount, 1u);

  // Detached even though it holds no data, because the root still lists it and the bank is
  // released next.
  DetachSoundBank(bank);
  ReleaseSoundObject(bank);
  ReleaseSoundRoot();
  EXPECT_FALSE(Registered(root)) << "the context is gone";
  // After a release a non-zero root word does not mean that a context is there.
  EXPECT_EQ(GetSoundRoot(), root) << "the release leaves the word";
}

TEST_F(SoundGlueTest, AZeroVoiceCallsNothingAndQueriesAsZero) {
  const uint32_t voice = MadeVoice();
  StartSoundVoice(voice, Bank(), kLongCue, 1.0f);
  // The state of a live voice is taken as the reference, to show that the calls with zero do not
  // land on another instance.
  const uint32_t state = QuerySoundVoiceState(voice);
  EXPECT_EQ(QuerySoundVoiceState(0), 0u);
  StartSoundVoice(0, Bank(), kLongCue, 1.0f);
  SetSoundVoiceLevels(0, GuestPtr<be_f32>(), 1);
  SetSoundVoiceNamedValue(0, 5, 1);
  CallSoundObjectMethodPairA(0);
  CallSoundObjectMethodPairB(0, 0.5f, 1);
  ReleaseSoundObject(0);
  EXPECT_EQ(QuerySoundVoiceState(voice), state) << "the other instance is not touched";
  // Still the start's 1.0, where the 0.5 given to the zero voice would have shown.
  EXPECT_EQ(float{InstanceOf(voice).pending.volumeScale}, 1.0f);
}

TEST_F(SoundGlueTest, TheStartBindsByTheSecondSelectorInTheFirstsTableAndThePlayStateFollowsTheVoices) {
  const uint32_t voice = MadeVoice();
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kInstanceSummaryIdle);
  StartSoundVoice(voice, Bank(), kLongCue, 0.25f);
  ASSERT_NE(InstanceOf(voice).definition, 0u) << "bound by the cue number in the bank";
  EXPECT_EQ(se::GetDefinitionSourceTable(voice, result_.address()), Bank());
  // The level is already among the committed values, with no separate level call after the start.
  EXPECT_EQ(float{InstanceOf(voice).committed.volumeScale}, 0.25f) << "the level went into the start";
  EXPECT_EQ(InstanceOf(voice).committed.manager, voice) << "after the reset";
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kInstanceSummaryStarting);
  // The start alone leaves the voice at starting; it takes an engine update to get it sounding.
  UpdateSoundEngine();
  EXPECT_TRUE(test::IsSounding(QuerySoundVoiceState(voice))) << "until the output pulls it";

  // Stopped and unbound: the voices end and the instance is idle again.
  CallSoundObjectMethodPairA(voice);
  EXPECT_EQ(InstanceOf(voice).definition, 0u);
  for (int frame = 0; frame < 8 && QuerySoundVoiceState(voice) != se::kInstanceSummaryIdle; ++frame) {
    test::RenderTestSoundEngine(1);
  }
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kInstanceSummaryIdle);

  // A short cue ends by itself.
  StartSoundVoice(voice, Bank(), test::kTestShortCue, 1.0f);
  for (int frame = 0; frame < 8 && QuerySoundVoiceState(voice) != se::kInstanceSummaryStopped; ++frame) {
    test::RenderTestSoundEngine(1);
  }
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kInstanceSummaryStopped);

  // A cue the bank does not have leaves the instance unbound and idle.
  CallSoundObjectMethodPairA(voice);
  StartSoundVoice(voice, Bank(), 0xFFFF, 1.0f);
  EXPECT_EQ(InstanceOf(voice).definition, 0u);
  EXPECT_EQ(QuerySoundVoiceState(voice), se::kInstanceSummaryIdle);
}

TEST_F(SoundGlueTest, AnyNonZeroCommitByteCommitsAndZeroDoesNot) {
  const uint32_t voice = MadeVoice();
  StartSoundVoice(voice, Bank(), kLongCue, 1.0f);
  GuestStackScratch levels(8 * 4);
  // Multiples of 0.125 are exact in binary, so they can be compared for equality; lane 7 gets
  // 0.875, which differs from an untouched zero.
  for (uint32_t k = 0; k < 8; ++k) levels.as<be_f32>()[k] = 0.125f * static_cast<float>(k);
  const GuestPtr<be_f32> level_array(levels.address());
  struct Case {
    uint8_t commit;
    bool commits;
  };
  // 0x80 has its lowest bit clear, so a wrapper that looked at that bit alone would fail here.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{0x80, true}}) {
    SCOPED_TRACE(int{c.commit});
    se::CurveTarget& committed = InstanceOf(voice).committed;
    // A marker is put in the committed record: if it is still there after the call, nothing was
    // committed.
    committed.laneSums[7] = test::kUnsentValue;
    SetSoundVoiceLevels(voice, level_array, c.commit);
    EXPECT_EQ(float{InstanceOf(voice).pending.laneSums[7]}, 0.875f);
    EXPECT_EQ(float{InstanceOf(voice).pending.laneWeights[7]}, 0.0f);
    EXPECT_EQ(float{committed.laneSums[7]}, c.commits ? 0.875f : test::kUnsentValue);

    committed.volumeScale = test::kUnsentValue;
    CallSoundObjectMethodPairB(voice, 0.5f, c.commit);
    EXPECT_EQ(float{InstanceOf(voice).pending.volumeScale}, 0.5f);
    EXPECT_EQ(float{committed.volumeScale}, c.commits ? 0.5f : test::kUnsentValue);

    committed.volumeScale = test::kUnsentValue;
    // The named value does not set the volume, but its commit sends all the pending values, so the
    // 0.5 from the call before replaces the marker.
    SetSoundVoiceNamedValue(voice, 500, c.commit);
    EXPECT_EQ(float{committed.volumeScale}, c.commits ? 0.5f : test::kUnsentValue);
  }
}

TEST_F(SoundGlueTest, TheNamedValueIsTheUnsignedValueTimesTheScaleUnderItsName) {
  const uint32_t voice = MadeVoice();
  StartSoundVoice(voice, Bank(), kLongCue, 1.0f);
  // The largest value tells the two readings apart: unsigned it is about 4.29e9 before scaling,
  // signed it would be -1.
  for (const uint32_t value : {0u, 1000u, 0xFFFFFFFFu}) {
    // The commit byte is 0, and the variable can still be read back, so this value does not wait
    // for a commit.
    SetSoundVoiceNamedValue(voice, value, 0);
    EXPECT_EQ(test::SentVariable(voice), static_cast<float>(value) * float{*kSoundVoiceValueScale}) << value;
  }
  EXPECT_GT(test::SentVariable(voice), 4.0e6f) << "0xFFFFFFFF is read unsigned";
}

}  // namespace
}  // namespace korvend::audio
