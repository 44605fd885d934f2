/*
 * Builds, sizes, runs and destroys the reverberator node. CreateReverbNode constructs the lines,
 * loads defaults and calls UpdateReverbGains, which computes the comb gains and then has
 * SetupReverbBuffers allocate the lines and copy the gains into them. The ready flag records
 * whether that worked, and ProcessReverbBlock leaves its input alone unless it is set.
 * ComputeCombTimes and ComputeCombBands only write parameters, which reach the combs at the next
 * UpdateReverbGains.
 */
#include "soundengine/graph/reverb_node.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/dsp/reverb_kernel.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kReverbNodeAlignment = 16;
// The divisor search stops early below this length.
constexpr uint32_t kOddSearchFloor = 10;

GuestClassTable<2> kReverbNodeTable{"kReverbNodeTable",
                                    {GuestSlot<&ProcessReverbBlock>(), GuestSlot<&DeleteReverbNode>()}};

ReverbNode& Node(uint32_t node) { return *GuestRecord<ReverbNode>(node); }

// Turns a record's host offset inside the node into a guest address: the pre-delay line gives node
// + 1828. The record must be part of n.
template <typename Record>
uint32_t LineAddress(uint32_t node, const ReverbNode& n, const Record& record) {
  return node + static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(&record) -
                                      reinterpret_cast<const uint8_t*>(&n));
}

}  // namespace

uint32_t CreateReverbNode(uint32_t allocator, uint32_t name) {
  const uint32_t node = AllocEngineNode(sizeof(ReverbNode), allocator, kTagReverbNode.address(), kReverbNodeAlignment,
                                        kTextReverbNodeNoMemory.address(), kReverbNodeTable.address(), name);
  if (node == 0u) return 0;
  ReverbNode& n = Node(node);
  for (ReverbComb& comb : n.combs) ConstructReverbComb(comb);
  for (ReverbAllpass& allpass : n.allpasses) ConstructReverbAllpass(allpass);
  ConstructReverbAllpass(n.preDelayLine);
  n.ready = 0;
  // The rate must be set before UpdateReverbGains, which turns times into sample counts with it.
  // That call's result is not checked here because ready carries it.
  n.rate = kMaxSampleRate;
  LoadReverbDefaults(n);
  UpdateReverbGains(node);
  return node;
}

uint32_t UpdateReverbGains(uint32_t node) {
  ReverbNode& n = Node(node);
  for (uint32_t k = 0; k < kReverbCombCount; ++k) {
    // A comb whose time equals the decay time gets a gain of kDecayBase, and one with half that
    // time gets its square root.
    n.combGain[k] = static_cast<float>(std::pow(kDecayBase, double(n.combTime[k]) / double(n.decayTime)));
  }
  if (SetupReverbBuffers(node) == 0u) {
    ReportEngineError(kReportError, kTextReverbSetup.address());
    n.ready = 0;
    return 0;
  }
  n.ready = 1;
  return 1;
}

uint32_t ReverbSampleLength(const ReverbNode& node, float time) {
  return SaturatedLow32(kTimeUnitScale * (float(node.rate) * time));
}

uint32_t OddDivisorLength(uint32_t length) {
  // A length the ring cannot hold fails its allocation anyway; searching it
  // would take billions of steps.
  if (length < 6u || length > kMaxDelayCapacity) return length;
  // No divisor but the length itself exceeds half of it. 9 is divisible by 3 and becomes 10, 10 is
  // divisible by 5 and becomes 11, and 11 is kept. 15 becomes 16 and stays, as 2 is never tried.
  uint32_t limit = length / 2u + 1u;
  for (uint32_t d = 3; d < limit; d += 2u) {
    if (length % d != 0u) continue;
    ++length;
    limit = length / 2u + 1u;
    if (length < kOddSearchFloor) break;
    d = 3;  // resumes at 5
  }
  return length;
}

// The first failed allocation ends the setup, so later lines are not sized; the rings allocated
// before it stay in the node until they are released.
uint32_t SetupReverbBuffers(uint32_t node) {
  ReverbNode& n = Node(node);
  const uint32_t allocator = n.header.allocator;
  // The pre-delay length is used as it is; only the combs and all-passes go through
  // OddDivisorLength.
  if (AllocateDelayBuffer(LineAddress(node, n, n.preDelayLine), allocator, kAllocKindHigh,
                          ReverbSampleLength(n, n.preDelayTime)) == 0u) {
    return 0;
  }
  for (uint32_t k = 0; k < kReverbCombCount; ++k) {
    ReverbComb& comb = n.combs[k];
    EvaluateVectorParameter(comb.filter, n.rate, n.combFilterA[k], n.combFilterB[k]);
    const uint32_t length = OddDivisorLength(ReverbSampleLength(n, n.combTime[k]));
    if (AllocateDelayBuffer(LineAddress(node, n, comb), allocator, kAllocKindHigh, length) == 0u) return 0;
    // Needs combGain computed beforehand, which UpdateReverbGains does before calling here.
    comb.line.feedbackGain = float(n.combGain[k]);
  }
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) {
    ReverbAllpass& allpass = n.allpasses[m];
    const float s = n.allpassCoefficient[m];
    const uint32_t length = OddDivisorLength(ReverbSampleLength(n, n.allpassTime[m]));
    allpass.line.feedbackGain = s;
    // The fused step gives s x s - 1 with one rounding, so the negated value is 1 - s x s: 0.75
    // for s = 0.5.
    allpass.coefficientComplement = -static_cast<float>(std::fma(double(s), double(s), -1.0));
    if (AllocateDelayBuffer(LineAddress(node, n, allpass), allocator, kAllocKindHigh, length) == 0u) return 0;
  }
  return 1;
}

