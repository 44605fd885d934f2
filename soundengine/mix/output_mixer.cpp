/*
 * Mixes three things into an output block: the mixer's input, the return of an optional send
 * target, and a list of sources. The input set carries the dry channels first and the send
 * channels after them. The send channels are copied to a set of their own, which a tap node
 * exposes to the target, and the target's result is rendered into the return set and merged. The
 * sources are merged last. The sample buffers of all four sets lie inside the mixer's own block,
 * so they live and die with it.
 */
#include "soundengine/graph/node_render.h"
#include "soundengine/mix/output_mixer.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/mix/mix_constants.h"
#include "soundengine/mix/source_mixdown.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kOutputMixerAlignment = 8;
constexpr uint32_t kTapAlignment = 4;
constexpr uint32_t kSourceListAlignment = 4;
// What a disposed source is handed to write into.
constexpr uint32_t kDisposeScratchBytes = 64;

GuestClassTable<2> kOutputMixerTable{"kOutputMixerTable",
                                     {GuestSlot<&RenderOutputMixer>(), GuestSlot<&DeleteOutputMixer>()}};
GuestClassTable<2> kMixBusTapTable{"kMixBusTapTable",
                                   {GuestSlot<&CopyMixBusFromTap>(), GuestSlot<&DeleteMixBusTap>()}};

OutputMixer& Mixer(uint32_t mixer) { return *GuestRecord<OutputMixer>(mixer); }
RenderBlock& Set(uint32_t set) { return *GuestRecord<RenderBlock>(set); }

// The planes are consecutive slices of one buffer area: plane 2 starts at buffers + 2 *
// kMixerChannelBytes. They are not allocations of their own and must not be freed singly.
void InitMixerSet(RenderBlock& set, uint32_t buffers, uint32_t capacity) {
  set = RenderBlock{};
  for (uint32_t i = 0; i < capacity; ++i) set.planes[i] = buffers + i * kMixerChannelBytes;
  set.capacity = capacity;
  set.frames = kPrivateBlockFrames;
  set.rate = kMaxSampleRate;
}

// Forgets the plane addresses without freeing anything, as the buffers belong to the mixer block.
void ReleaseMixerSet(RenderBlock& set) {
  for (uint32_t i = 0; i < std::min<uint32_t>(set.capacity, kRenderSlotCount); ++i) set.planes[i] = 0u;
  set.capacity = 0u;
}

// The buffer of channel j, or 0 when the set has none there.
uint32_t Plane(const RenderBlock& set, uint32_t j) {
  return j < set.capacity && j < kRenderSlotCount ? uint32_t{set.planes[j]} : 0u;
}

// The mixer's buffers hold 129 floats: no copy reads more than 128.
uint32_t Frames(const RenderBlock& set) { return std::min<uint32_t>(set.frames, kPrivateBlockFrames); }

void CopyFrames(uint32_t to, uint32_t from, uint32_t frames) {
  std::memcpy(GuestRecord<uint8_t>(to), GuestRecord<uint8_t>(from), frames * 4u);
}

void CopyDry(const RenderBlock& in, RenderBlock& out) {
  const uint32_t frames = Frames(out);
  for (uint32_t k = 0; k < kMixerSetChannels; ++k) {
    const uint32_t from = Plane(in, k);
    const uint32_t to = Plane(out, k);
    // A dry channel is taken only when its flag is exactly 1, while CopySend accepts any nonzero
    // flag. A channel that is not copied is marked inactive; its old samples stay in the buffer.
    const bool copy = in.active[k] == 1u && from != 0u && to != 0u;
    if (copy) CopyFrames(to, from, frames);
    out.active[k] = copy ? 1 : 0;
  }
  out.channels = kMixerSetChannels;
}

void CopySend(const RenderBlock& in, RenderBlock& send) {
  const uint32_t frames = Frames(send);
  uint32_t channels = 0;
  for (uint32_t h = 0; h < kMixerSetChannels; ++h) {
    // Send channel h is input channel kMixerSetChannels + h, so the input set has to be wider than
    // one mixer set for a send to exist.
    const uint32_t from = Plane(in, kMixerSetChannels + h);
    const uint32_t to = Plane(send, h);
    const bool copy = in.active[kMixerSetChannels + h] != 0u && from != 0u && to != 0u;
    send.active[h] = copy ? 1 : 0;
    if (!copy) continue;
    CopyFrames(to, from, frames);
    // The count is the highest copied channel plus one, not the number copied: with h = 0 and h =
    // 2 copied it is 3, and channel 1 is inactive.
    channels = h + 1u;
  }
  send.channels = channels;
}

