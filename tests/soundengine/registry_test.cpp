// The sound file registry: its slice, free list and id map, node
// information, and the release of nodes, subtrees and owners.

#include "soundengine/files/package_lookup.h"
#include "soundengine/files/registry.h"
#include "soundengine/setup/setup_texts.h"
#include "tests/soundengine/engine_fixture.h"

#include <string>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// Drives one global registry through its guest-memory interface and checks both the answers and
// the lists behind them. The fixture's `Init` lays the registry into a scratch slice, `Add`
// registers a directory node with a recording release callback, and `FreeCount`, `MapIds` and
// `Info` read the free list, the id map and a node's details. Release order is observed through
// this shared list, to which node callbacks add names and the owner function adds data values. The
// registry outlives a test, so it is shut down and reset before each one; tests must call `Init`
// before they add nodes.
std::vector<std::string> gReleases;

std::string NameOf(uint32_t node) { return GuestRecord<char>(GuestRecord<RegistryNode>(node)->name_text); }
// Reads the name while the callback runs, so the registry has to call it before it clears the
// released node's name; otherwise the order checks would see empty strings.
uint32_t RecordRelease(uint32_t node) {
  gReleases.push_back(NameOf(node));
  return 0;
}
// The sum makes both arguments visible in one result: context 40 and value 2 must give 42.
uint32_t OwnerFunctionA(uint32_t context, uint32_t value) { return context + value; }
uint32_t OwnerFunctionB(uint32_t context, uint32_t value) {
  gReleases.push_back("data " + std::to_string(value) + " ctx " + std::to_string(context));
  return 0;
}
// The functions of this file whose guest addresses the tests take are listed here and handed to
// the loader in `SetUpTestSuite`.
constexpr GuestFunctionDef kRegistryFunctions[] = {GUEST_FUNCTION(RecordRelease), GUEST_FUNCTION(OwnerFunctionA),
                                                   GUEST_FUNCTION(OwnerFunctionB)};

constexpr int32_t kNodes = 32;
constexpr int32_t kNameLength = 256;
// The exact work size for 32 nodes with 256-byte names: the names take 8,192 bytes, which leaves
// 2,400 for everything else. One byte less must be refused.
constexpr int32_t kSliceSize = 10592;

class RegistryTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kRegistryFunctions); }
  void SetUp() override {
    EngineTest::SetUp();
    gReleases.clear();
    ShutdownRegistry();
    *gRegistry = RegistryState{};
  }
  void TearDown() override { ShutdownRegistry(); }
  void Init(uint32_t offset = 0) { ASSERT_EQ(InitRegistry(kNodes, kNameLength, slice_.address() + offset, kSliceSize), kNodes); }
  // Answers 0 when the registry refuses the id, and then leaves the callback alone. A parent of 0
  // hangs the node directly under the root, which therefore counts it as a child.
  uint32_t Add(uint32_t id, const char* name, uint32_t parent = 0, uint32_t owner = 0) {
    const uint32_t node = RegisterRegistryNode({id, kRegistryNodeKindDirectory, 0, kRegistryNodeUsable, name, 0u,
                                                owner, 0u, parent});
    if (node != 0u) GuestRecord<RegistryNode>(node)->release_callback = GuestAddressOf<&RecordRelease>();
    return node;
  }
  // The free list starts at the root node's own `next` link, so a registry without registered
  // nodes counts all 32.
  static uint32_t FreeCount() {
    uint32_t count = 0;
    for (uint32_t node = gRegistry->root_node.next; node != 0u; node = GuestRecord<RegistryNode>(node)->next) ++count;
    return count;
  }
  // Returns the ids in stored order without sorting them, so that a comparison also proves the
  // map's order.
  static std::vector<uint32_t> MapIds() {
    std::vector<uint32_t> ids;
    const auto* map = GuestRecord<RegistryIdEntry>(gRegistry->id_map);
    for (int32_t k = 0; k < gRegistry->id_count; ++k) ids.push_back(map[k].id);
    return ids;
  }
  // Gives the node's kind and the number of its direct children; grandchildren are not counted.
  std::pair<uint32_t, uint32_t> Info(uint32_t node) {
    const int32_t result = GetRegistryNodeInfo(node, info_.address());
    EXPECT_EQ(result, 0);
    const auto* words = info_.as<be_u32>();
    return {words[0], words[1]};
  }

  // The 64 spare bytes let a test shift the slice by up to 31 bytes and still pass the full size.
  GuestStackScratch slice_{kSliceSize + 64};
  GuestStackScratch info_{8};
};

