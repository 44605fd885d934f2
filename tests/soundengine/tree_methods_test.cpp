// The tree's leaf methods and the container's forwarding over test nodes:
// children and link objects whose slots record their calls and answer what
// the test sets, a context whose state query answers what the test sets,
// the completion-group handles on an engine core's voice bank, and a leaf's
// stop and binding over a voice group's voices.

#include "soundengine/core/engine_core.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/tree/bank_registration.h"
#include "soundengine/tree/container_forward.h"
#include "soundengine/tree/leaf_methods.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/tree/sound_nodes.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/voices/voice_pool.h"
#include "soundengine/voices/voice_request.h"
#include "tests/soundengine/group_walk_fixture.h"
#include "tests/soundengine/mix_fixture.h"

#include <cstring>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// One call a fake received: the object, the slot and up to four words.
struct Call {
  uint32_t object;
  uint32_t slot;
  std::vector<uint32_t> words;
  // Member-wise equality lets a test compare a whole std::vector<Call> with an expected list, so
  // one EXPECT_EQ checks receiver, slot, argument order and call order together.
  bool operator==(const Call&) const = default;
};

// What a fake child or link object answers.
struct Answers {
  uint32_t query = 0;
  uint32_t find = 0;
  float value = 0.0f;
  uint32_t length = 0;
  uint32_t rate = 0;
};

// Shared by the fakes and the tests as one global, since the fakes are plain functions with no
// test object to reach. The answers are keyed by guest address, so a node and its link object,
// having different addresses, can answer differently. An object with no entry gets a default one
// on first lookup and so answers zero.
struct TreeFakes {
  std::vector<Call> calls;
  std::map<uint32_t, Answers> answers;
  uint32_t contextState = 0;
};
TreeFakes gFakes;

// The slot passed here is the one the fake is installed under, not one read from the call, so a
// fake placed in the wrong table slot would record a misleading number. Keep these constants in
// step with the tables filled in SetUp.
void Note(uint32_t object, uint32_t slot, std::vector<uint32_t> words = {}) {
  gFakes.calls.push_back({object, slot, std::move(words)});
}

uint32_t FakeQuery(uint32_t object, uint32_t argument) {
  Note(object, kNodeSlotQueryAny, {argument});
  return gFakes.answers[object].query;
}
uint32_t FakeFind(uint32_t object, uint32_t argument) {
  Note(object, kNodeSlotFindFirst, {argument});
  return gFakes.answers[object].find;
}
void FakeStop(uint32_t object, uint32_t argument) { Note(object, kNodeSlotStop, {argument}); }
float FakeCombine(uint32_t object, uint32_t key, uint32_t additive, uint32_t variable, uint32_t found) {
  Note(object, kNodeSlotCombinedValue, {key, additive, variable, found});
  return gFakes.answers[object].value;
}
// Leaves no record and hands back its own address on a match, the way a node without children
// would. The tests set the id in the record, not in the answers.
uint32_t FakeFindById(uint32_t object, uint32_t id) {
  return GuestRecord<SoundNode>(object)->id == id ? object : 0u;
}
uint32_t FakeLength(uint32_t object) { return gFakes.answers[object].length; }
// The last two arguments are guest addresses to write to, not values; both words are stored
// big-endian through be_u32.
void FakeLengthAndRate(uint32_t object, uint32_t length, uint32_t rate) {
  *GuestRecord<be_u32>(length) = gFakes.answers[object].length;
  *GuestRecord<be_u32>(rate) = gFakes.answers[object].rate;
}
void FakeUseStarted(uint32_t object, uint32_t key1, uint32_t key2, uint32_t historyKey) {
  Note(object, kNodeSlotUseStarted, {key1, key2, historyKey});
}
void FakeBroadcast(uint32_t object, uint32_t argument) { Note(object, kNodeSlotBroadcast, {argument}); }
// Frees nothing, because the test nodes are scratch memory. The node therefore stays readable
// after a disposal.
uint32_t FakeDelete(uint32_t object, uint32_t flags) {
  Note(object, kNodeSlotDeleting, {flags});
  return object;
}
void FakeRelease(uint32_t object) { Note(object, kNodeSlotRelease); }
void FakeApplyOwn(uint32_t object) { Note(object, kNodeSlotApplyOwn); }

// The link object's slots as the curve-set table numbers them.
void FakeLinkApply(uint32_t link, uint32_t target) { Note(link, kCurveSetTableSlotApply, {target}); }
// Reads the same answer fields as FakeQuery, but under the link's address. Setting
// answers[LinkOf(node)] leaves the node's own answer alone.
uint32_t FakeLinkHasName(uint32_t link, uint32_t name) {
  Note(link, kCurveSetTableSlotHasName, {name});
  return gFakes.answers[link].query;
}
float FakeLinkEvaluate(uint32_t link, uint32_t name, uint32_t curveId, uint32_t variable, uint32_t found) {
  Note(link, kCurveSetTableSlotEvaluateNamed, {name, curveId, variable, found});
  return gFakes.answers[link].value;
}
uint32_t FakeLinkFindName(uint32_t link, uint32_t name) {
  Note(link, kCurveSetTableSlotFindName, {name});
  return gFakes.answers[link].find;
}

