// Plays of the sound definition tree: preparation with its probability draw
// and silence rule, use entries and history counted up the tree, the
// container's play modes over recording children, Continue, and plays that
// start real group voices on the demo bank's memory sounds.

#include "platform/crt/random.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/sounds/table_set_queries.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/tree/play_mode_texts.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/tree/play_prepare.h"
#include "tests/soundengine/tree_play_fixture.h"
#include "tools/demo_sound_banks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvend::soundengine::test {
namespace {

using tools::SoundTemplateSpec;

// All 32 bits set reads as -1 in a signed word. Given as key 2 to NodeUseEnded it leaves the use
// counts unchanged.
constexpr uint32_t kNoUseKey = 0xFFFFFFFFu;
constexpr uint32_t kCancelAltKey = 0x9F;

// Child names stand one to a line, the last one ended by a newline too. A name may occur twice, as
// "blip" does in "four", where it makes the first and the fourth child.
SoundTemplateSpec List(const std::string& name, uint8_t mode, const std::string& children) {
  SoundTemplateSpec t;
  t.name = name;
  t.kind = 1;
  t.child_mode = mode;
  t.body = children;
  return t;
}

// The demo's cue bank (its blip, blip660 and chirp leaves over memory
// sounds, and the random container "cancel") with lists of 2, 3 and 4
// children and a three-level tree top -> mid -> blip.
tools::SoundBankSpec TreeBank() {
  tools::SoundBankSpec bank = tools::DemoSoundBank(1);
  bank.templates.push_back(List("two", 2, "blip\nblip660\n"));
  bank.templates.push_back(List("three", 2, "blip\nblip660\nchirp\n"));
  bank.templates.push_back(List("four", 3, "blip\nblip660\nchirp\nblip\n"));
  // "mid" and "top" are played through Build and keep the modes given here, while the tests reach
  // "two", "three" and "four" through Recorded, which overwrites theirs.
  bank.templates.push_back(List("mid", 0, "blip\n"));
  bank.templates.push_back(List("top", 1, "mid\n"));
  return bank;
}

// The first values rand gives after srand(seed).
std::vector<int> RandSequence(unsigned seed, int n) {
  // Seeds the shared generator and leaves it n values further on, so a test that wants its plays
  // to meet these same values has to seed again after the call.
  crt::srand(seed);
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(crt::rand());
  return values;
}

// How many values were drawn since srand(seed), judged by the next one.
int DrawsSince(unsigned seed) {
  // Takes one value itself and then reseeds, so it works once per srand. If a play drew one value,
  // the next one equals values[1] and the result is 1. A value not among the first eight gives 8.
  const int next = crt::rand();
  const std::vector<int> values = RandSequence(seed, 8);
  return static_cast<int>(std::find(values.begin(), values.end(), next) - values.begin());
}

// Fixture whose helpers play containers with the parameters in caller_. Recorded swaps in children
// that log their plays in gTreeCalls, so selection can be checked without voices; tests that need
// real voices call Build instead and look at the group's lists.
class TreePlay : public TreePlayTest {
 protected:
  void SetUp() override {
    TreePlayTest::SetUp();
    LoadBank(TreeBank());
  }
  // A container of the template with recording children in the mode.
  uint32_t Recorded(const std::string& name, uint32_t mode) {
    const uint32_t c = Build(name);
    EXPECT_NE(c, 0u);
    Container(c).mode = mode;
    RecordChildren(c);
    return c;
  }
  // A return of 1 is expected even from a play that starts no child, as in a shuffle that has run
  // out. The indexes cover the plays logged since gTreeCalls was last cleared, and they refer to
  // the child order after the last play, so a shuffled container needs a list copied beforehand.
  std::vector<int> PlayTimes(uint32_t c, int times) {
    for (int i = 0; i < times; ++i) EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
    return PlayedIndexes(Children(c));
  }
  // The use entry of the context's keys, 0 when the node has none.
  static uint32_t UseEntry(const EngineList& list, uint32_t key2) {
    // The list holds addresses of the link inside an entry, so UseEntryOfLink has to turn them
    // back into entry addresses. A link of 0 ends the walk. History lists hold the same entry type
    // and can be searched too.
    for (uint32_t link = list.head; link != 0u; link = GuestRecord<NodeUseEntry>(UseEntryOfLink(link))->link.next) {
      const NodeUseEntry& e = *GuestRecord<NodeUseEntry>(UseEntryOfLink(link));
      if (e.key1 == kTreeKey1 && e.key2 == key2) return UseEntryOfLink(link);
    }
    return 0;
  }
  // Gives -1 for a missing entry, which keeps it apart from an entry whose count is 0.
  static int32_t UseCount(uint32_t node) {
    const uint32_t e = UseEntry(Node(node).uses, kTreeKey2);
    return e == 0u ? -1 : int32_t{GuestRecord<NodeUseEntry>(e)->useCount};
  }
  // A started voice may stand in either list, so the sum tells how many exist without depending on
  // how far they have got.
  uint32_t VoiceCount() { return Group().active.count + Group().pending.count; }
};

TEST_F(TreePlay, ProbabilityDecidesWithOneDrawUnlessItIsOneHundred) {
  struct Case {
    uint8_t probability;
    uint32_t plays;
    int draws;
  };
  // A probability of 0 still costs a draw before it is refused. 100 plays without drawing, but 150
  // draws and then plays, so the shortcut holds for exactly 100 and not for larger values.
  for (const Case& k : {Case{0, 0, 1}, Case{100, 1, 0}, Case{150, 1, 1}}) {
    SCOPED_TRACE(k.probability);
    // A new container per case starts with no last index, so the check below can tell a kept
    // selection from a first play of child 0.
    const uint32_t c = Recorded("three", kContainerPlaySequential);
    Caller().probability = k.probability;
    // 7 is neither of the values a play writes, 0 or 1, so an untouched flag can be recognised.
    Caller().layerFlag = 7;
    crt::srand(5);
    EXPECT_EQ(PlaySoundContainer(c, caller_), k.plays);
    EXPECT_EQ(DrawsSince(5), k.draws);
    EXPECT_EQ(Node(c).prepState, k.plays == 1u ? kNodePlays : kNodeSkipped);
    // A skipped container plays nothing, keeps its selection and leaves
    // the caller's layer flag alone.
    EXPECT_EQ(gTreeCalls.plays.size(), k.plays);
    EXPECT_EQ(Container(c).lastIndex, k.plays == 1u ? 0 : kNoChildIndex);
    EXPECT_EQ(Caller().layerFlag, k.plays == 1u ? 0 : 7);
    gTreeCalls = TreeCalls{};
  }
}

TEST_F(TreePlay, SilenceRuleSkipsAZeroLevelWithoutDrawingButNotNaN) {
  const uint32_t c = Recorded("three", kContainerPlaySequential);
  Caller().silenceRule = 1;
  // At 50 the probability rule would have to draw. No draw after the play therefore shows that the
  // silence rule decides first.
  Caller().probability = 50;
  Caller().silenceLevel = 0.0f;
  crt::srand(9);
  EXPECT_EQ(PlaySoundContainer(c, caller_), 0u);
  EXPECT_EQ(DrawsSince(9), 0);
  // With 100 there is no draw, so chance plays no part in the result. NaN compares unequal to 0,
  // and the play goes ahead; a test written as "not above zero" would skip it.
  Caller().probability = 100;
  Caller().silenceLevel = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  EXPECT_EQ(gTreeCalls.plays.size(), 1u);
}

TEST_F(TreePlay, SequentialModeWrapsAndNoRepeatWithTwoAlternatesWithoutDrawing) {
  EXPECT_EQ(PlayTimes(Recorded("three", kContainerPlaySequential), 4), (std::vector<int>{0, 1, 2, 0}));
  // PlayTimes returns whatever has been logged so far, so the four plays above must be dropped
  // first.
  gTreeCalls = TreeCalls{};
  crt::srand(3);
  // With two children, the one that was not played last is the sole choice left, so the mode can
  // switch between them without the generator. The first play takes child 0.
  EXPECT_EQ(PlayTimes(Recorded("two", kContainerPlayRandomNoRepeat), 3), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(DrawsSince(3), 0);
}

TEST_F(TreePlay, RandomModeTakesTheDrawModuloTheChildren) {
  const uint32_t c = Recorded("three", kContainerPlayRandom);
  // The expected values are taken first and the seed is set again, so that play i meets draws[i].
  // This also pins one draw per play: a draw of 7 would select child 7 % 3 = 1.
  const std::vector<int> draws = RandSequence(21, 4);
  crt::srand(21);
  const std::vector<int> played = PlayTimes(c, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(played[i], draws[i] % 3);
  EXPECT_EQ(Container(c).lastIndex, draws[3] % 3);
}

TEST_F(TreePlay, NoRepeatWithFourNeverRepeatsAndNeverStartsWithTheLast) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    gTreeCalls = TreeCalls{};
    crt::srand(seed);
    const std::vector<int> played = PlayTimes(Recorded("four", kContainerPlayRandomNoRepeat), 24);
    ASSERT_EQ(played.size(), 24u);
    // The container is new for each seed and has played nothing, yet its last child, index 3, is
    // still barred from the first play.
    EXPECT_NE(played[0], 3) << "seed " << seed;
    for (size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "seed " << seed;
  }
}

TEST_F(TreePlay, ShuffleWithoutRepeatPlaysEachChildOnceThenNothing) {
  const uint32_t c = Recorded("three", kContainerPlayShuffle);
  // Shuffling reorders the container's own child list, so the order is copied before the first
  // play to give the indexes a fixed meaning.
  const std::vector<uint32_t> original = Children(c);
  Container(c).shuffleRepeat = 0;
  crt::srand(4);
  // The fourth play still returns 1 but reaches no child, which is why three plays are logged. The
  // container then stays at a shuffleLeft of -1 until its selection is reset.
  PlayTimes(c, 4);
  std::vector<int> played = PlayedIndexes(original);
  ASSERT_EQ(played.size(), 3u);
  std::sort(played.begin(), played.end());
  EXPECT_EQ(played, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Container(c).shuffleLeft, -1);
  ResetContainerSelection(c);
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  EXPECT_EQ(gTreeCalls.plays.size(), 4u);
}

TEST_F(TreePlay, ShuffleWithRepeatDrawsANewOrderEveryCycle) {
  const uint32_t c = Recorded("three", kContainerPlayShuffle);
  const std::vector<uint32_t> original = Children(c);
  Container(c).shuffleRepeat = 1;
  crt::srand(8);
  PlayTimes(c, 3);
  // Has to be copied between the cycles, because the fourth play draws a new order over the one
  // the first three plays followed.
  const std::vector<uint32_t> firstOrder = Children(c);
  PlayTimes(c, 3);
  const std::vector<int> played = PlayedIndexes(original);
  ASSERT_EQ(played.size(), 6u);
  for (int cycle = 0; cycle < 2; ++cycle) {
    // Cuts out three plays, elements 0 to 2 and then 3 to 5, and sorts them to show that no child
    // was missed or doubled. The two orders are not compared, since a new draw may give the same
    // one again.
    std::vector<int> one(played.begin() + 3 * cycle, played.begin() + 3 * cycle + 3);
    std::sort(one.begin(), one.end());
    EXPECT_EQ(one, (std::vector<int>{0, 1, 2}));
  }
  // The first cycle played the children in the list order it drew.
  const std::vector<int> inFirstOrder = PlayedIndexes(firstOrder);
  EXPECT_EQ(std::vector<int>(inFirstOrder.begin(), inFirstOrder.begin() + 3), (std::vector<int>{0, 1, 2}));
}

TEST_F(TreePlay, OnlyTheLayeredModeLeavesTheCallersLayerFlagSet) {
  for (const uint32_t mode : {kContainerPlayAll, kContainerPlayRandom, kContainerPlayAllLayered, 6u}) {
    SCOPED_TRACE(mode);
    const uint32_t c = Recorded("two", mode);
    // The flag starts at 7, so both results, 1 for the layered mode and 0 for the others, must
    // have been written by the play. The bare 6 is tried beside the named modes and has to clear
    // the flag as well.
    Caller().layerFlag = 7;
    EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
    EXPECT_EQ(Caller().layerFlag, mode == kContainerPlayAllLayered ? 1 : 0);
  }
}

TEST_F(TreePlay, FullHistoryStillRecordsAndDisposalFreesWhatIsLeft) {
  const int32_t before = HeapUsed();
  const uint32_t quiet = Recorded("two", kContainerPlaySequential);
  const int32_t built = HeapUsed();
  CallVirtual<void>(quiet, kNodeSlotDispose);
  // What disposal gives back for a container that was never played; this is the measure for the
  // played one below.
  const int32_t quietFreed = built - HeapUsed();
  nodes_.clear();

  const uint32_t c = Recorded("two", kContainerPlaySequential);
  Container(c).historyLimit = 1;
  // Taken after building but before the plays. Entries the plays allocate come on top of this
  // level, so if disposal left n bytes of them behind, the difference at the end would be
  // quietFreed - n.
  const int32_t ready = HeapUsed();
  PlayTimes(c, 3);
  // The limit of 1 does not keep a play from being recorded: three plays leave three entries.
  EXPECT_EQ(Container(c).history.count, 3u);
  CallVirtual<void>(c, kNodeSlotDispose);
  nodes_.clear();
  EXPECT_EQ(ready - HeapUsed(), quietFreed);
  EXPECT_GT(before, 0);
}

TEST_F(TreePlay, ContinueReplaysANodeWithoutRunningUseAndForwardsWhenTheRuleIsOff) {
  const uint32_t c = Recorded("three", kContainerPlaySequential);
  Caller().silenceRule = 1;
  Caller().silenceLevel = 1.0f;
  // The node has no running use yet, so continuing it selects and plays child 0 like a first play,
  // and no child sees a Continue.
  EXPECT_EQ(ContinueSoundContainer(c, caller_), 1u);
  EXPECT_EQ(PlayedIndexes(Children(c)), (std::vector<int>{0}));
  EXPECT_TRUE(gTreeCalls.continues.empty());
  Caller().silenceRule = 0;
  // Now the call is handed to the children in list order, and the result is 0 instead of 1.
  EXPECT_EQ(ContinueSoundContainer(c, caller_), 0u);
  EXPECT_EQ(gTreeCalls.continues, Children(c));
}

TEST_F(TreePlay, UsesAreCountedUpAThreeLevelTreeAndEndedUsesFreeTheirEntries) {
  const uint32_t top = Build("top");
  ASSERT_NE(top, 0u);
  Container(top).historyLimit = 2;
  const uint32_t mid = Children(top)[0];
  const uint32_t leaf = Children(mid)[0];
  EXPECT_EQ(PlaySoundContainer(top, caller_), 1u);
  EXPECT_EQ(VoiceCount(), 1u);
  EXPECT_EQ(UseCount(leaf), 1);
  EXPECT_EQ(UseCount(mid), 1);
  EXPECT_EQ(UseCount(top), 1);
  EXPECT_EQ(HasActiveUse(top), 1u);
  // The history files its entry under the same key 1 but with the history key as key 2, so a
  // search with kTreeKey2 would not find it.
  const uint32_t history = UseEntry(Container(top).history, kTreeHistoryKey);
  ASSERT_NE(history, 0u);
  EXPECT_EQ(GuestRecord<NodeUseEntry>(history)->useCount, 1);

  // Key 2 of -1 counts no use but still reaches the history at the top.
  NodeUseEnded(leaf, kTreeKey1, kNoUseKey, kTreeHistoryKey);
  EXPECT_EQ(UseCount(leaf), 1);
  EXPECT_EQ(UseCount(top), 1);
  // History and use counts end separately: the top has lost its history entry here while its use
  // still stands at 1.
  EXPECT_EQ(Container(top).history.count, 0u);

  // The last use ended frees the entries all the way up; one more end finds
  // nothing to count.
  NodeUseEnded(leaf, kTreeKey1, kTreeKey2, kTreeHistoryKey);
  EXPECT_EQ(Node(leaf).uses.count, 0u);
  EXPECT_EQ(Node(mid).uses.count, 0u);
  EXPECT_EQ(Node(top).uses.count, 0u);
  EXPECT_EQ(HasActiveUse(top), 0u);
  // The entries are gone, so this call must leave the lists empty and not count below zero.
  NodeUseEnded(leaf, kTreeKey1, kTreeKey2, kTreeHistoryKey);
  EXPECT_EQ(Node(top).uses.count, 0u);
}

TEST_F(TreePlay, ASkippedLeafStillEndsItsUseUpThePath) {
  const uint32_t mid = Build("mid");
  ASSERT_NE(mid, 0u);
  const uint32_t leaf = Children(mid)[0];
  // The leaf's own probability byte replaces the caller's.
  GuestRecord<uint8_t>(leaf + offsetof(SoundNode, own))[4 * OwnWordAt(offsetof(NodeParams, probability))] = 0;
  // The container reports 1 for its own play although its leaf was skipped, so the result does not
  // say whether a voice started.
  EXPECT_EQ(PlaySoundContainer(mid, caller_), 1u);
  EXPECT_EQ(VoiceCount(), 0u);
  EXPECT_EQ(Node(leaf).prepState, kNodeSkipped);
  // No voice exists that could end this use later. Without the leaf ending it at once, mid would
  // go on counting a use that nothing finishes.
  EXPECT_EQ(Node(leaf).uses.count, 0u);
  EXPECT_EQ(Node(mid).uses.count, 0u);
}

TEST_F(TreePlay, TheCueBanksRandomContainerStartsOneVoiceOnOneOfItsSounds) {
  const uint32_t result = Scratch(4);
  // Goes the way from alternate key to definition, from there to template name and then to the
  // built container, so the bank's tables are tested together with the play.
  const uint32_t definition = GetDefinitionNameByAltKey(set_, kCancelAltKey, result);
  ASSERT_NE(definition, 0u);
  const uint32_t templateName = GetDefinitionTemplateName(set_, definition, result);
  ASSERT_NE(templateName, 0u);
  const uint32_t c = Build(GuestRecord<const char>(templateName));
  ASSERT_NE(c, 0u);
  ASSERT_EQ(Container(c).mode, kContainerPlayRandom);
  const std::vector<uint32_t> leaves = Children(c);
  ASSERT_EQ(leaves.size(), 2u);
  crt::srand(2);
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  ASSERT_EQ(VoiceCount(), 1u);
  const uint32_t voice = Group().active.count != 0u ? uint32_t{Group().active.head} : uint32_t{Group().pending.head};
  // The lists link the node member inside a GroupVoice, so its offset is taken off to reach the
  // record. The voice's bank field holds the address of the leaf that was played.
  const uint32_t bank = GuestRecord<GroupVoice>(voice - offsetof(GroupVoice, node))->bank;
  EXPECT_EQ(bank, leaves[static_cast<size_t>(int32_t{Container(c).lastIndex})]);
  EXPECT_EQ(GuestRecord<GroupVoice>(voice - offsetof(GroupVoice, node))->firstId, kTreeKey1);
}

TEST_F(TreePlay, AnAllChildrenPlaysVoicesShareOneCompletionGroup) {
  const uint32_t c = Build("cancel");
  ASSERT_NE(c, 0u);
  Container(c).mode = kContainerPlayAll;
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  EXPECT_EQ(VoiceCount(), 2u);
  const uint32_t handle = Node(c).params.groupHandle;
  EXPECT_NE(handle, 0u);
  for (uint32_t leaf : Children(c)) EXPECT_EQ(Node(leaf).params.groupHandle, handle);
  // The new handle goes into the container's parameters and from there to the leaves; the caller's
  // own stay at 0, so its next play would not join this group by accident.
  EXPECT_EQ(Caller().groupHandle, 0u);

  // A handle the caller brings is kept and no new one is made.
  Caller().groupHandle = 0x1234;
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  for (uint32_t leaf : Children(c)) EXPECT_EQ(Node(leaf).params.groupHandle, 0x1234u);
}

TEST_F(TreePlay, AFullHistoryHaltsThePlaysOfItsOldestKey) {
  const uint32_t c = Build("cancel");
  ASSERT_NE(c, 0u);
  Container(c).historyLimit = 1;
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  ASSERT_EQ(Group().active.count, 1u);
  // A reference into the record itself, so the state written during the second play can be read
  // through it.
  const GroupVoice& first = *GuestRecord<GroupVoice>(Group().active.head - offsetof(GroupVoice, node));
  EXPECT_EQ(first.fourthId, kTreeHistoryKey);
  // The serial supplies the history key. Moving it on by one makes the second play a different
  // key, and with a limit of 1 the first key is then the oldest and its voice is told to halt.
  GuestRecord<SoundInstance>(instance_)->startSerial = kTreeHistoryKey + 1;
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  EXPECT_EQ(first.state, static_cast<uint32_t>(GroupVoiceState::HaltRequested));
}

TEST_F(TreePlay, ContinueOfALeafUpdatesStopsWhenSilentAndReplaysWithoutAnActiveVoice) {
  const uint32_t mid = Build("mid");
  ASSERT_NE(mid, 0u);
  const uint32_t leaf = Children(mid)[0];
  Caller().overrideMaskA = kOverrideSilenceRule;
  Caller().silenceRule = 1;
  Caller().silenceLevel = 1.0f;
  EXPECT_EQ(PlaySoundLeaf(leaf, caller_), 1u);
  ASSERT_EQ(Group().active.count, 1u);
  GroupVoice& voice = *GuestRecord<GroupVoice>(Group().active.head - offsetof(GroupVoice, node));
  // With a level of 1 the running voice is kept: Continue must neither add a voice nor change this
  // state.
  const uint32_t started = voice.state;
  EXPECT_EQ(ContinueSoundLeaf(leaf, caller_), 0u);
  EXPECT_EQ(VoiceCount(), 1u);
  EXPECT_EQ(voice.state, started);

  Caller().silenceLevel = 0.0f;
  EXPECT_EQ(ContinueSoundLeaf(leaf, caller_), 0u);
  EXPECT_EQ(voice.state, static_cast<uint32_t>(GroupVoiceState::StopRequested));

  // Set by hand because nothing renders in this test. The finished voice stays listed, so the
  // replay brings the count to 2. Continue returns 0 here too, even though it starts a voice.
  voice.state = static_cast<uint32_t>(GroupVoiceState::Finished);
  Caller().silenceLevel = 1.0f;
  EXPECT_EQ(ContinueSoundLeaf(leaf, caller_), 0u);
  EXPECT_EQ(VoiceCount(), 2u);
}

TEST_F(TreePlay, AnAllChildrenPlayWithoutAGroupReportsItAndStillPlaysItsChildren) {
  const uint32_t c = Build("cancel");
  ASSERT_NE(c, 0u);
  Container(c).mode = kContainerPlayAllLayered;
  // The voice bank's requests come from a heap that is used up.
  const uint32_t full = CreateEngineHeapInBuffer((Scratch(264) + 7u) & ~7u, 256);
  while (AllocateFromEngineHeap(full, 1, 8, 0, 4) != 0u) {
  }
  VoiceBank& bank = *GuestRecord<VoiceBank>(GuestRecord<EngineCore>(core_)->voiceBank);
  const uint32_t allocator = bank.allocator;
  // Swapped after Build, so that just the play meets the used-up heap, and put back straight after
  // it so that later code gets its usual allocator.
  bank.allocator = full;
  gSeenReports.clear();
  EXPECT_EQ(PlaySoundContainer(c, caller_), 1u);
  bank.allocator = allocator;
  // Without a group the handle stays 0, but both voices start and the layer flag is still set, so
  // a failed group costs the play nothing else.
  EXPECT_EQ(Node(c).params.groupHandle, 0u);
  EXPECT_EQ(VoiceCount(), 2u);
  EXPECT_EQ(Caller().layerFlag, 1);
  const std::vector<std::string> texts = ReportTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), EngineTextAt(kTextPlayGroupNotCreated.address())), texts.end());
}

}  // namespace
}  // namespace korvend::soundengine::test