// Adds channels of `from` into `out` where flagged: copied where the
// output has nothing yet, else added with `add`.
template <typename Add>
void MergeSet(const RenderBlock& from, RenderBlock& out, uint32_t count, Add add) {
  const uint32_t frames = Frames(out);
  for (uint32_t m = 0; m < std::min(count, kRenderSlotCount); ++m) {
    const uint32_t source = Plane(from, m);
    const uint32_t destination = Plane(out, m);
    if (source == 0u || destination == 0u || from.active[m] == 0u) continue;
    // The flag tells whether the output channel already holds a signal for this pass. If not, its
    // samples are left over and must be replaced, not added to.
    if (out.active[m] != 0u) {
      add(destination, source, frames);
    } else {
      CopyFrames(destination, source, frames);
    }
    out.active[m] = 1;
  }
}

}  // namespace

uint32_t CreateOutputMixer(uint32_t allocator, uint32_t name) {
  const uint32_t mixer =
      AllocEngineNode(sizeof(OutputMixer), allocator, kTagOutputMixer.address(), kOutputMixerAlignment,
                      kTextOutputMixerNoMemory.address(), kOutputMixerTable.address(), name);
  if (mixer == 0u) return 0;
  // Zeroes the link, tap and list fields, by which DestroyOutputMixer later tells what was made.
  ConstructOutputMixer(mixer, allocator, name);
  OutputMixer& m = Mixer(mixer);
  // Each step runs only if those before it succeeded; after the first failure the remaining fields
  // stay 0.
  bool made = (m.sendLink = AllocEngineLink(allocator)) != 0u;
  made = made && (m.tap = CreateMixBusTap(allocator, kNameMixBusTap.address(),
                                          mixer + offsetof(OutputMixer, sendSet))) != 0u;
  // Whoever follows the send link reaches the tap, and through it the send set.
  if (made) GuestRecord<EngineLink>(m.sendLink)->source = uint32_t{m.tap};
  made = made && (m.returnLink = AllocEngineLink(allocator)) != 0u;
  made = made && (m.sourceList = CreateMixSourceList(allocator)) != 0u;
  if (!made) {
    // Copes with a half-built mixer, since it skips the fields that are still 0.
    DestroyOutputMixer(mixer);
    return 0;
  }
  return mixer;
}

uint32_t ConstructOutputMixer(uint32_t block, uint32_t allocator, uint32_t name) {
  OutputMixer& m = Mixer(block);
  m.header = EngineObject{};
  m.header.table = kOutputMixerTable.address();
  m.header.name = name;
  m.header.allocator = allocator;
  m.reserved[0] = 0u;
  m.reserved[1] = 0u;
  InitMixerSet(m.inputSet, block + offsetof(OutputMixer, inputBuffers), kMixerInputChannels);
  InitMixerSet(m.sourceSet, block + offsetof(OutputMixer, sourceBuffers), kMixerSetChannels);
  InitMixerSet(m.sendSet, block + offsetof(OutputMixer, sendBuffers), kMixerSetChannels);
  InitMixerSet(m.returnSet, block + offsetof(OutputMixer, returnBuffers), kMixerSetChannels);
  m.sendLink = 0u;
  m.returnLink = 0u;
  m.tap = 0u;
  m.sendTarget = 0u;
  // The send path is on from the start; as long as no target is attached, it merges a silenced
  // return set.
  m.sendEnabled = 1u;
  m.sourceList = 0u;
  return block;
}

// Undoes the construction only. The links, the tap and the source list are separate blocks, which
// DestroyOutputMixer releases.
void DestructOutputMixer(uint32_t mixer) {
  OutputMixer& m = Mixer(mixer);
  m.header.table = kOutputMixerTable.address();
  ReleaseMixerSet(m.returnSet);
  ReleaseMixerSet(m.sendSet);
  ReleaseMixerSet(m.sourceSet);
  ReleaseMixerSet(m.inputSet);
  ConstructEngineObjectBase(mixer);
}

uint32_t DeleteOutputMixer(uint32_t mixer, uint32_t flags) {
  DestructOutputMixer(mixer);
  if ((flags & 1u) != 0u) FreeTaggedBlock(mixer, sizeof(OutputMixer));
  return mixer;
}