// The context's slot 1: its state, with a result word.
uint32_t FakeContextState(uint32_t context, uint32_t) {
  Note(context, 1);
  return gFakes.contextState;
}

// The engine core's inner bracket.
void FakeEnterInner(uint32_t core) { Note(core, kEngineCoreSlotEnterSecond); }
// Recorded under the address of the core the method was given, so SlotsOf on that address shows
// whether enter and leave calls pair up.
void FakeLeaveInner(uint32_t core) { Note(core, kEngineCoreSlotLeaveSecond); }

// Each fake whose guest address is taken in a SetUp or a test body below has an entry here. A new
// fake needs one too, as well as its slot in the matching table.
constexpr GuestFunctionDef kTreeTestFunctions[] = {
    GUEST_FUNCTION(RenderTestSource), GUEST_FUNCTION(CountedAllocate),  GUEST_FUNCTION(CountedFree),
    GUEST_FUNCTION(FakeQuery),        GUEST_FUNCTION(FakeFind),         GUEST_FUNCTION(FakeStop),
    GUEST_FUNCTION(FakeCombine),      GUEST_FUNCTION(FakeFindById),     GUEST_FUNCTION(FakeLength),
    GUEST_FUNCTION(FakeLengthAndRate), GUEST_FUNCTION(FakeUseStarted),  GUEST_FUNCTION(FakeBroadcast),
    GUEST_FUNCTION(FakeDelete),       GUEST_FUNCTION(FakeRelease),      GUEST_FUNCTION(FakeApplyOwn),
    GUEST_FUNCTION(FakeLinkApply),    GUEST_FUNCTION(FakeLinkHasName),  GUEST_FUNCTION(FakeLinkEvaluate),
    GUEST_FUNCTION(FakeLinkFindName), GUEST_FUNCTION(FakeContextState), GUEST_FUNCTION(FakeEnterInner),
    GUEST_FUNCTION(FakeLeaveInner)};

// The keys and the argument differ from one another so that a swapped or dropped parameter shows
// up in the recorded words.
constexpr uint32_t kKey1 = 0x100;
constexpr uint32_t kKey2 = 0x200;
constexpr uint32_t kHistoryKey = 0x300;
constexpr uint32_t kArgument = 0xA5A5;

