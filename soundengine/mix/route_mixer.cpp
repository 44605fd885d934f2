/*
 * Keeps a fixed number of route slots and, on each render, silences the output and lets every
 * occupied slot add its source to it. A route renders into scratch on the guest stack, then its
 * channels go out one at a time: PairShareOf turns each gain pair into a share, and one channel's
 * shares reach AddSourceShares together. The gain state lives in the MixRoute and rendering writes
 * it, so a ramp is used up by the pass that mixes it. The slot arrays must be freed before the
 * delete slot runs, because deleting releases only the mixer block.
 */
#include "soundengine/graph/node_render.h"
#include "soundengine/mix/route_mixer.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/mix/mix_constants.h"
#include "soundengine/mix/sample_kernels.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kRouteMixerAlignment = 8;
constexpr uint32_t kRouteArrayAlignment = 8;
// Source channel i takes its gains from row i, so this must not exceed kMixRouteSendRow, or a
// channel would use the send row as its own.
constexpr uint32_t kLocalChannels = kPrivateBlockChannels;

GuestClassTable<2> kRouteMixerTable{"kRouteMixerTable",
                                    {GuestSlot<&RenderRouteMixer>(), GuestSlot<&DeleteRouteMixer>()}};

RouteMixer& Mixer(uint32_t mixer) { return *GuestRecord<RouteMixer>(mixer); }
RenderBlock& Set(uint32_t set) { return *GuestRecord<RenderBlock>(set); }
be_u32* Words(uint32_t array) { return GuestRecord<be_u32>(array); }

uint32_t AllocWords(uint32_t mixer, uint32_t tag) {
  const RouteMixer& m = Mixer(mixer);
  return AllocThroughAllocator(m.arrayAllocator, m.capacity * 4u, tag, kRouteArrayAlignment, kAllocKindLow);
}

// Zeroes the word after freeing, so a repeated call does nothing.
void FreeArray(uint32_t allocator, be_u32& array) {
  if (array == 0u) return;
  FreeThroughAllocator(allocator, array);
  array = 0u;
}

// A channel buffer the set has.
bool HasPlane(const RenderBlock& set, uint32_t j) { return j < set.capacity && j < kRenderSlotCount && set.planes[j] != 0u; }

// One pair's share: a ramp from current to target when they differ (the
// target then becomes current), else nothing inside the silence band (when
// asked), the plain sum at unity, the scaled sum otherwise. False when the
// pair adds nothing.
bool PairShareOf(be_f32& targetGain, be_f32& currentGain, uint32_t to, float localFrames, bool skipQuiet,
                 PlaneShare& share) {
  const float a = targetGain;
  const float b = currentGain;
  // Tested before the quiet band, so a fade down to 0 is still ramped instead of being cut off.
  if (a != b) {
    // From 0 to 1 over 128 frames the step is 1/128: sample 0 gets 0, sample 127 gets 127/128, and
    // the next pass finds the gains equal and uses the full target.
    share = PlaneShare{ShareKind::kRamped, to, b, (a - b) / localFrames};
    currentGain = a;
    return true;
  }
  if (skipQuiet && kSilenceLow < a && a < kSilenceHigh) return false;
  share = PlaneShare{a == kUnityGain ? ShareKind::kUnity : ShareKind::kScaled, to, a, 0.0f};
  return true;
}

bool MixPair(be_f32& targetGain, be_f32& currentGain, uint32_t to, uint32_t from, uint32_t frames, float localFrames,
             bool skipQuiet) {
  PlaneShare share{};
  if (!PairShareOf(targetGain, currentGain, to, localFrames, skipQuiet, share)) return false;
  AddSourceShares(from, &share, 1, frames);
  return true;
}