TEST_F(RegistryTest, TheSliceHoldsTheNodesAtAnyAddressAndOnlyTheRootAtStart) {
  EXPECT_EQ(CalcRegistryWorkSize(kNodes, kNameLength), kSliceSize);
  EXPECT_EQ(CalcRegistryWorkSize(0, kNameLength), 0);
  // Odd offsets matter because the node array must start on a 32-byte boundary wherever the slice
  // begins, and the last node's name buffer must still end inside the slice.
  for (const uint32_t offset : {0u, 1u, 8u, 31u}) {
    Init(offset);
    EXPECT_EQ(SetRegistryShares(16), 16) << offset;
    EXPECT_EQ(FreeCount(), uint32_t{kNodes}) << offset;
    const uint32_t nodes = gRegistry->root_list.nodes;
    const uint32_t last = nodes + (kNodes - 1) * sizeof(RegistryNode);
    EXPECT_EQ(nodes % 32, 0u);
    EXPECT_LE(GuestRecord<RegistryNode>(last)->name_text + kNameLength, slice_.address() + offset + kSliceSize);
    EXPECT_EQ(Info(RegistryRoot()), (std::pair<uint32_t, uint32_t>{kRegistryNodeKindRoot, 0u})) << offset;
    ShutdownRegistry();
  }
  EXPECT_EQ(Passed(), 0u);
  EXPECT_EQ(InitRegistry(kNodes, kNameLength, slice_.address(), kSliceSize - 1), 0);
  EXPECT_EQ(RegistryRoot(), 0u);
  // The failed initialisation must also give the tree lock back, or a later call could wait on it.
  EXPECT_EQ(gRegistry->locks[kRegistryTreeLock], 0u);
  EXPECT_EQ(IsRegistryReady(), kEngineErrorState);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextRegistryTooSmall), Text(kTextRegistryNotInitialised)}));
}

TEST_F(RegistryTest, ASecondInitialisationWarnsAndKeepsTheRegistry) {
  Init();
  const uint32_t node = Add(7, "seven");
  // The smaller sizes are ignored: the answer is the running registry's 32 nodes, not 4, and id 7
  // still leads to its node.
  EXPECT_EQ(InitRegistry(4, 16, slice_.address(), kSliceSize), kNodes);
  EXPECT_EQ(LookupRegistryId(7), node);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextRegistryInitialised)});
}

TEST_F(RegistryTest, IdsAreFoundByBinarySearchInTheSortedMap) {
  Init();
  EXPECT_EQ(FindRegistryIdEntry(5), 0u);
  std::vector<uint32_t> nodes;
  // The ids arrive unsorted, and the one with the top bit set pins unsigned order: compared as
  // signed numbers, 0x90000000 would sort before 10 and the search would miss it.
  for (const uint32_t id : {50u, 10u, 0x90000000u, 30u, 20u}) nodes.push_back(Add(id, "n"));
  EXPECT_EQ(MapIds(), (std::vector<uint32_t>{10, 20, 30, 50, 0x90000000u}));
  EXPECT_EQ(LookupRegistryId(50), nodes[0]);
  EXPECT_EQ(LookupRegistryId(0x90000000u), nodes[2]);
  EXPECT_EQ(LookupRegistryId(20), nodes[4]);
  // Misses on every side of the stored ids: below the first, between two neighbours and above the
  // last.
  for (const uint32_t id : {0u, 5u, 25u, 60u, 0xFFFFFFFFu}) EXPECT_EQ(FindRegistryIdEntry(id), 0u) << id;
  // A duplicate id and id 0 are both refused.
  EXPECT_EQ(Add(30, "again"), 0u);
  EXPECT_EQ(Add(0, "zero"), 0u);
}

TEST_F(RegistryTest, ReleasingTheRootOrAFreeNodeChangesNothing) {
  Init();
  // The head of the free list is the node that the next registration would be expected to touch,
  // so a wrong release of it would show in the count or in the root's link.
  const uint32_t free_node = gRegistry->root_node.next;
  ReleaseRegistryNode(RegistryRoot());
  ReleaseRegistryNode(free_node);
  EXPECT_EQ(FreeCount(), uint32_t{kNodes});
  EXPECT_EQ(gRegistry->root_node.kind, kRegistryNodeKindRoot);
  EXPECT_EQ(gRegistry->root_node.next, free_node);
  EXPECT_EQ(GetRegistryNodeInfo(0u, info_.address()), kEngineErrorState);
  EXPECT_EQ(info_.as<be_u32>()[1], 0u);
}