// Tests call the real leaf and container functions directly on records built by hand. Whatever
// those functions reach through a node's or link's table lands in a recording fake, which makes
// the forwarding itself observable.
class TreeMethodsTest : public MixTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kTreeTestFunctions); }
  void SetUp() override {
    MixTest::SetUp();
    // The recorder outlives each test object, so calls and answers from an earlier test would
    // otherwise leak into this one.
    gFakes = TreeFakes{};
    // A table is an array of 4-byte guest function addresses, hence four bytes per slot.
    nodeClass_ = Scratch(4 * kNodeSlotCount);
    be_u32* slots = GuestRecord<be_u32>(nodeClass_);
    slots[kNodeSlotQueryAny] = GuestAddressOf<&FakeQuery>();
    slots[kNodeSlotFindFirst] = GuestAddressOf<&FakeFind>();
    slots[kNodeSlotStop] = GuestAddressOf<&FakeStop>();
    slots[kNodeSlotCombinedValue] = GuestAddressOf<&FakeCombine>();
    slots[kNodeSlotFindById] = GuestAddressOf<&FakeFindById>();
    slots[kNodeSlotLength] = GuestAddressOf<&FakeLength>();
    slots[kNodeSlotLengthAndRate] = GuestAddressOf<&FakeLengthAndRate>();
    slots[kNodeSlotUseStarted] = GuestAddressOf<&FakeUseStarted>();
    slots[kNodeSlotBroadcast] = GuestAddressOf<&FakeBroadcast>();
    slots[kNodeSlotDeleting] = GuestAddressOf<&FakeDelete>();
    slots[kNodeSlotRelease] = GuestAddressOf<&FakeRelease>();
    slots[kNodeSlotApplyOwn] = GuestAddressOf<&FakeApplyOwn>();
    linkClass_ = Scratch(4 * kCurveSetTableSlotCount);
    be_u32* link = GuestRecord<be_u32>(linkClass_);
    link[kCurveSetTableSlotApply] = GuestAddressOf<&FakeLinkApply>();
    link[kCurveSetTableSlotHasName] = GuestAddressOf<&FakeLinkHasName>();
    link[kCurveSetTableSlotEvaluateNamed] = GuestAddressOf<&FakeLinkEvaluate>();
    link[kCurveSetTableSlotFindName] = GuestAddressOf<&FakeLinkFindName>();
  }

  // A node record of the test class with a link object of no sets.
  uint32_t FakeNode(uint32_t id = 0) {
    // Sized for a container even when the node serves as a leaf or child, so the same helper fits
    // both uses and container fields can be set without running past the record.
    const uint32_t node = Scratch(sizeof(SoundContainer));
    N(node).table = nodeClass_;
    N(node).id = id;
    // Each node gets its own link record with its own address, which is what separates the node's
    // calls from its link's in the recorder.
    N(node).link = Scratch(sizeof(CurveSetTable));
    GuestRecord<CurveSetTable>(N(node).link)->table = linkClass_;
    return node;
  }
  // A container of `mode` over fake children.
  uint32_t ContainerOf(uint32_t mode, uint32_t children, int32_t lastIndex = kNoChildIndex) {
    const uint32_t container = FakeNode(0xC0);
    C(container).mode = mode;
    C(container).lastIndex = lastIndex;
    C(container).bestRate = 1;
    // Children get the ids 0xD0, 0xD1 and so on, apart from the container's 0xC0. children_ is
    // appended to and not cleared here, so a test that builds several containers must clear it
    // first or children_[k] would name a child of an earlier one.
    for (uint32_t k = 0; k < children; ++k) {
      const uint32_t child = FakeNode(0xD0 + k);
      children_.push_back(child);
      // The list threads through a link embedded in each child, so what is pushed is the address
      // of that link, not of the node. Pushing at the back makes list order equal to index order,
      // which lastIndex relies on.
      PushListBack(container + offsetof(SoundContainer, children), child + offsetof(SoundNode, siblingLink));
    }
    C(container).childCount = static_cast<uint16_t>(children);
    return container;
  }
  uint32_t AddUse(uint32_t node, uint32_t key1, uint32_t key2, int32_t count = 0) {
    const uint32_t entry = Scratch(sizeof(NodeUseEntry));
    NodeUseEntry& e = *GuestRecord<NodeUseEntry>(entry);
    e.key1 = key1;
    e.key2 = key2;
    e.useCount = count;
    // Entries join at the back, so the order of the AddUse calls decides which of two equal
    // entries is found first.
    PushListBack(node + offsetof(SoundNode, uses), entry + offsetof(NodeUseEntry, link));
    return entry;
  }
  // The slots of the calls `object` received, in order.
  static std::vector<uint32_t> SlotsOf(uint32_t object) {
    std::vector<uint32_t> slots;
    for (const Call& c : gFakes.calls) {
      if (c.object == object) slots.push_back(c.slot);
    }
    return slots;
  }
  static SoundNode& N(uint32_t node) { return *GuestRecord<SoundNode>(node); }
  static SoundContainer& C(uint32_t container) { return *GuestRecord<SoundContainer>(container); }
  static uint32_t LinkOf(uint32_t node) { return N(node).link; }

  uint32_t nodeClass_ = 0;
  uint32_t linkClass_ = 0;
  std::vector<uint32_t> children_;
};

TEST_F(TreeMethodsTest, LeafQueriesAndValuesAreTheLinkObjectsAnswersToTheSameArguments) {
  const uint32_t leaf = FakeNode();
  // 0.25 has an exact binary form, so the float comparison below can be exact. The expected calls
  // name only the link object: a leaf adds nothing of its own to these three answers.
  gFakes.answers[LinkOf(leaf)] = {.query = 2, .find = 0x77, .value = 0.25f};
  EXPECT_EQ(LeafQueryAny(leaf, kArgument), 2u);
  EXPECT_EQ(LeafFindFirst(leaf, kArgument), 0x77u);
  EXPECT_EQ(CombineLeafValue(leaf, 0x11, 1, 0x22, 0x33), 0.25f);
  const std::vector<Call> expected = {{LinkOf(leaf), kCurveSetTableSlotHasName, {kArgument}},
                                      {LinkOf(leaf), kCurveSetTableSlotFindName, {kArgument}},
                                      {LinkOf(leaf), kCurveSetTableSlotEvaluateNamed, {0x11, 1, 0x22, 0x33}}};
  EXPECT_EQ(gFakes.calls, expected);
}