// The send row: source channel 0 into outputs 8-15, only where a gain
// reaches the upper threshold.
void MixSendRow(MixRoute& r, RenderBlock& out, uint32_t from, uint32_t frames, float localFrames) {
  for (uint32_t j = 0; j < kMixRouteColumns; ++j) {
    const uint32_t o = kMixRouteSendRow + j;
    be_f32& a = r.target[kMixRouteSendRow][j];
    be_f32& b = r.current[kMixRouteSendRow][j];
    // A pair with neither gain at the threshold is left untouched: its current gain keeps the old
    // value, and a later ramp starts from there.
    if (!(float(a) >= kSilenceHigh || float(b) >= kSilenceHigh) || !HasPlane(out, o)) continue;
    if (MixPair(a, b, out.planes[o], from, frames, localFrames, false)) out.active[o] = 1;
  }
}

}  // namespace

uint32_t CreateRouteMixer(uint32_t allocator, uint32_t word, uint32_t capacity, uint32_t companion) {
  const uint32_t mixer = AllocEngineNode(sizeof(RouteMixer), allocator, kTagRouteMixer.address(), kRouteMixerAlignment,
                                         kTextRouteMixerNoMemory.address(), kRouteMixerTable.address(), word);
  if (mixer == 0u) return 0;
  RouteMixer& m = Mixer(mixer);
  m.arrayAllocator = allocator;
  m.capacity = capacity;
  m.companion = companion;
  // AllocRouteArrays has already freed whatever it got, so only the block remains for the delete
  // slot, and flag 1 makes that slot free it.
  if (AllocRouteArrays(mixer) == 0u) {
    CallVirtual<uint32_t>(mixer, kNodeSlotDelete, 1u);
    return 0;
  }
  return mixer;
}

uint32_t AllocRouteArrays(uint32_t mixer) {
  RouteMixer& m = Mixer(mixer);
  m.routes = AllocWords(mixer, kTagRouteArray.address());
  if (m.routes == 0u) {
    ReportEngineErrorByCode(kReportError, kTextRouteArrayNoMemory.address(), kEngineErrorMemory);
    FreeRouteArrays(mixer);
    return 0;
  }
  std::fill_n(Words(m.routes), uint32_t{m.capacity}, be_u32{0u});
  m.companions = AllocWords(mixer, kTagCompanionArray.address());
  if (m.companions == 0u) {
    ReportEngineErrorByCode(kReportError, kTextCompanionArrayNoMemory.address(), kEngineErrorMemory);
    FreeRouteArrays(mixer);
    return 0;
  }
  std::fill_n(Words(m.companions), uint32_t{m.capacity}, be_u32{0u});
  return 1;
}

void FreeRouteArrays(uint32_t mixer) {
  RouteMixer& m = Mixer(mixer);
  FreeArray(m.arrayAllocator, m.companions);
  FreeArray(m.arrayAllocator, m.routes);
}

void DestroyRouteMixer(uint32_t mixer) {
  // Must come first: DeleteRouteMixer does not free the arrays, and their addresses are lost with
  // the block.
  FreeRouteArrays(mixer);
  CallVirtual<uint32_t>(mixer, kNodeSlotDelete, 1u);
}

// Frees the block only when bit 0 of flags is set. The address is returned either way, so after a
// freeing call it must not be used.
uint32_t DeleteRouteMixer(uint32_t mixer, uint32_t flags) {
  Mixer(mixer).header.table = kRouteMixerTable.address();
  ConstructEngineObjectBase(mixer);
  if ((flags & 1u) != 0u) FreeTaggedBlock(mixer, sizeof(RouteMixer));
  return mixer;
}

void RenderRouteMixer(uint32_t mixer, uint32_t output) {
  SilenceRenderBlock(output);  // null buffers are skipped
  // Slots are mixed in index order, and holes left by RemoveMixerRoute are passed over. Routes
  // only add, which is why the output is silenced beforehand.
  for (uint32_t i = 0; i < Mixer(mixer).capacity; ++i) {
    const uint32_t route = Words(Mixer(mixer).routes)[i];
    if (route != 0u) MixRouteThroughGains(mixer, output, route);
  }
  Set(output).channels = uint32_t{Set(output).capacity};
}

