// Junction, router and channel-map nodes: what each output slot carries,
// its flag and the channel count, and the bounds the nodes keep.

#include "soundengine/graph/channel_map_node.h"
#include "soundengine/graph/routing_nodes.h"
#include "tests/soundengine/mix_fixture.h"

#include <array>

namespace korvend::soundengine::test {
namespace {

// Links test sources ahead of a junction, router or channel-map node, renders the node into an
// output block and reads back planes, flags and channel count. A source of level L carries L * (j
// + 1) in slot j, so a sample's value tells which slot it came from. Bit j of the source's mask is
// the flag of slot j. LinkEngineObjects takes the upstream object first, and links must be in
// place before the render. Planes and flags start with known contents, so what a node leaves alone
// can be told from what it writes.
class RoutingNodeTest : public MixTest {
 protected:
  uint32_t Junction() {
    const uint32_t node = CreateJunctionNode(heap_, 0);
    EXPECT_NE(node, 0u);
    return node;
  }
  uint32_t Router() {
    const uint32_t node = CreateRouterNode(heap_, 0);
    EXPECT_NE(node, 0u);
    return node;
  }
};

TEST_F(RoutingNodeTest, AJunctionWithoutInputsIsSilentAndKeepsTheChannelCount) {
  const uint32_t junction = Junction();
  const uint32_t out = OutBlock(8, kPrivateBlockFrames, 1);
  // A count of 5 set beforehand separates "left as it was" from "written as 0" or "set to the
  // capacity of 8".
  Block(out).channels = 5;
  Render(junction, out);
  for (uint32_t j = 0; j < 8; ++j) {
    EXPECT_TRUE(Holds(out, j, 0.0f, 0, kPrivateBlockFrames)) << j;
    EXPECT_EQ(Block(out).active[j], 0) << j;
  }
  EXPECT_EQ(Block(out).active[8], 1) << "past the capacity";
  EXPECT_EQ(Block(out).channels, 5u);
}

TEST_F(RoutingNodeTest, AJunctionSumsTheFlaggedSlotsOfEveryInput) {
  const uint32_t junction = Junction();
  LinkEngineObjects(SourceOf(2, 0b11, 1.0f), junction);
  // Slot 3 of the second input is not flagged: it adds nothing.
  LinkEngineObjects(SourceOf(6, 0b110111, 10.0f), junction);
  const uint32_t out = OutBlock(8);
  Render(junction, out);
  // Slot 0 is 1 + 10 and slot 1 is 2 + 20. Slots 2, 4 and 5 come from the wider source alone, and
  // slot 3 would be 40 if its flag were ignored.
  const std::array<float, 6> expected = {11.0f, 22.0f, 30.0f, 0.0f, 50.0f, 60.0f};
  for (uint32_t j = 0; j < expected.size(); ++j) {
    EXPECT_TRUE(Holds(out, j, expected[j], 0, kPrivateBlockFrames)) << j << ": " << float(Plane(out, j)[0]);
    EXPECT_EQ(Block(out).active[j], j == 3 ? 0 : 1) << j;
  }
  // The count follows the wider input, 6 against 2, and an unflagged slot inside that width
  // doesn't lower it.
  EXPECT_EQ(Block(out).channels, 6u);
}

TEST_F(RoutingNodeTest, AJunctionAddsNoMoreThan128FramesFromItsBuffers) {
  const uint32_t junction = Junction();
  const uint32_t source = SourceOf(2, 0b11, 1.0f);
  Source(source).frames = 250;  // the scratch block claims more frames than it holds
  LinkEngineObjects(source, junction);
  const uint32_t out = OutBlock(20, 250);
  Render(junction, out);
  EXPECT_TRUE(Holds(out, 0, 1.0f, 0, 128));
  // Reading on past frame 128 would add slot 1's 2.0 here, so zeros show that the node stops at
  // the buffer's end and still clears the rest of the output.
  EXPECT_TRUE(Holds(out, 0, 0.0f, 128, 250)) << "slot 1's buffer follows slot 0's";
  EXPECT_EQ(Block(out).channels, 2u);
}

TEST_F(RoutingNodeTest, ARouterRendersOncePerConsumerRound) {
  const uint32_t router = Router();
  const uint32_t source = SourceOf(2, 0b11, 1.0f);
  LinkEngineObjects(source, router);
  // These two silent sources are never rendered. They are linked only to give the router two
  // consumers, which makes a round two renders long.
  LinkEngineObjects(router, SourceOf(0, 0, 0.0f));
  LinkEngineObjects(router, SourceOf(0, 0, 0.0f));
  const uint32_t first = OutBlock(8), second = OutBlock(8);
  Render(router, first);
  // The level changes in the middle of a round. A second pull from the source would put 10.0 in
  // slot 1, while the shared result still holds 2.0.
  Source(source).level = 5.0f;
  Render(router, second);
  EXPECT_EQ(Source(source).renders, 1u);
  for (const uint32_t out : {first, second}) {
    EXPECT_TRUE(Holds(out, 1, 2.0f, 0, kPrivateBlockFrames));
    EXPECT_EQ(Block(out).active[1], 1);
    EXPECT_EQ(Block(out).channels, 2u);
  }
  // Both consumers have been served, so this request opens a new round: the source renders again
  // and slot 1 becomes 5.0 * 2.
  const uint32_t third = OutBlock(8);
  Render(router, third);
  EXPECT_EQ(Source(source).renders, 2u);
  EXPECT_TRUE(Holds(third, 1, 10.0f, 0, kPrivateBlockFrames));
}

TEST_F(RoutingNodeTest, ARouterTakesEachOutputSlotFromItsMappedSlot) {
  const uint32_t router = Router();
  RouterNode& r = *GuestRecord<RouterNode>(router);
  for (uint32_t j = 0; j < 8; ++j) EXPECT_EQ(r.sourceMap[j], j);
  r.sourceMap[0] = 1;
  r.sourceMap[2] = 8;  // no such slot: silent
  // Only slots 1 and 2 are flagged. Output 0 would therefore be marked silent if it took the flag
  // of slot 0 instead of that of its mapped slot.
  LinkEngineObjects(SourceOf(3, 0b110, 1.0f), router);
  const uint32_t out = OutBlock(8, 250, 1);
  Render(router, out);
  EXPECT_TRUE(Holds(out, 0, 2.0f, 0, 128));
  EXPECT_EQ(Block(out).active[0], 1) << "slot 1's flag";
  // Output 1 still maps to itself, so one source slot feeds two outputs here.
  EXPECT_TRUE(Holds(out, 1, 2.0f, 0, 128));
  EXPECT_TRUE(Holds(out, 2, 0.0f, 0, 128));
  EXPECT_EQ(Block(out).active[2], 0);
  // The router leaves frames from 128 on as they were, whereas the junction and the channel map
  // write zeros there.
  EXPECT_TRUE(Holds(out, 0, kSentinel, 128, 250)) << "no more than the buffers hold";
  EXPECT_EQ(Block(out).channels, 3u);
}

TEST_F(RoutingNodeTest, DestructorsClearTheirOwnBlocksAndFreeOnlyWhenAsked) {
  const int32_t empty = HeapUsed();
  const uint32_t junction = Junction();
  // Argument 0 runs the destructor but keeps the memory, which is why the record can still be read
  // below and has to be freed by hand.
  EXPECT_EQ(CallVirtual<uint32_t>(junction, kNodeSlotDelete, 0u), junction);
  const JunctionNode& j = *GuestRecord<JunctionNode>(junction);
  EXPECT_EQ(j.ownBlock.capacity, 0u);
  EXPECT_EQ(j.ownBlock.planes[0], 0u);
  EXPECT_EQ(j.mix.header.table, EngineObjectRootTable());
  FreeTaggedBlock(junction, sizeof(JunctionNode));
  const uint32_t destroyed = Junction();
  CallVirtual<void>(destroyed, kJunctionSlotDestroy);
  const uint32_t router = Router();
  CallVirtual<uint32_t>(router, kNodeSlotDelete, 1u);
  // The baseline was taken before the first node, so one equality covers all three ways out:
  // delete with 0 plus a manual free, the destroy slot, and delete with 1.
  EXPECT_EQ(HeapUsed(), empty);
}

class ChannelMapTest : public MixTest {};

TEST_F(ChannelMapTest, EachOutputCarriesTheSlotItsModeMapsToIt) {
  constexpr int8_t X = -1;  // silent, flag 0
  struct Case {
    uint32_t mode, channels;
    // Entry i is the source slot that output i carries, or X when the output is silent.
    std::array<int8_t, 8> from;
    // The slot whose gain is cleared, or -1 for none. A zero gain silences the output and drops
    // its flag too, as output 3 of the six-channel case expects.
    float zeroGainSlot;
  };
  const Case cases[] = {
      {kChannelMapByLayout, 2, {0, 1, 0, 1, X, X, 0, 1}, -1},
      {kChannelMapByLayout, 1, {0, 0, 0, 0, 0, 0, 0, 0}, -1},
      {kChannelMapByLayout, 8, {0, 1, 2, 3, 4, 5, 7, X}, -1},
      {kChannelMapByLayout, 6, {0, 1, 2, X, 4, 5, X, X}, 3},
      {kChannelMapFromFirst, 6, {0, 0, 0, 0, 0, 0, 0, 0}, -1},
      {7, 4, {3, 2, 1, 0, X, X, X, X}, -1},  // the custom map
  };
  for (const Case& c : cases) {
    const uint32_t node = CreateChannelMapNode(heap_, 0, c.mode);
    ASSERT_NE(node, 0u);
    ChannelMapNode& n = *GuestRecord<ChannelMapNode>(node);
    // Gives the map 3, 2, 1, 0, 8, 8, 8, 8, where 8 selects no slot. It is filled in for every
    // case, so the layout and from-first modes are also shown to ignore it.
    for (uint32_t i = 0; i < 8; ++i) n.customMap[i] = i < 4 ? 3 - i : 8;
    if (c.zeroGainSlot >= 0) n.gains[uint32_t(c.zeroGainSlot)] = 0.0f;
    n.gains[1] = 0.5f;
    LinkEngineObjects(SourceOf(c.channels, 0xFF, 1.0f), node);
    const uint32_t out = OutBlock(8, kPrivateBlockFrames, 1);
    Render(node, out);
    for (uint32_t i = 0; i < 8; ++i) {
      // Gains belong to outputs, not source slots. With the custom map, output 1 takes slot 2 and
      // gives 3 * 0.5 = 1.5, while output 2 takes slot 1 at full gain and gives 2.
      const float gain = i == 1 ? 0.5f : 1.0f;
      const float expected = c.from[i] == X ? 0.0f : float(c.from[i] + 1) * gain;
      EXPECT_TRUE(Holds(out, i, expected, 0, kPrivateBlockFrames))
          << "mode " << c.mode << ", " << c.channels << " channels, output " << i << ": " << float(Plane(out, i)[0]);
      EXPECT_EQ(Block(out).active[i], c.from[i] == X ? 0 : 1) << c.mode << "/" << c.channels << " output " << i;
    }
    EXPECT_EQ(Block(out).channels, 8u);
    EXPECT_EQ(n.sourceChannels, c.channels);
  }
}

TEST_F(ChannelMapTest, AnInputThatDeliversNothingKeepsTheLayoutInForce) {
  const uint32_t node = CreateChannelMapNode(heap_, 0, kChannelMapByLayout);
  const uint32_t source = SourceOf(6, 0xFF, 1.0f);
  LinkEngineObjects(source, node);
  Render(node, OutBlock(8));
  // Both counts lie outside 1 to 8. The map built by the six-channel render has to survive them,
  // with 8 still marking outputs 6 and 7 as silent.
  for (const uint32_t channels : {0u, 9u}) {
    Source(source).channels = channels;
    Render(node, OutBlock(8));
    const ChannelMapNode& n = *GuestRecord<ChannelMapNode>(node);
    const std::array<uint32_t, 8> six = {0, 1, 2, 3, 4, 5, 8, 8};
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(n.activeMap[i], six[i]) << channels << " output " << i;
  }
}

TEST_F(ChannelMapTest, AWideOutputGetsEightSlotsAndALongOneZerosPastTheBuffers) {
  const uint32_t node = CreateChannelMapNode(heap_, 0, kChannelMapByLayout);
  const uint32_t source = SourceOf(1, 0x1, 1.0f);
  Source(source).frames = 250;
  LinkEngineObjects(source, node);
  const uint32_t out = OutBlock(12, 250, 1);
  Render(node, out);
  for (uint32_t i = 0; i < 8; ++i) {
    EXPECT_TRUE(Holds(out, i, 1.0f, 0, 128)) << i;
    EXPECT_TRUE(Holds(out, i, 0.0f, 128, 250)) << i;
  }
  // Slots 8 to 11 lie beyond the eight mapped outputs, so their samples and their preset flags
  // stay untouched.
  for (uint32_t i = 8; i < 12; ++i) {
    EXPECT_TRUE(Holds(out, i, kSentinel, 0, 250)) << i;
    EXPECT_EQ(Block(out).active[i], 1) << i;
  }
  // The reported count is the output's capacity, even though only eight slots were written and the
  // source has one channel.
  EXPECT_EQ(Block(out).channels, 12u);
}

}  // namespace
}  // namespace korvend::soundengine::test
