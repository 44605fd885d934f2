#pragma once
// The engine's final eight-channel mix. Each pass the output mixer renders
// its input into a 16-channel set and copies channels 0-7 (the dry mix)
// into the output; with the send enabled it copies channels 8-15 into the
// send set that its tap exposes to the send target, renders the target's
// return and adds it in; last it adds the mix of its mix sources.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/render_block.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kMixerChannelBytes = 516;  // 129 floats
inline constexpr uint32_t kMixerInputChannels = 16;
inline constexpr uint32_t kMixerSetChannels = 8;

struct OutputMixer {
  EngineObject header;  // the first held link names the input
  be_u32 reserved[2];
  RenderBlock inputSet;
  uint8_t inputBuffers[kMixerInputChannels][kMixerChannelBytes];
  RenderBlock sourceSet;
  uint8_t sourceBuffers[kMixerSetChannels][kMixerChannelBytes];
  RenderBlock sendSet;
  uint8_t sendBuffers[kMixerSetChannels][kMixerChannelBytes];
  RenderBlock returnSet;
  uint8_t returnBuffers[kMixerSetChannels][kMixerChannelBytes];
  be_u32 sendLink;    // its source word is the tap
  be_u32 returnLink;  // its source word is the object the return renders from
  be_u32 tap;
  be_u32 sendTarget;
  be_u32 sendEnabled;
  be_u32 sourceList;
};
KORVEND_RECORD_SIZE(OutputMixer, 21084);
KORVEND_FIELD_AT(OutputMixer, inputSet, 36);
KORVEND_FIELD_AT(OutputMixer, sourceSet, 8388);
KORVEND_FIELD_AT(OutputMixer, sendSet, 12612);
KORVEND_FIELD_AT(OutputMixer, returnSet, 16836);
KORVEND_FIELD_AT(OutputMixer, sendLink, 21060);

// An engine object that renders by handing over a copy of one set's
// header (pointers, counts and flags, not the samples).
struct MixBusTap {
  EngineObject header;
  be_u32 tapAllocator;
  be_u32 set;
};
KORVEND_RECORD_SIZE(MixBusTap, 36);

// The mixer with its links, tap and source list, or 0 with nothing left
// allocated (reported with code -3).
uint32_t CreateOutputMixer(uint32_t allocator, uint32_t name);
uint32_t ConstructOutputMixer(uint32_t block, uint32_t allocator, uint32_t name);
void DestructOutputMixer(uint32_t mixer);
uint32_t DeleteOutputMixer(uint32_t mixer, uint32_t flags);
// Detaches the send target first when one is attached.
void DestroyOutputMixer(uint32_t mixer);
void AttachOutputMixerSend(uint32_t mixer, uint32_t target);
void DetachOutputMixerSend(uint32_t mixer);
void SetOutputMixerSendEnabled(uint32_t mixer, uint32_t value);
uint32_t GetOutputMixerSendEnabled(uint32_t mixer);
void RenderOutputMixer(uint32_t mixer, uint32_t output);
void MixInputAndSendReturn(uint32_t mixer, uint32_t output);
void MixSourcesIntoOutput(uint32_t mixer, uint32_t output);

uint32_t CreateMixBusTap(uint32_t allocator, uint32_t name, uint32_t set);
void CopyMixBusFromTap(uint32_t tap, uint32_t output);
uint32_t DeleteMixBusTap(uint32_t tap, uint32_t flags);
uint32_t CreateMixSourceList(uint32_t allocator);
// Disposes of every source still on the list (slot 0), then frees it.
void DestroyMixSourceList(uint32_t list);

std::span<const GuestFunctionDef> OutputMixerGuestFunctions();
std::span<GuestGlobalBase* const> OutputMixerGuestGlobals();

}  // namespace korvend::soundengine