void MixRouteThroughGains(uint32_t /*mixer*/, uint32_t output, uint32_t route) {
  GuestStackScratch scratch(sizeof(RenderBlock) + kLocalChannels * kPrivateChannelBytes);
  const uint32_t local = scratch.address();
  RenderBlock& in = Set(local);
  InitPrivateRenderBlock(in, local + sizeof(RenderBlock));
  MixRoute& r = *GuestRecord<MixRoute>(route);
  RenderNode(r.source, local);
  RenderBlock& out = Set(output);
  // The local buffers hold 128 frames: the mix reads no more.
  const uint32_t frames = std::min<uint32_t>(out.frames, kPrivateBlockFrames);
  if (in.channels != 0u) {
    // Ramps are spread over the frame count the source reports, while the number of samples mixed
    // comes from the output.
    const float localFrames = static_cast<float>(uint32_t{in.frames});
    uint32_t outPlanes[kMixRouteColumns];
    for (uint32_t j = 0; j < kMixRouteColumns; ++j) outPlanes[j] = HasPlane(out, j) ? uint32_t{out.planes[j]} : 0u;
    for (uint32_t i = 0; i < kLocalChannels; ++i) {
      // An inactive channel is skipped before its gains are looked at, so a pending ramp waits
      // until the channel sounds. The same holds for a column whose output has no buffer.
      if (!HasPlane(in, i) || in.active[i] == 0u) continue;
      const uint32_t from = in.planes[i];
      PlaneShare shares[kMixRouteColumns];
      uint32_t count = 0;
      for (uint32_t j = 0; j < kMixRouteColumns; ++j) {
        if (outPlanes[j] == 0u) continue;
        // Count moves on only for an accepted share, so a rejected one's entry is reused and the
        // array stays packed.
        if (!PairShareOf(r.target[i][j], r.current[i][j], outPlanes[j], localFrames, true, shares[count])) continue;
        out.active[j] = 1;
        ++count;
      }
      AddSourceShares(from, shares, count, frames);
    }
    if (HasPlane(in, 0) && in.active[0] != 0u) MixSendRow(r, out, in.planes[0], frames, localFrames);
  }
  // These planes point into the scratch area, which lasts only for this call, so they are cleared
  // before it ends.
  for (uint32_t i = 0; i < std::min<uint32_t>(in.capacity, kLocalChannels); ++i) in.planes[i] = 0u;
}

// Does not look for duplicates: a route added twice takes two slots and is mixed twice per pass.
int32_t AddMixerRoute(uint32_t mixer, uint32_t route, uint32_t word) {
  const RouteMixer& m = Mixer(mixer);
  for (uint32_t i = 0; i < m.capacity; ++i) {
    if (Words(m.routes)[i] != 0u) continue;
    Words(m.routes)[i] = route;
    Words(m.companions)[i] = word;
    return static_cast<int32_t>(i);
  }
  return -1;
}

// Other routes keep their slot numbers. The companion word stays until AddMixerRoute reuses the
// slot, and the -1 of a failed add is refused here.
uint32_t RemoveMixerRoute(uint32_t mixer, int32_t slot) {
  const RouteMixer& m = Mixer(mixer);
  if (slot < 0 || static_cast<uint32_t>(slot) >= m.capacity) return 0;
  Words(m.routes)[slot] = 0u;
  return 1;
}

std::span<const GuestFunctionDef> RouteMixerGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateRouteMixer), GUEST_FUNCTION(AllocRouteArrays),     GUEST_FUNCTION(FreeRouteArrays),
      GUEST_FUNCTION(DestroyRouteMixer), GUEST_FUNCTION(DeleteRouteMixer),    GUEST_FUNCTION(RenderRouteMixer),
      GUEST_FUNCTION(MixRouteThroughGains), GUEST_FUNCTION(AddMixerRoute),    GUEST_FUNCTION(RemoveMixerRoute),
  };
  return functions;
}

std::span<GuestGlobalBase* const> RouteMixerGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kRouteMixerTable};
  return globals;
}

}  // namespace korvend::soundengine