// Full teardown for a mixer made by CreateOutputMixer. DeleteOutputMixer alone would leave the
// links, tap and source list allocated.
void DestroyOutputMixer(uint32_t mixer) {
  OutputMixer& m = Mixer(mixer);
  // Freeing the links while the target still lists them would leave its
  // lists pointing at freed blocks.
  if (m.sendTarget != 0u) DetachOutputMixerSend(mixer);
  if (m.returnLink != 0u) FreeTaggedBlock(m.returnLink, sizeof(EngineLink));
  m.returnLink = 0u;
  // The argument 1 sets the flag that makes DeleteMixBusTap free its block as well.
  if (m.tap != 0u) CallVirtual<uint32_t>(uint32_t{m.tap}, kNodeSlotDelete, 1u);
  m.tap = 0u;
  if (m.sendLink != 0u) FreeTaggedBlock(m.sendLink, sizeof(EngineLink));
  m.sendLink = 0u;
  if (m.sourceList != 0u) DestroyMixSourceList(m.sourceList);
  m.sourceList = 0u;
  // Has to be last: it frees the mixer, whose fields the steps above read and clear. The address
  // is invalid afterwards.
  CallVirtual<uint32_t>(mixer, kNodeSlotDelete, 1u);
}

// Needs both links, so the mixer must come from CreateOutputMixer. Detach an earlier target first:
// sendTarget is overwritten here, and DetachOutputMixerSend removes the links only from the target
// stored there.
void AttachOutputMixerSend(uint32_t mixer, uint32_t target) {
  OutputMixer& m = Mixer(mixer);
  m.sendTarget = target;
  PushHeldLink(target, m.sendLink);
  PushTargetLink(target, m.returnLink);
}

void DetachOutputMixerSend(uint32_t mixer) {
  OutputMixer& m = Mixer(mixer);
  // Makes a repeated call harmless: with no target there are no list entries to remove.
  if (m.sendTarget == 0u) return;
  RemoveTargetLink(m.sendTarget, m.returnLink);
  RemoveHeldLink(m.sendTarget, m.sendLink);
  m.sendTarget = 0u;
}

void SetOutputMixerSendEnabled(uint32_t mixer, uint32_t value) { Mixer(mixer).sendEnabled = value; }

uint32_t GetOutputMixerSendEnabled(uint32_t mixer) { return Mixer(mixer).sendEnabled; }

// The order is fixed. The first call overwrites the output's samples and flags with the dry input;
// run second, it would wipe out the sources.
void RenderOutputMixer(uint32_t mixer, uint32_t output) {
  MixInputAndSendReturn(mixer, output);
  MixSourcesIntoOutput(mixer, output);
}

void MixInputAndSendReturn(uint32_t mixer, uint32_t output) {
  OutputMixer& m = Mixer(mixer);
  const uint32_t inputSet = mixer + offsetof(OutputMixer, inputSet);
  if (m.header.inputs != 0u) {
    RenderNode(GuestRecord<EngineLink>(m.header.inputs)->source, inputSet);
  }
  RenderBlock& out = Set(output);
  CopyDry(m.inputSet, out);
  // With the send off, the output is the dry input alone; neither the send set nor the target is
  // touched.
  if (m.sendEnabled == 0u) return;
  // Must precede the rendering of the return, because the target reads the send set through the
  // tap while it renders.
  CopySend(m.inputSet, m.sendSet);
  const uint32_t returnSet = mixer + offsetof(OutputMixer, returnSet);
  if (m.sendTarget != 0u) {
    const uint32_t source = GuestRecord<EngineLink>(m.returnLink)->source;
    if (source != 0u) RenderNode(source, returnSet);
  } else {
    // Without a target the return set would keep the result of an earlier pass and be merged
    // again.
    SilenceRenderBlock(returnSet);
  }
  // Takes the larger count, so that a return with more channels than the output is still merged,
  // as far as both sets have buffers.
  MergeSet(m.returnSet, out, std::max<uint32_t>(out.channels, m.returnSet.channels), AddSamples);
}