TEST_F(RegistryTest, ASubtreeIsReleasedChildrenFirstAndLaterSiblingsFirst) {
  Init();
  ASSERT_EQ(SetRegistryCallbacks(GuestAddressOf<&OwnerFunctionA>(), GuestAddressOf<&OwnerFunctionB>(), 100), 0);
  const uint32_t top = Add(1, "top");
  // The tree is top with children a and b, and a1 below a. For a, the expected order is its child
  // a1, then its later sibling b, then a itself; top comes last.
  const uint32_t a = Add(2, "a", top);
  Add(3, "a1", a);
  Add(4, "b", top);
  // Only this node carries data, so the second owner function runs twice: for `data_b` first, then
  // `data_a`, after the node's own callback and with the registered context 100.
  GuestRecord<RegistryNode>(a)->data_a = 11;
  GuestRecord<RegistryNode>(a)->data_b = 22;
  EXPECT_EQ(Info(top), (std::pair<uint32_t, uint32_t>{kRegistryNodeKindDirectory, 2u}));
  EXPECT_EQ(Info(RegistryRoot()).second, 1u);
  ReleaseRegistrySubtree(top);
  EXPECT_EQ(gReleases, (std::vector<std::string>{"a1", "b", "a", "data 22 ctx 100", "data 11 ctx 100", "top"}));
  EXPECT_EQ(FreeCount(), uint32_t{kNodes});
  EXPECT_TRUE(MapIds().empty());
  EXPECT_EQ(Info(RegistryRoot()).second, 0u);
  EXPECT_EQ(GuestRecord<RegistryNode>(a)->kind, kRegistryNodeKindFree);
  EXPECT_EQ(GuestRecord<char>(GuestRecord<RegistryNode>(a)->name_text)[0], '\0');
  // Released nodes go to the end of the free list and are taken again last.
  EXPECT_NE(Add(9, "next"), top);
}

TEST_F(RegistryTest, ReleasingAnOwnerKeepsTheOtherOwnersNodes) {
  Init();
  Add(1, "one", 0, 7);
  const uint32_t kept = Add(2, "two", 0, 8);
  const uint32_t three = Add(3, "three", 0, 7);
  // This child belongs to owner 0, yet it goes with its parent, because releasing a node takes its
  // whole subtree.
  Add(4, "three child", three, 0);
  ReleaseRegistryOwner(7);
  EXPECT_EQ(gReleases, (std::vector<std::string>{"one", "three child", "three"}));
  EXPECT_EQ(gRegistry->root_list.first, kept);
  EXPECT_EQ(Info(RegistryRoot()).second, 1u);
  EXPECT_EQ(MapIds(), std::vector<uint32_t>{2});
  EXPECT_EQ(ReleaseAllRegistryOwners(), 0);
  EXPECT_EQ(gRegistry->root_list.first, 0u);
  EXPECT_EQ(FreeCount(), uint32_t{kNodes});
}

TEST_F(RegistryTest, OwnerCallbacksNeedTheRegistryAndBothFunctions) {
  EXPECT_EQ(SetRegistryCallbacks(GuestAddressOf<&OwnerFunctionA>(), GuestAddressOf<&OwnerFunctionB>(), 1),
            kEngineErrorState);
  Init();
  ASSERT_EQ(SetRegistryCallbacks(GuestAddressOf<&OwnerFunctionA>(), GuestAddressOf<&OwnerFunctionB>(), 40), 0);
  // The record is copied out so that the function and its context can be called as the registry
  // would call them.
  const RegistryCallbackRecord callbacks = gRegistry->callbacks;
  EXPECT_EQ(CallGuest<uint32_t>(uint32_t{callbacks.callback_a}, uint32_t{callbacks.owner_record}, 2u), 42u);
  // The package readers share the same callbacks.
  const RecordReaderCallbacks readers = *gRecordReaderCallbacks;
  EXPECT_EQ(readers.function_a, callbacks.callback_a);
  EXPECT_EQ(readers.function_b, callbacks.callback_b);
  EXPECT_EQ(readers.context, callbacks.owner_record);
  EXPECT_EQ(CallGuest<uint32_t>(uint32_t{readers.function_a}, uint32_t{readers.context}, 3u), 43u);
  // Without the second function the call still succeeds, but it clears the whole registration,
  // including the first function and the package readers' copy.
  ASSERT_EQ(SetRegistryCallbacks(GuestAddressOf<&OwnerFunctionA>(), 0u, 40), 0);
  EXPECT_EQ(gRegistry->callbacks.callback_a, 0u);
  EXPECT_EQ(gRegistry->owner_record.function_a, 0u);
  EXPECT_EQ(gRecordReaderCallbacks->function_a, 0u);
  EXPECT_EQ(gRecordReaderCallbacks->self, 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