TEST_F(TreeMethodsTest, AStartedUseCountsTheFirstEntryOfBothKeysAndAlwaysTellsTheParent) {
  const uint32_t parent = FakeNode();
  const uint32_t node = FakeNode();
  N(node).parent = parent;
  // Placed ahead of the true match and sharing its first key, so a search that compared key1 alone
  // would count this entry instead.
  const uint32_t otherKey2 = AddUse(node, kKey1, 0x999);
  // Starts at 3 so that the expected 4 proves an increment; a plain store of 1 would fail.
  const uint32_t first = AddUse(node, kKey1, kKey2, 3);
  const uint32_t second = AddUse(node, kKey1, kKey2);
  NodeUseStarted(node, kKey1, kKey2, kHistoryKey);
  EXPECT_EQ(GuestRecord<NodeUseEntry>(first)->useCount, 4);
  EXPECT_EQ(GuestRecord<NodeUseEntry>(second)->useCount, 0) << "only the first match counts";
  EXPECT_EQ(GuestRecord<NodeUseEntry>(otherKey2)->useCount, 0);
  NodeUseStarted(node, 0x555, kKey2, kHistoryKey);  // no entry: nothing counted, nothing created
  EXPECT_EQ(GuestRecord<NodeUseEntry>(first)->useCount, 4);
  EXPECT_EQ(N(node).uses.count, 3u);
  // The second call matched no entry and still reached the parent, with the keys unchanged, so
  // telling the parent does not depend on finding a use.
  const std::vector<Call> told = {{parent, kNodeSlotUseStarted, {kKey1, kKey2, kHistoryKey}},
                                  {parent, kNodeSlotUseStarted, {0x555, kKey2, kHistoryKey}}};
  EXPECT_EQ(gFakes.calls, told);

  gFakes.calls.clear();
  NodeUseStarted(parent, kKey1, kKey2, kHistoryKey);  // top level: no parent to tell
  EXPECT_TRUE(gFakes.calls.empty());
}

TEST_F(TreeMethodsTest, RefreshCopiesTheCallersRecordAdjustsItAndAppliesTheSilenceRule) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    uint32_t rule;
    uint32_t contextState;
    float level;
    uint32_t expected;
    bool asksContext;
  };
  // Rules 0 and 2 end in kRefreshRuleOff without asking the context, even at level 0. Under rule 1
  // a context state of 0 means silent whatever the level: state 0 at 0.5 is silent. With a
  // non-zero state the level decides by comparison with zero, so -0.0 is silent as well, while NaN
  // equals nothing and counts as audible.
  const Case cases[] = {
      {0, 1, 0.0f, kRefreshRuleOff, false}, {2, 1, 0.0f, kRefreshRuleOff, false},
      {1, 0, 0.5f, kRefreshSilent, true},   {1, 2, 0.0f, kRefreshSilent, true},
      {1, 2, -0.0f, kRefreshSilent, true},  {1, 2, 0.5f, kRefreshAudible, true},
      {1, 2, kNaN, kRefreshAudible, true},
  };
  // Two slots are enough, because the context is asked through slot 1 only.
  const uint32_t contextClass = Scratch(8);
  GuestRecord<be_u32>(contextClass)[1] = GuestAddressOf<&FakeContextState>();
  const uint32_t context = Scratch(sizeof(SoundInstance));
  *GuestRecord<be_u32>(context) = contextClass;
  for (const Case& c : cases) {
    const uint32_t node = FakeNode();
    const uint32_t caller = Scratch(sizeof(NodeParams));
    NodeParams& p = *GuestRecord<NodeParams>(caller);
    p.manager = context;
    p.silenceRule = c.rule;
    p.silenceLevel = c.level;
    p.volume = 0.75f;
    gFakes.calls.clear();
    gFakes.contextState = c.contextState;
    EXPECT_EQ(RefreshNodeParams(node, caller), c.expected) << c.rule << " " << c.contextState << " " << c.level;
    // A byte-for-byte comparison is possible after the refresh because the fake apply slots only
    // record and leave the copied record as it was. Fakes that adjusted the parameters would break
    // this check.
    EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(node + offsetof(SoundNode, params)), GuestRecord<uint8_t>(caller),
                          sizeof(NodeParams)),
              0);
    // The link object must be handed the node's own copy, not the caller's record, so its
    // adjustments stay within this node. It runs before the node's own apply slot, and the context
    // is asked last, once both have had their turn.
    const uint32_t params = node + uint32_t{offsetof(SoundNode, params)};
    std::vector<Call> expected = {{LinkOf(node), kCurveSetTableSlotApply, {params}},
                                  {node, kNodeSlotApplyOwn, {}}};
    if (c.asksContext) expected.push_back({context, 1, {}});
    EXPECT_EQ(gFakes.calls, expected) << c.rule << " " << c.contextState << " " << c.level;
  }
}

TEST_F(TreeMethodsTest, DisposalReleasesThenDeletesWithFlagOne) {
  const uint32_t node = FakeNode();
  DisposeNode(node);
  // The order matters: the release slot must run while the node still exists, and the deleting
  // slot comes second.
  const std::vector<Call> expected = {{node, kNodeSlotRelease, {}}, {node, kNodeSlotDeleting, {1}}};
  EXPECT_EQ(gFakes.calls, expected);
}