void MixSourcesIntoOutput(uint32_t mixer, uint32_t output) {
  OutputMixer& m = Mixer(mixer);
  // Clears the flags of the previous pass, so a channel that no source fills this time does not
  // count as active.
  std::fill_n(m.sourceSet.active, kMixerSetChannels, uint8_t{0});
  RenderMixSources(m.sourceList, mixer + offsetof(OutputMixer, sourceSet));
  RenderBlock& out = Set(output);
  MergeSet(m.sourceSet, out, kMixerSetChannels, AccumulateSamples);
  out.channels = kMixerSetChannels;
}

uint32_t CreateMixBusTap(uint32_t allocator, uint32_t name, uint32_t set) {
  const uint32_t tap = AllocEngineNode(sizeof(MixBusTap), allocator, kTagMixBusTap.address(), kTapAlignment,
                                       kTextMixBusTapNoMemory.address(), kMixBusTapTable.address(), name);
  if (tap == 0u) return 0;
  MixBusTap& t = *GuestRecord<MixBusTap>(tap);
  t.tapAllocator = allocator;
  // Stores the address, not a copy, so the tap shows the set's current state and must not be used
  // after the mixer that owns the set is gone.
  t.set = set;
  return tap;
}

// Copies the block record, not the samples. The output's plane addresses are replaced too and then
// point into the mixer's send buffers, so work done in place on that block changes the send set.
void CopyMixBusFromTap(uint32_t tap, uint32_t output) {
  std::memcpy(GuestRecord<uint8_t>(output), GuestRecord<uint8_t>(GuestRecord<MixBusTap>(tap)->set),
              sizeof(RenderBlock));
}

uint32_t DeleteMixBusTap(uint32_t tap, uint32_t flags) {
  GuestRecord<MixBusTap>(tap)->header.table = kMixBusTapTable.address();
  ConstructEngineObjectBase(tap);
  if ((flags & 1u) != 0u) FreeTaggedBlock(tap, sizeof(MixBusTap));
  return tap;
}

uint32_t CreateMixSourceList(uint32_t allocator) {
  const uint32_t list = AllocZeroedFromAllocator(sizeof(MixSourceList), allocator, kTagMixSourceList.address(),
                                                 kSourceListAlignment);
  if (list == 0u) {
    ReportEngineErrorByCode(kReportError, kTextMixSourceListNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // The block comes zeroed, which already makes the source list empty; only the allocator is left
  // to fill in.
  GuestRecord<MixSourceList>(list)->allocator = allocator;
  return list;
}

void DestroyMixSourceList(uint32_t list) {
  const uint32_t sources = list + offsetof(MixSourceList, sources);
  GuestStackScratch scratch(kDisposeScratchBytes);
  for (uint32_t node = GuestRecord<EngineList>(sources)->head; node != 0u;) {
    // Read before the source is disposed of, since the node lies inside the source and may be gone
    // afterwards.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    UnlinkListNode(sources, node);
    // The list links nodes embedded in the sources; subtracting the offset gives the source
    // itself, which the virtual call needs. All sources share the one scratch area.
    CallVirtual<void>(node - kMixSourceNodeOffset, kMixSourceSlotDispose, scratch.address());
    node = next;
  }
  FreeTaggedBlock(list, sizeof(MixSourceList));
}

std::span<const GuestFunctionDef> OutputMixerGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateOutputMixer),     GUEST_FUNCTION(ConstructOutputMixer),
      GUEST_FUNCTION(DestructOutputMixer),   GUEST_FUNCTION(DeleteOutputMixer),
      GUEST_FUNCTION(DestroyOutputMixer),    GUEST_FUNCTION(AttachOutputMixerSend),
      GUEST_FUNCTION(DetachOutputMixerSend), GUEST_FUNCTION(SetOutputMixerSendEnabled),
      GUEST_FUNCTION(GetOutputMixerSendEnabled), GUEST_FUNCTION(RenderOutputMixer),
      GUEST_FUNCTION(MixInputAndSendReturn), GUEST_FUNCTION(MixSourcesIntoOutput),
      GUEST_FUNCTION(CreateMixBusTap),       GUEST_FUNCTION(CopyMixBusFromTap),
      GUEST_FUNCTION(DeleteMixBusTap),       GUEST_FUNCTION(CreateMixSourceList),
      GUEST_FUNCTION(DestroyMixSourceList),
  };
  return functions;
}

std::span<GuestGlobalBase* const> OutputMixerGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kOutputMixerTable, &kMixBusTapTable};
  return globals;
}

}  // namespace korvend::soundengine
