// The effect graph: creation and teardown under every refused allocation,
// the delayed path of send column 1 and the reverb's four outputs.

#include "soundengine/graph/channel_map_node.h"
#include "soundengine/graph/delay_node.h"
#include "soundengine/graph/effect_graph.h"
#include "soundengine/graph/routing_nodes.h"
#include "tests/soundengine/mix_fixture.h"

#include <cmath>
#include <vector>

namespace korvend::soundengine::test {
namespace {

class EffectGraphTest : public MixTest {
 protected:
  static EffectGraph& Graph(uint32_t graph) { return *GuestRecord<EffectGraph>(graph); }

  // `blocks` renders of the node into a fresh 8-slot block: slot `slot`'s
  // samples one after another.
  std::vector<float> Rendered(uint32_t node, uint32_t slot, uint32_t blocks, std::vector<uint32_t>* outs = nullptr) {
    std::vector<float> samples;
    for (uint32_t b = 0; b < blocks; ++b) {
      const uint32_t out = OutBlock(8);
      Render(node, out);
      for (uint32_t k = 0; k < kPrivateBlockFrames; ++k) samples.push_back(Plane(out, slot)[k]);
      if (outs != nullptr) outs->push_back(out);
    }
    return samples;
  }
};

TEST_F(EffectGraphTest, AGraphWhoseCreationFailsAtAnyStepLeavesNothingAllocated) {
  const int32_t empty = HeapUsed();
  uint32_t refused = 0;
  for (uint32_t refuse = 1;; ++refuse) {
    Counting().requests = 0;
    Counting().refuseAt = refuse;
    const uint32_t graph = CreateEffectGraph(counting_, 0);
    if (graph != 0u && Counting().requests < refuse) {
      DestroyEffectGraph(graph);
      EXPECT_EQ(HeapUsed(), empty) << "the whole graph";
      break;
    }
    if (graph == 0u) {
      ++refused;
      EXPECT_EQ(HeapUsed(), empty) << "creation refused at request " << refuse;
    } else {
      DestroyEffectGraph(graph);  // a refused delay ring of the reverb leaves a node that is not ready
      EXPECT_EQ(HeapUsed(), empty) << "refused at request " << refuse;
    }
    ASSERT_LT(refuse, 200u);
  }
  // The graph, 7 nodes and 7 links at least; the fifth node is the delay.
  EXPECT_GE(refused, 15u);
}

TEST_F(EffectGraphTest, TeardownOfAGraphStoppedAfterTheSecondRouterReleasesWhatExists) {
  // The graph, the input junction, both routers, then the reverb node.
  Counting().refuseAt = 5;
  const int32_t empty = HeapUsed();
  gSeenReports.clear();
  EXPECT_EQ(CreateEffectGraph(counting_, 0), 0u);
  EXPECT_EQ(Counting().requests, 5u);
  EXPECT_EQ(HeapUsed(), empty);
  ASSERT_EQ(ReportTexts().size(), 1u);
}

TEST_F(EffectGraphTest, TheGraphIsWiredAndPublished) {
  const uint32_t graph = CreateEffectGraph(heap_, 0);
  ASSERT_NE(graph, 0u);
  const EffectGraph& g = Graph(graph);
  EXPECT_EQ(g.header.inputsRedirect, g.inputNode);
  EXPECT_EQ(g.header.outputsRedirect, g.outputNode);
  EXPECT_EQ(GuestRecord<RouterNode>(g.secondRouter)->sourceMap[0], 1u);
  EXPECT_EQ(GuestRecord<RouterNode>(g.firstRouter)->sourceMap[0], 0u);
  EXPECT_EQ(CountTargetLinks(g.firstRouter), 2u);
  const ChannelMapNode& output = *GuestRecord<ChannelMapNode>(g.outputNode);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(float(output.gains[i]), i < 4 ? 1.0f : 0.0f) << i;
  // Links made to and from the graph land on its input and output nodes.
  const uint32_t in = LinkEngineObjects(SourceOf(1, 1, 1.0f), graph);
  EXPECT_EQ(GuestRecord<EngineNode>(g.inputNode)->inputs, in);
  const uint32_t out = LinkEngineObjects(graph, SourceOf(0, 0, 0.0f));
  EXPECT_EQ(GuestRecord<EngineLink>(out)->source, g.outputNode);
}

TEST_F(EffectGraphTest, SendColumnOneReachesTheReverbThroughTheDelayLine) {
  const uint32_t graph = CreateEffectGraph(heap_, 0);
  ASSERT_NE(graph, 0u);
  DelayNode& delay = *GuestRecord<DelayNode>(Graph(graph).delay);
  delay.delayTime = 10.0f;
  delay.pendingParameter = 0.5f;
  ASSERT_EQ(ResizeDelayNode(Graph(graph).delay), 1u);
  LinkEngineObjects(ImpulseOn(1, 2), graph);
  // The reverb's input: what the junction of the two paths renders.
  const std::vector<float> in = Rendered(Graph(graph).mixJunction, 0, 12);
  for (uint32_t k = 0; k < in.size(); ++k) {
    const float expected = k == 480 ? 1.0f : k == 960 ? 0.5f : k == 1440 ? 0.25f : 0.0f;
    ASSERT_EQ(in[k], expected) << "frame " << k;
  }
}

TEST_F(EffectGraphTest, SendColumnZeroGivesAReverbTailOnFourMirroredOutputs) {
  const uint32_t graph = CreateEffectGraph(heap_, 0);
  ASSERT_NE(graph, 0u);
  LinkEngineObjects(ImpulseOn(0, 2), graph);
  std::vector<uint32_t> outs;
  Rendered(Graph(graph).outputNode, 0, 24, &outs);
  double energy = 0.0;
  for (const uint32_t out : outs) {
    for (uint32_t k = 0; k < kPrivateBlockFrames; ++k) {
      ASSERT_EQ(float(Plane(out, 2)[k]), -float(Plane(out, 1)[k])) << k;
      ASSERT_EQ(float(Plane(out, 3)[k]), -float(Plane(out, 0)[k])) << k;
      energy += std::fabs(float(Plane(out, 0)[k])) + std::fabs(float(Plane(out, 1)[k]));
    }
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(Block(out).active[i], 1) << i;
    for (uint32_t i = 4; i < 8; ++i) {
      EXPECT_EQ(Block(out).active[i], 0) << i;
      EXPECT_TRUE(Holds(out, i, 0.0f, 0, kPrivateBlockFrames)) << i;
    }
  }
  EXPECT_GT(energy, 0.01) << "a tail";
}

}  // namespace
}  // namespace korvend::soundengine::test