TEST_F(TreeMethodsTest, QueryAnyIsOneWhenAChildAnswersOneElseTheLinkObjectsAnswer) {
  struct Case {
    uint32_t link;
    std::vector<uint32_t> children;
    uint32_t expected;
  };
  // Only an exact 1 from a child wins. With link answer 2 and children {0, 3}, the 3 is ignored
  // and the result is 2; with link answer 0 and a child answering 2, the result is 0.
  const Case cases[] = {{0, {0, 1, 0}, 1}, {2, {0, 3}, 2}, {2, {}, 2}, {0, {2}, 0}};
  for (const Case& c : cases) {
    children_.clear();
    const uint32_t container = ContainerOf(kContainerPlayRandom, static_cast<uint32_t>(c.children.size()));
    gFakes.answers[LinkOf(container)].query = c.link;
    for (size_t k = 0; k < c.children.size(); ++k) gFakes.answers[children_[k]].query = c.children[k];
    gFakes.calls.clear();
    EXPECT_EQ(ContainerQueryAny(container, kArgument), c.expected) << c.link;
    // One call goes to the link object and one to each child, so the first case, with three
    // children, makes four. A 1 from the middle child does not cut the walk short, unlike the
    // search in ContainerFindFirst.
    EXPECT_EQ(gFakes.calls.size(), 1 + c.children.size()) << "every child is asked";
    for (const Call& call : gFakes.calls) EXPECT_EQ(call.words, std::vector<uint32_t>{kArgument});
  }
}

TEST_F(TreeMethodsTest, FindFirstStopsAtTheFirstNonZeroAnswer) {
  const uint32_t container = ContainerOf(kContainerPlayAll, 3);
  // Children 1 and 2 both have an answer, so a result of 7 shows that list order decides and not,
  // say, the larger value.
  gFakes.answers[children_[1]].find = 7;
  gFakes.answers[children_[2]].find = 9;
  EXPECT_EQ(ContainerFindFirst(container, kArgument), 7u);
  EXPECT_TRUE(SlotsOf(children_[2]).empty()) << "later children are not asked";
  EXPECT_EQ(SlotsOf(children_[0]), std::vector<uint32_t>{kNodeSlotFindFirst});

  gFakes.calls.clear();
  // The link object is asked before the children: child 1 still holds 7, yet 5 comes back after a
  // single call.
  gFakes.answers[LinkOf(container)].find = 5;
  EXPECT_EQ(ContainerFindFirst(container, kArgument), 5u);
  EXPECT_EQ(gFakes.calls.size(), 1u) << "the link object's answer ends the search";

  // With the map emptied, each lookup recreates a zero answer, so the search runs to the end and
  // finds nothing.
  gFakes.answers = {};
  EXPECT_EQ(ContainerFindFirst(container, kArgument), 0u);
}

TEST_F(TreeMethodsTest, StopsReachTheSelectedChildInSingleChildModesAndEveryChildInAllModes) {
  struct Case {
    uint32_t mode;
    int32_t lastIndex;
    std::vector<bool> stopped;
  };
  // Sequential, shuffle and random follow lastIndex, and kNoChildIndex there stops nothing. Both
  // all modes ignore lastIndex: the layered row has 0 selected and still stops three children.
  // Mode 6 is none of the five named modes and reaches no child, even with index 0 set.
  const Case cases[] = {
      {kContainerPlaySequential, 1, {false, true, false}},   {kContainerPlayShuffle, 2, {false, false, true}},
      {kContainerPlayRandom, kNoChildIndex, {false, false, false}},
      {kContainerPlayAll, kNoChildIndex, {true, true, true}},
      {kContainerPlayAllLayered, 0, {true, true, true}},      {6, 0, {false, false, false}},
  };
  for (const Case& c : cases) {
    children_.clear();
    const uint32_t container = ContainerOf(c.mode, 3, c.lastIndex);
    gFakes.calls.clear();
    ContainerForwardSelected(container, kArgument);
    for (uint32_t k = 0; k < 3; ++k) {
      const std::vector<uint32_t> expected =
          c.stopped[k] ? std::vector<uint32_t>{kNodeSlotStop} : std::vector<uint32_t>{};
      EXPECT_EQ(SlotsOf(children_[k]), expected) << "mode " << c.mode << " child " << k;
    }
    // A stop goes to children alone; the container's link object takes no part in it.
    EXPECT_TRUE(SlotsOf(LinkOf(container)).empty());
  }
}