void ProcessReverbBlock(uint32_t node, uint32_t block) {
  // The source renders into the output block itself, so the reverb works in place and a node that
  // is not ready passes its input through.
  PullFirstInput(node, block);
  ReverbNode& n = Node(node);
  if (n.ready == 0u) return;
  RenderBlock& b = *GuestRecord<RenderBlock>(block);
  const uint32_t capacity = b.capacity;
  const uint32_t frames = capacity >= kReverbOutputChannels ? uint32_t{b.frames} : 0u;
  bool planesPresent = true;  // a missing plane is treated as no block to process
  be_f32* planes[kReverbPlaneCount];
  for (uint32_t j = 0; j < kReverbPlaneCount; ++j) {
    planesPresent = planesPresent && b.planes[j] != 0u;
    planes[j] = GuestRecord<be_f32>(b.planes[j]);
  }
  // The input's flag is read here, before the loop below overwrites it. The four flags and the
  // channel count are set even when processing was skipped.
  if (frames != 0u && planesPresent) ProcessReverbFrames(n, planes, frames, b.active[0] != 0u);
  for (uint32_t j = 0; j < kReverbOutputChannels; ++j) b.active[j] = 1;
  b.channels = kReverbOutputChannels;
}

uint32_t DeleteReverbNode(uint32_t node, uint32_t flags) {
  ReverbNode& n = Node(node);
  // The rings are allocations of their own and must go before the node's memory does. The order is
  // the reverse of construction in CreateReverbNode.
  ReleaseDelayRing(n.preDelayLine.line);
  for (uint32_t m = kReverbAllpassCount; m-- > 0;) ReleaseDelayRing(n.allpasses[m].line);
  for (uint32_t k = kReverbCombCount; k-- > 0;) {
    n.combs[k].filter.table = PlainObjectTable();
    ReleaseDelayRing(n.combs[k].line);
  }
  ConstructEngineObjectBase(node);
  if ((flags & 1u) != 0u) FreeTaggedBlock(node, sizeof(ReverbNode));
  return node;
}

void LoadReverbDefaults(ReverbNode& node) {
  // Without feedback and with unit input gain, the pre-delay line only delays.
  node.preDelayLine.line.feedbackGain = kZeroFloat;
  node.preDelayLine.coefficientComplement = kUnitFloat;
  node.preDelayTime = kReverbPreDelayDefault;
  for (uint32_t i = 0; i < kReverbCombCount; ++i) {
    node.combFilterA[i] = kZeroFloat;
    node.combFilterB[i] = kReverbCombBandDefaults[i];
    node.combTime[i] = kReverbCombTimeDefaults[i];
  }
  for (uint32_t m = 0; m < kReverbAllpassCount; ++m) {
    node.allpassCoefficient[m] = kReverbAllpassCoefficientDefault;
    node.allpassTime[m] = kReverbAllpassTimeDefaults[m];
  }
  // Entry 7 is also comb 7's high band edge, so changing it alters both defaults.
  node.decayTime = kReverbCombBandDefaults[7];
}

namespace {

// shape x spread + unit, fused in double precision, as a float.
float Shaped(float shape, float spread) {
  return static_cast<float>(std::fma(double(shape), double(spread), double(kUnitFloat)));
}

}  // namespace

void ComputeCombTimes(ReverbNode& node, float scale, float spread) {
  // With a spread of 0, every comb gets this same time multiplied by the unit.
  const float m = kCombTimeFactor * scale;
  for (uint32_t i = 0; i < kReverbCombCount; ++i) node.combTime[i] = Shaped(kCombTimeShape[i], spread) * m;
}

void ComputeCombBands(ReverbNode& node, float scaleA, float scaleB, float spreadA, float spreadB) {
  for (uint32_t i = 0; i < kReverbCombCount; ++i) {
    node.combFilterA[i] = scaleA * Shaped(kCombBandShape[i], spreadA);
    node.combFilterB[i] = scaleB * Shaped(kCombBandShape[i], spreadB);
  }
}

std::span<const GuestFunctionDef> ReverbNodeGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateReverbNode),   GUEST_FUNCTION(UpdateReverbGains), GUEST_FUNCTION(SetupReverbBuffers),
      GUEST_FUNCTION(ProcessReverbBlock), GUEST_FUNCTION(DeleteReverbNode),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ReverbNodeGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kReverbNodeTable};
  return globals;
}

}  // namespace korvend::soundengine
