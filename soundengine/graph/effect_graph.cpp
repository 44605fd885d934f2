/*
 * Builds, wires and tears down a fixed set of effect nodes that act as one node to the outside.
 * Two tables of member pointers drive the work: the link table is used forwards for wiring and
 * backwards for unlinking, the node table gives the release order. Each node and link is stored in
 * the graph as soon as it is made, so a failed creation can use the normal teardown. The redirects
 * are set last, once everything is wired.
 */
#include "soundengine/graph/effect_graph.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/graph/channel_map_node.h"
#include "soundengine/graph/delay_node.h"
#include "soundengine/graph/reverb_node.h"
#include "soundengine/graph/routing_nodes.h"
#include "soundengine/mix/mix_constants.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kEffectGraphAlignment = 4;
// Output slots of the channel map that carry the reverb.
constexpr uint32_t kGraphOutputSlots = 4;

// Nothing renders the graph itself: its redirects hand the links to its
// input and output nodes.
GuestClassTable<2> kEffectGraphTable{"kEffectGraphTable", {nullptr, GuestSlot<&DeleteEffectGraph>()}};

EffectGraph& Graph(uint32_t graph) { return *GuestRecord<EffectGraph>(graph); }

// Names the fields holding both end nodes and the field that keeps the link between them. A new
// connection needs one entry here and is then both made and undone.
struct GraphLink {
  be_u32 EffectGraph::*source;
  be_u32 EffectGraph::*consumer;
  be_u32 EffectGraph::*link;
};

// In the order of wiring; teardown runs it backwards.
constexpr GraphLink kGraphLinks[] = {
    {&EffectGraph::inputNode, &EffectGraph::firstRouter, &EffectGraph::inputToFirstRouter},
    {&EffectGraph::firstRouter, &EffectGraph::mixJunction, &EffectGraph::firstRouterToMixJunction},
    {&EffectGraph::firstRouter, &EffectGraph::secondRouter, &EffectGraph::firstRouterToSecondRouter},
    {&EffectGraph::secondRouter, &EffectGraph::delay, &EffectGraph::secondRouterToDelay},
    {&EffectGraph::delay, &EffectGraph::mixJunction, &EffectGraph::delayToMixJunction},
    {&EffectGraph::mixJunction, &EffectGraph::reverb, &EffectGraph::mixJunctionToReverb},
    {&EffectGraph::reverb, &EffectGraph::outputNode, &EffectGraph::reverbToOutput},
};

// Pairs a node's field with the virtual slot that releases it, as junctions are released through
// another slot than the other nodes.
struct GraphNode {
  be_u32 EffectGraph::*field;
  uint32_t releaseSlot;  // slot 1 takes the delete flag, slot 2 none
};

// The order of release.
constexpr GraphNode kGraphNodes[] = {
    {&EffectGraph::outputNode, kNodeSlotDelete}, {&EffectGraph::mixJunction, kJunctionSlotDestroy},
    {&EffectGraph::delay, kNodeSlotDelete},      {&EffectGraph::reverb, kNodeSlotDelete},
    {&EffectGraph::secondRouter, kNodeSlotDelete}, {&EffectGraph::firstRouter, kNodeSlotDelete},
    {&EffectGraph::inputNode, kJunctionSlotDestroy},
};

// Each node in the order of creation; false at the first that fails.
bool CreateNodes(EffectGraph& g, uint32_t allocator) {
  // The result is stored before it is tested, here and below, so the teardown finds each node by
  // its field; a field of 0 means there is nothing to release.
  if ((g.inputNode = CreateJunctionNode(allocator, kNameGraphInput.address())) == 0u) return false;
  if ((g.firstRouter = CreateRouterNode(allocator, kNameFirstRouter.address())) == 0u) return false;
  if ((g.secondRouter = CreateRouterNode(allocator, kNameSecondRouter.address())) == 0u) return false;
  // The delay node works on channel 0 only, so column 1 has to reach it as slot 0.
  GuestRecord<RouterNode>(g.secondRouter)->sourceMap[0] = 1u;
  if ((g.reverb = CreateReverbNode(allocator, kNameGraphReverb.address())) == 0u) return false;
  if ((g.delay = CreateDelayNode(allocator, kNameGraphDelay.address())) == 0u) return false;
  if ((g.mixJunction = CreateJunctionNode(allocator, kNameMixJunction.address())) == 0u) return false;
  g.outputNode = CreateChannelMapNode(allocator, kNameGraphOutput.address(), kChannelMapByLayout);
  if (g.outputNode == 0u) return false;
  ChannelMapNode& output = *GuestRecord<ChannelMapNode>(g.outputNode);
  // Replaces the unit gains from construction: slots 0 to 3 keep gain 1, the others get 0, which
  // the channel map treats as silent whatever the layout says.
  for (uint32_t i = 0; i < kPrivateBlockChannels; ++i) output.gains[i] = i < kGraphOutputSlots ? kUnitFloat : kZeroFloat;
  return true;
}