TEST_F(TreeMethodsTest, CombinedValuesFoldTheChildrenIntoTheLinkObjectsValue) {
  struct Case {
    uint32_t additive;
    float link;
    std::vector<float> children;
    float expected;
  };
  // The fold starts from the link's value, which is also the result when there are no children.
  // With additive 0 it multiplies: 3 * 2 * 0.5 = 3, and a single zero child gives 0. With additive
  // 1 it sums: 3 + 2 + 0.5 = 5.5. These values are exact in binary, so EXPECT_EQ is fair.
  const Case cases[] = {{0, 3.0f, {}, 3.0f},        {1, 3.0f, {}, 3.0f},       {0, 3.0f, {2.0f, 0.0f}, 0.0f},
                        {0, 3.0f, {2.0f, 0.5f}, 3.0f}, {1, 3.0f, {2.0f, 0.5f}, 5.5f}};
  for (const Case& c : cases) {
    children_.clear();
    const uint32_t container = ContainerOf(kContainerPlaySequential, static_cast<uint32_t>(c.children.size()));
    gFakes.answers[LinkOf(container)].value = c.link;
    for (size_t k = 0; k < c.children.size(); ++k) gFakes.answers[children_[k]].value = c.children[k];
    gFakes.calls.clear();
    EXPECT_EQ(CombineContainerValue(container, 0x11, c.additive, 0x22, 0x33), c.expected) << c.additive;
    // The link object and the children receive the same four words, so a child folds its own value
    // under the same additive setting.
    for (const Call& call : gFakes.calls) EXPECT_EQ(call.words, (std::vector<uint32_t>{0x11, c.additive, 0x22, 0x33}));
  }
}

TEST_F(TreeMethodsTest, FindByIdAnswersTheContainerFirstThenTheFirstChildOfTheId) {
  const uint32_t container = ContainerOf(kContainerPlayAll, 3);
  // Two nodes now share 0xC0, and the lookup must return the container, since it checks itself
  // before its children.
  N(children_[1]).id = 0xC0;  // the container's own id
  N(children_[2]).id = 0x42;
  EXPECT_EQ(FindContainerById(container, 0xC0), container);
  EXPECT_EQ(FindContainerById(container, 0x42), children_[2]);
  EXPECT_EQ(FindContainerById(container, 0x43), 0u);
}

TEST_F(TreeMethodsTest, LengthsComeFromTheBuildValuesInModeZeroAndFromTheSelectedChildOtherwise) {
  constexpr uint32_t kUntouched = 0xEEEEEEEE;
  struct Case {
    uint32_t mode;
    uint32_t children;
    int32_t lastIndex;
    uint32_t length;
    uint32_t pair[2];
  };
  // kContainerPlayAll uses the container's stored values, 900 for the length and 600 with 3 for
  // the pair, but only if it has children; empty, it gives 0 and {0, 1}. The other named modes,
  // layered included, ask the child at lastIndex, and without a selection give the same 0 and {0,
  // 1}. Mode 6 gives length 0 and writes neither word of the pair.
  const Case cases[] = {
      {kContainerPlayAll, 0, kNoChildIndex, 0, {0, 1}},
      {kContainerPlayAll, 2, kNoChildIndex, 900, {600, 3}},
      {kContainerPlaySequential, 2, kNoChildIndex, 0, {0, 1}},
      {kContainerPlaySequential, 2, 1, 20, {20, 21}},
      {kContainerPlayAllLayered, 2, kNoChildIndex, 0, {0, 1}},
      {kContainerPlayShuffle, 2, 0, 10, {10, 11}},
      {6, 2, 0, 0, {kUntouched, kUntouched}},
  };
  for (const Case& c : cases) {
    children_.clear();
    const uint32_t container = ContainerOf(c.mode, c.children, c.lastIndex);
    C(container).maxLength = 900;
    C(container).bestLength = 600;
    C(container).bestRate = 3;
    for (uint32_t k = 0; k < c.children; ++k) {
      // Length and rate differ per child and from each other: child 0 answers 10 and 11, child 1
      // answers 20 and 21. A wrong child or swapped outputs would show.
      gFakes.answers[children_[k]] = {.length = 10 * (k + 1), .rate = 10 * (k + 1) + 1};
    }
    EXPECT_EQ(GetContainerLength(container), c.length) << "mode " << c.mode;
    const uint32_t out = Scratch(8);
    // The marker tells a word that was left alone from one written as zero, which the mode 6 row
    // depends on.
    GuestRecord<be_u32>(out)[0] = kUntouched;
    GuestRecord<be_u32>(out)[1] = kUntouched;
    GetContainerLengthAndRate(container, out, out + 4);
    EXPECT_EQ(GuestRecord<be_u32>(out)[0], c.pair[0]) << "mode " << c.mode;
    EXPECT_EQ(GuestRecord<be_u32>(out)[1], c.pair[1]) << "mode " << c.mode;
  }
}

