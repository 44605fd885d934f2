/*
 * Delays channel 0 through a ring buffer with feedback. Creation sets the parameters and runs a
 * first resize, which installs the gain and allocates the ring; rendering then works in place on
 * the block the input filled. The ready flag links the two: while it is 0, a render leaves the
 * input as it came.
 */
#include "soundengine/graph/delay_node.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "game/math/fma_clones.h"
#include "soundengine/dsp/dsp_constants.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kDelayNodeAlignment = 4;

GuestClassTable<2> kDelayNodeTable{"kDelayNodeTable",
                                   {GuestSlot<&RenderDelayNode>(), GuestSlot<&DeleteDelayNode>()}};

DelayNode& Node(uint32_t node) { return *GuestRecord<DelayNode>(node); }

// The feedback comb over `frames` samples in place: each sample becomes the
// delayed one, and the ring takes g x delayed (+ the input when present).
// Cloned for processors with fused multiply-add; both give the same samples.
KORVEND_FMA_CLONES uint32_t RunFeedbackComb(be_f32* ring, be_f32* samples, uint32_t frames,
                                            uint32_t position, uint32_t delay, uint32_t mask,
                                            float g, bool present) {
  for (uint32_t k = 0; k < frames; ++k) {
    // Unsigned wrap-around and the mask keep the index inside the ring, which needs a mask of a
    // power of two minus 1. With mask 7, position 0 and delay 3, the subtraction wraps and the
    // mask gives 6; the new sample goes to slot 1 and is read back three samples later.
    const uint32_t read = (position - delay + 1u) & mask;
    position = (position + 1u) & mask;
    const float y = ring[read];
    // The input sample has to enter the ring before the next line overwrites it with the delayed
    // one.
    ring[position] = present ? std::fma(g, y, float(samples[k])) : g * y;
    samples[k] = y;
  }
  return position;
}

}  // namespace

uint32_t CreateDelayNode(uint32_t allocator, uint32_t name) {
  const uint32_t node = AllocEngineNode(sizeof(DelayNode), allocator, kTagDelayNode.address(), kDelayNodeAlignment,
                                        kTextDelayNodeNoMemory.address(), kDelayNodeTable.address(), name);
  if (node == 0u) return 0;
  DelayNode& n = Node(node);
  // The buffer is constructed before the resize can fail, since deleting the node releases the
  // ring in either case.
  ConstructDelayBuffer(n.delayLine);
  n.rate = kMaxSampleRate;
  n.delayTime = kZeroFloat;
  n.pendingParameter = kZeroFloat;
  n.ready = 0;
  if (ResizeDelayNode(node) == 0u) {
    CallVirtual<uint32_t>(node, kNodeSlotDelete, 1u);
    return 0;
  }
  return node;
}

uint32_t ResizeDelayNode(uint32_t node) {
  DelayNode& n = Node(node);
  // The gain is installed even if the allocation below fails.
  n.delayLine.feedbackGain = float(n.pendingParameter);
  const float length = (float(n.delayTime) * float(n.rate)) * kTimeUnitScale;
  const uint32_t line = node + offsetof(DelayNode, delayLine);
  if (AllocateDelayBuffer(line, n.header.allocator, kAllocKindHigh, SaturatedLow32(length)) == 0u) {
    ReportEngineError(kReportError, kTextDelayNodeResize.address());
    n.ready = 0;
    return 0;
  }
  n.ready = 1;
  return 1;
}

void RenderDelayNode(uint32_t node, uint32_t block) {
  PullFirstInput(node, block);
  DelayNode& n = Node(node);
  if (n.ready == 0u) return;
  RenderBlock& out = *GuestRecord<RenderBlock>(block);
  const uint32_t plane = out.capacity != 0u ? uint32_t{out.planes[0]} : 0u;
  const uint32_t frames = plane != 0u ? uint32_t{out.frames} : 0u;
  // With a silent input the comb still runs but ignores the plane's samples, so the echoes in the
  // ring fade out by the gain.
  const bool present = out.channels != 0u && out.active[0] != 0u;
  DelayBuffer& line = n.delayLine;
  // The returned position is kept, so the next block continues where this one stopped.
  line.position = RunFeedbackComb(GuestRecord<be_f32>(line.buffer), GuestRecord<be_f32>(plane), frames, line.position,
                                  line.delay, line.mask, line.feedbackGain, present);
  // Marked active even for a silent input, because the ring may still hold echoes.
  out.active[0] = 1;
  out.channels = 1;
}

// The ring goes first, while the node that holds its buffer address still exists.
uint32_t DeleteDelayNode(uint32_t node, uint32_t flags) {
  ReleaseDelayRing(Node(node).delayLine);
  ConstructEngineObjectBase(node);
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(DelayNode));
  return node;
}

std::span<const GuestFunctionDef> DelayNodeGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateDelayNode),
      GUEST_FUNCTION(ResizeDelayNode),
      GUEST_FUNCTION(RenderDelayNode),
      GUEST_FUNCTION(DeleteDelayNode),
  };
  return functions;
}

std::span<GuestGlobalBase* const> DelayNodeGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kDelayNodeTable};
  return globals;
}

}  // namespace korvend::soundengine