bool LinkNodes(EffectGraph& g) {
  for (const GraphLink& l : kGraphLinks) {
    // Stops at the first link that fails; the caller then takes the graph down with the links made
    // so far.
    if ((g.*l.link = LinkEngineObjects(g.*l.source, g.*l.consumer)) == 0u) return false;
  }
  return true;
}

}  // namespace

uint32_t CreateEffectGraph(uint32_t allocator, uint32_t name) {
  const uint32_t graph = AllocEngineNode(sizeof(EffectGraph), allocator, kTagEffectGraph.address(),
                                         kEffectGraphAlignment, kTextEffectGraphNoMemory.address(),
                                         kEffectGraphTable.address(), name);
  if (graph == 0u) return 0;
  EffectGraph& g = Graph(graph);
  // The nodes must all exist before the first link is made, since the link table reads both ends
  // from the graph's fields.
  if (!CreateNodes(g, allocator) || !LinkNodes(g)) {
    DestroyEffectGraph(graph);
    return 0;
  }
  SetGraphInput(graph, g.inputNode);
  SetGraphOutput(graph, g.outputNode);
  return graph;
}

void DestroyEffectGraph(uint32_t graph) {
  EffectGraph& g = Graph(graph);
  // Counts from the last entry down to 0; the test comes before the decrement, so the unsigned
  // index does not wrap inside the loop.
  for (size_t i = std::size(kGraphLinks); i-- > 0;) {
    const GraphLink& l = kGraphLinks[i];
    // A source that was never created has no link to undo.
    if (g.*l.source == 0u) continue;
    UnlinkEngineObjects(g.*l.source, g.*l.consumer, g.*l.link);
    g.*l.link = 0u;
  }
  // Starts only after the unlinking, which still needs the nodes at both ends. If creation stopped
  // at the reverb, for example, just the two routers and the input node are left to release, in
  // that order.
  for (const GraphNode& n : kGraphNodes) {
    const uint32_t node = g.*n.field;
    if (node == 0u) continue;
    if (n.releaseSlot == kNodeSlotDelete) {
      // The flag 1 makes the node free its own memory as well; the other slot takes no flag.
      CallVirtual<uint32_t>(node, kNodeSlotDelete, 1u);
    } else {
      CallVirtual<void>(node, n.releaseSlot);
    }
    g.*n.field = 0u;
  }
  // The graph's own block goes last because the loops above read their fields from it. The address
  // is invalid afterwards.
  CallVirtual<uint32_t>(graph, kNodeSlotDelete, 1u);
}

// Handles the graph's own block only and releases no nodes, so a wired graph has to go through
// DestroyEffectGraph.
uint32_t DeleteEffectGraph(uint32_t graph, uint32_t flags) {
  ConstructEngineObjectBase(graph);
  if ((flags & 1u) != 0u) FreeTaggedBlock(graph, sizeof(EffectGraph));
  return graph;
}

// Only stores the node's address as the redirect; the node is still released through its own field
// in the graph.
void SetGraphInput(uint32_t graph, uint32_t node) { Graph(graph).header.inputsRedirect = node; }

void SetGraphOutput(uint32_t graph, uint32_t node) { Graph(graph).header.outputsRedirect = node; }

std::span<const GuestFunctionDef> EffectGraphGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEffectGraph), GUEST_FUNCTION(DestroyEffectGraph), GUEST_FUNCTION(DeleteEffectGraph),
      GUEST_FUNCTION(SetGraphInput),     GUEST_FUNCTION(SetGraphOutput),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EffectGraphGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEffectGraphTable};
  return globals;
}

}  // namespace korvend::soundengine