TEST_F(TreeMethodsTest, BroadcastsAttachTheLinkObjectsVariablesAndReachEveryChild) {
  const uint32_t container = ContainerOf(kContainerPlayRandom, 2);
  // One set named "wind" in the container's link object.
  static const char kName[] = "wind";
  const uint32_t name = Scratch(sizeof(kName));
  std::memcpy(GuestRecord<char>(name), kName, sizeof(kName));
  const uint32_t set = Scratch(64);
  // The name's guest address goes in the third word of the set, and the later variable lookup uses
  // that same address.
  GuestRecord<be_u32>(set)[2] = name;
  const uint32_t entries = Scratch(4);
  *GuestRecord<be_u32>(entries) = CreateCurveSetReference(heap_, set, container);
  ASSERT_NE(*GuestRecord<be_u32>(entries), 0u);
  CurveSetTable& link = *GuestRecord<CurveSetTable>(LinkOf(container));
  // The table's entries are an array of reference addresses; here it holds one, and capacity must
  // match, as it bounds the array.
  link.entries = entries;
  link.capacity = 1;
  const uint32_t soundContext = Scratch(sizeof(SoundContext));
  // The instance leads to its context and from there to an allocator, so the broadcast has a heap
  // to draw on when it gives the instance a new variable.
  GuestRecord<SoundContext>(soundContext)->allocator = heap_;
  const uint32_t instance = Scratch(sizeof(SoundInstance));
  GuestRecord<SoundInstance>(instance)->context = soundContext;

  ContainerBroadcast(container, instance);
  EXPECT_NE(FindInstanceVariable(instance, name), 0u);
  for (uint32_t child : children_) {
    EXPECT_EQ(SlotsOf(child), std::vector<uint32_t>{kNodeSlotBroadcast});
  }
  // Each recorded call carries the instance as its only argument, passed on to the children
  // unchanged.
  for (const Call& call : gFakes.calls) EXPECT_EQ(call.words, std::vector<uint32_t>{instance});
}

// The engine core's voice bank, seen through a context of the core's layout
// whose inner bracket records.
class GroupHandleTest : public TreeMethodsTest {
 protected:
  void SetUp() override {
    TreeMethodsTest::SetUp();
    // Built on the counting allocator so a test can refuse one chosen request and see how the
    // handle functions cope.
    core_ = CreateEngineCore(counting_, 0, 4, 2);
    ASSERT_NE(core_, 0u);
    const uint32_t table = Scratch(4 * 6);
    GuestRecord<be_u32>(table)[kEngineCoreSlotEnterSecond] = GuestAddressOf<&FakeEnterInner>();
    GuestRecord<be_u32>(table)[kEngineCoreSlotLeaveSecond] = GuestAddressOf<&FakeLeaveInner>();
    registry_ = Scratch(sizeof(EngineCore));
    GuestRecord<EngineCore>(registry_)->table = table;
    // registry_ borrows the real core's voice bank, so requests made through it land in that
    // core's pools while the bracket calls go to the fakes. It owns nothing, which is why TearDown
    // destroys core_ alone.
    GuestRecord<EngineCore>(registry_)->voiceBank = GuestRecord<EngineCore>(core_)->voiceBank;
  }
  void TearDown() override { CallVirtual<void>(core_, kEngineCoreSlotDestroy); }
  // The requests queued on the bank's pools: {handle, kind}.
  std::vector<std::pair<uint32_t, uint32_t>> Requests() const {
    std::vector<std::pair<uint32_t, uint32_t>> requests;
    const uint32_t bank = GuestRecord<EngineCore>(core_)->voiceBank;
    // Pools are visited by index and each queue from head to tail, so the result keeps queue order
    // within a pool, not the order of requests across pools.
    for (uint32_t i = 0; i < GuestRecord<VoiceBank>(bank)->poolCount; ++i) {
      const uint32_t pool = GuestRecord<be_u32>(GuestRecord<VoiceBank>(bank)->pools)[i];
      for (uint32_t r = GuestRecord<VoicePool>(pool)->requests.head; r != 0u; r = GuestRecord<VoiceRequest>(r)->next) {
        const VoiceRequest& request = *GuestRecord<VoiceRequest>(r);
        requests.emplace_back(uint32_t{request.handle}, uint32_t{request.kind});
      }
    }
    return requests;
  }

  uint32_t core_ = 0;
  uint32_t registry_ = 0;
};

TEST_F(GroupHandleTest, AHandleIsMadeAndCommittedInsideTheInnerBracket) {
  const uint32_t handle = NewGroupHandle(registry_);
  ASSERT_NE(handle, 0u);
  // The low eight bits are masked off before the comparison, so only the upper 24 bits are held to
  // the first serial.
  EXPECT_EQ(handle & ~0xFFu, kFirstRequestSerial);
  EXPECT_EQ(AddGroupHandleRecord(registry_, handle), 1u);
  // The create request stands ahead of the retire request, and both carry the same handle.
  const std::vector<std::pair<uint32_t, uint32_t>> queued = {{handle, kVoiceRequestCreate},
                                                              {handle, kVoiceRequestRetire}};
  EXPECT_EQ(Requests(), queued);
  // Each of the two functions enters and leaves once, so the brackets follow one another and do
  // not nest.
  EXPECT_EQ(SlotsOf(registry_), (std::vector<uint32_t>{kEngineCoreSlotEnterSecond, kEngineCoreSlotLeaveSecond,
                                                        kEngineCoreSlotEnterSecond, kEngineCoreSlotLeaveSecond}));
  EXPECT_NE(NewGroupHandle(registry_), handle) << "every handle is new";
}

