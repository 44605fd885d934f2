#pragma once
// The channel fold stage at the output end of the graph: it renders its
// input and folds up to eight channels into the selected speaker layout of
// one, two or six outputs. A layout mode (1-9) fixes the output count, a
// fold class (which channel goes where with which gain) and the fate of
// channel 5, the low-frequency channel, which is filtered to its band
// before it is folded; mode 0 only renders the input.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/dsp/filter_coefficients.h"
#include "soundengine/objects/engine_object.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kFoldChannels = 8;
inline constexpr uint32_t kFoldGainCount = 5;
inline constexpr uint32_t kMaxFoldLayoutMode = 9;
inline constexpr uint32_t kFoldFilteredChannel = 5;
inline constexpr int32_t kNoFoldTarget = -1;

using IirFilter = FilterCoefficients;

struct FoldMap {
  be_i32 targets[kFoldChannels][2];  // output channels of channel c, -1 for none
  be_f32 gains[kFoldChannels];
  be_f32 foldGains[kFoldGainCount];  // F0 .. F4
};
KORVEND_RECORD_SIZE(FoldMap, 116);

struct ChannelFoldStage {
  EngineObject header;
  be_u32 layoutMode;  // 0: none set
  be_u32 outputChannels;
  IirFilter filters[kFoldChannels];
  FoldMap map;
};
KORVEND_RECORD_SIZE(ChannelFoldStage, 1336);
KORVEND_FIELD_AT(ChannelFoldStage, filters, 36);
KORVEND_FIELD_AT(ChannelFoldStage, map, 1220);

// The stage, or 0 reported with code -3.
uint32_t CreateChannelFoldStage(uint32_t allocator, uint32_t word);
uint32_t ConstructChannelFoldStage(uint32_t stage, uint32_t allocator, uint32_t word);
uint32_t DeleteChannelFoldStage(uint32_t stage, uint32_t flags);
// 0 only stores the mode; a mode above 9 is reported twice and becomes 0
// with the map rebuilt for the class that folds nothing but channels 4, 5.
void SetFoldLayoutMode(uint32_t stage, uint32_t mode);
uint32_t GetFoldLayoutMode(uint32_t stage);
void ResetFoldMap(uint32_t map);
void ConfigureFoldMap(uint32_t map, uint32_t foldClass);
// The output channel, or -1 (reported when channel or k is out of range).
int32_t GetFoldTarget(uint32_t map, uint32_t channel, uint32_t k);
void CopyIirFilterCoefficients(uint32_t destination, uint32_t source);
// Slot 0: renders the input into the block, then folds it in place for
// the layout mode read once at the start of the pass.
void RenderChannelFoldStage(uint32_t stage, uint32_t block);
// Runs the biquad over `frames` samples of the plane in place.
void RunIirFilter(IirFilter& filter, uint32_t plane, uint32_t frames);

std::span<const GuestFunctionDef> ChannelFoldStageGuestFunctions();
std::span<GuestGlobalBase* const> ChannelFoldStageGuestGlobals();

}  // namespace korvend::soundengine