TEST_F(GroupHandleTest, ARefusedRequestAnswersZeroAndStillLeavesTheBracket) {
  // refuseAt names a request by its running number, so requests + 1 refuses the very next one. It
  // is set again before the second call because the count has moved on by then.
  Counting().refuseAt = Counting().requests + 1;
  EXPECT_EQ(NewGroupHandle(registry_), 0u);
  Counting().refuseAt = Counting().requests + 1;
  EXPECT_EQ(AddGroupHandleRecord(registry_, kFirstRequestSerial), 0u);
  EXPECT_TRUE(Requests().empty());
  // A failed call must release the bracket just as a successful one does; the sequence is the same
  // as in the test above.
  EXPECT_EQ(SlotsOf(registry_), (std::vector<uint32_t>{kEngineCoreSlotEnterSecond, kEngineCoreSlotLeaveSecond,
                                                        kEngineCoreSlotEnterSecond, kEngineCoreSlotLeaveSecond}));
  // One report for each of the two refused calls.
  EXPECT_EQ(ReportTexts().size(), 2u);
}

// A leaf's stop and binding over a voice group's voices.
class LeafVoicesTest : public GroupWalkTest {
 protected:
  uint32_t Leaf(uint32_t id) {
    const uint32_t leaf = Scratch(sizeof(SoundLeaf));
    // The leaf takes its table from the first word of Bank(0), so virtual calls on it reach that
    // record's functions and not the recording fakes.
    GuestRecord<SoundNode>(leaf)->table = *GuestRecord<be_u32>(Bank(0));
    GuestRecord<SoundNode>(leaf)->id = id;
    return leaf;
  }
  uint32_t AddUse(uint32_t node, uint32_t key1, uint32_t key2) {
    const uint32_t entry = Scratch(sizeof(NodeUseEntry));
    GuestRecord<NodeUseEntry>(entry)->key1 = key1;
    GuestRecord<NodeUseEntry>(entry)->key2 = key2;
    PushListBack(node + offsetof(SoundNode, uses), entry + offsetof(NodeUseEntry, link));
    return entry;
  }
  static uint32_t BoundOf(uint32_t entry) { return GuestRecord<NodeUseEntry>(entry)->bound; }
};

TEST_F(LeafVoicesTest, AStopHaltsTheVoicesThatTheLeafStartedForTheInstance) {
  // The stop is given only the leaf and the target, so the group has to be reachable through the
  // manager before the call.
  Manager().voiceGroup = group_;
  const uint32_t mine = ContextVoice(7);
  const uint32_t other = ContextVoice(8);
  // The leaf's id, 7, picks the voice: the one made for 7 goes to HaltRequested while the one made
  // for 8 keeps playing. The halt is a request recorded in the state, not an immediate end.
  StopLeafPlays(Leaf(7), target_);
  EXPECT_EQ(V(mine).state, Code(GroupVoiceState::HaltRequested));
  EXPECT_EQ(V(other).state, Code(GroupVoiceState::Playing));
}

TEST_F(LeafVoicesTest, AStartingVoiceIsBoundToTheFirstUseEntryOfItsTwoIds) {
  const uint32_t leaf = Leaf(7);
  // Matches the voice's first id but not its second and comes first in the list, so binding on one
  // id alone would pick it.
  const uint32_t otherKey = AddUse(leaf, kWalkContextIds[0], 0x999);
  const uint32_t first = AddUse(leaf, kWalkContextIds[0], kWalkContextIds[1]);
  const uint32_t second = AddUse(leaf, kWalkContextIds[0], kWalkContextIds[1]);
  // The owner must be set before NewVoice, since the binding checked below happens as the voice
  // starts and the test makes no call of its own for it.
  Target().ownerNode = leaf;
  const uint32_t voice = NewVoice(kWalkContextIds[0], kWalkContextIds[1], 7, 0);
  PushListFront(group_ + kVoiceGroupActiveList, voice + kGroupVoiceNodeOffset);
  EXPECT_EQ(BoundOf(first), voice);
  EXPECT_EQ(BoundOf(second), 0u);
  EXPECT_EQ(BoundOf(otherKey), 0u);

  GroupVoice& v = *GuestRecord<GroupVoice>(voice);
  v.secondId = 0x555u;  // no entry of these ids: nothing changes
  // Called directly this time, with a second id that no entry carries. The earlier binding must
  // survive: a miss neither clears it nor falls back to an entry that matches only the first id.
  BindUseEntry(leaf, voice);
  EXPECT_EQ(BoundOf(first), voice);
  EXPECT_EQ(BoundOf(otherKey), 0u);
  EXPECT_EQ(BoundOf(second), 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
