/*
 * Renders an input block and folds its channels in place according to a routing map. Setting a
 * layout mode chooses a fold class and the gain F4, and the map is then rebuilt with the fold
 * gains already multiplied into each route. The render pass only reads that map: it walks the
 * channels upward, copies or adds each one into its targets, and keeps the block's active flags in
 * step. Channel 5 runs through a filter whose history carries over from block to block.
 */
#include "soundengine/graph/node_render.h"
#include "soundengine/mix/fold_stage.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/mix/mix_constants.h"
#include "soundengine/mix/sample_kernels.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kFoldStageAlignment = 4;
constexpr uint32_t kFoldLowChannel = 4;

// The slot order is fixed: render is slot 0 and delete slot 1.
GuestClassTable<2> kChannelFoldStageTable{"kChannelFoldStageTable",
                                          {GuestSlot<&RenderChannelFoldStage>(), GuestSlot<&DeleteChannelFoldStage>()}};

// Mode m uses row m - 1. Mode 8 reads {2, 1, true}: two outputs, fold class 1, and F4 at the
// default fold gain.
struct LayoutMode {
  uint32_t outputs;
  uint32_t foldClass;
  bool lowChannelHeard;  // F4 is the default fold gain, else the zero gain
};
// Modes 1 to 9.
constexpr LayoutMode kLayoutModes[kMaxFoldLayoutMode] = {
    {1, 0, false}, {1, 0, true}, {6, 0, false}, {2, 0, false}, {2, 0, true},
    {6, 0, false}, {2, 1, false}, {2, 1, true}, {6, 1, false},
};
// Matches none of the classes 0 to 2, so ConfigureFoldMap takes its last branch and routes
// channels 4 and 5 only.
constexpr uint32_t kInvalidModeClass = 3;

ChannelFoldStage& Stage(uint32_t stage) { return *GuestRecord<ChannelFoldStage>(stage); }
FoldMap& Map(uint32_t map) { return *GuestRecord<FoldMap>(map); }
uint32_t MapOf(uint32_t stage) { return stage + offsetof(ChannelFoldStage, map); }

bool SixChannelMode(uint32_t mode) { return mode == 3u || mode == 6u || mode == 9u; }
// Modes 4 to 6 use class 0, which folds into output 0 alone, but have more than one output, so
// output 1 is filled with a copy afterwards.
bool DuplicatingMode(uint32_t mode) { return mode >= 4u && mode <= 6u; }

// The second target counts only when the first is set, because FoldChannel stops at the first
// kNoFoldTarget.
void Route(FoldMap& m, uint32_t channel, int32_t first, int32_t second, float gain) {
  m.targets[channel][0] = first;
  m.targets[channel][1] = second;
  m.gains[channel] = gain;
}

// A channel without a target is not silenced: FoldChannel leaves its samples and its flag as they
// are.
void ClearMap(FoldMap& m) {
  for (uint32_t c = 0; c < kFoldChannels; ++c) Route(m, c, kNoFoldTarget, kNoFoldTarget, kUnityGain);
}

// Channels 4 and 5 onto outputs 0 and 1: every class but 0 folds them so.
void RouteLowChannels(FoldMap& m, float f3, float f4) {
  Route(m, kFoldLowChannel, 0, 1, f3);
  Route(m, kFoldFilteredChannel, 0, 1, f4);
}

// The gains multiply up. With F0 to F2 at the default -3 dB, channels 0 and 1 get -3 dB, 2 and 3
// get -6 dB, 6 and 7 get -9 dB. The extra factor k applies to channels 4 and 5 only.
void ConfigureSingleOutput(FoldMap& m, float f0, float f1, float f2, float f3, float f4) {
  const float k = kSingleOutputFoldFactor;
  const float side = f1 * f2 * f0;
  const float gains[kFoldChannels] = {f0, f0, f0 * f1, f0 * f1, f0 * f3 * k, f0 * f4 * k, side, side};
  for (uint32_t c = 0; c < kFoldChannels; ++c) Route(m, c, 0, kNoFoldTarget, gains[c]);
}

// Channels 0 and 1 get no route here and so stay on their outputs unscaled; the even channels 2
// and 6 join output 0, the odd ones 3 and 7 output 1.
void ConfigureTwoOutputs(FoldMap& m, float f1, float f2, float f3, float f4) {
  Route(m, 2, 0, kNoFoldTarget, f1);
  Route(m, 3, 1, kNoFoldTarget, f1);
  RouteLowChannels(m, f3, f4);
  Route(m, 6, 0, kNoFoldTarget, f1 * f2);
  Route(m, 7, 1, kNoFoldTarget, f1 * f2);
}

// The scaled copy or addition of channel c into target t.
void FoldInto(RenderBlock& b, uint32_t c, uint32_t t, float gain) {
  // A channel beyond the capacity counts as having no buffer. If either side has none, nothing is
  // written and both flags keep their value.
  const uint32_t src = c < b.capacity ? uint32_t{b.planes[c]} : 0u;
  const uint32_t dst = t < kRenderSlotCount && t < b.capacity ? uint32_t{b.planes[t]} : 0u;
  if (src == 0u || dst == 0u) return;
  if (!(t == c && gain == kUnityGain)) {
    // An inactive target may hold old samples, so the first contribution overwrites them. A
    // channel folded onto itself is also copied, since adding would put the scaled signal on top
    // of the unscaled one.
    if (b.active[t] == 0u || t == c) {
      CopyScaledSamples(dst, src, b.frames, gain);
    } else {
      AddScaledSamples(dst, src, b.frames, gain);
    }
  }
  b.active[t] = 1;
  // Clearing the flag does not touch the samples, so a channel with two targets can still be read
  // for the second.
  if (t != c) b.active[c] = 0;
}

// Filters channel 5 unless the layout keeps it as it is; false when the
// channel is done with (kept, or dropped for lack of a buffer).
bool PrepareFilteredChannel(ChannelFoldStage& s, RenderBlock& b, uint32_t mode) {
  if (SixChannelMode(mode)) return false;
  if (b.capacity < kFoldFilteredChannel + 1u || b.planes[kFoldFilteredChannel] == 0u) {
    b.active[kFoldFilteredChannel] = 0;
    return false;
  }
  // Runs before the caller tests for a zero gain. In mode 1 channel 5 is filtered and then
  // dropped, so its history is current when mode 2 makes it heard.
  RunIirFilter(s.filters[kFoldFilteredChannel], b.planes[kFoldFilteredChannel], b.frames);
  return true;
}

void FoldChannel(ChannelFoldStage& s, uint32_t stage, RenderBlock& b, uint32_t c, uint32_t mode) {
  if (b.active[c] == 0u) return;
  // The map has rows for channels 0 to 7 only; a higher active channel is reported and left alone.
  if (c >= kFoldChannels) {
    ReportEngineError(kReportError, kTextFoldRenderChannel.address());
    return;
  }
  if (s.map.targets[c][0] == kNoFoldTarget) return;
  if (c == kFoldFilteredChannel && !PrepareFilteredChannel(s, b, mode)) return;
  const float gain = s.map.gains[c];
  if (gain == kZeroGain) {
    b.active[c] = 0;
    return;
  }
  for (uint32_t k = 0; k < 2; ++k) {
    const int32_t t = GetFoldTarget(MapOf(stage), c, k);
    if (t == kNoFoldTarget) break;
    FoldInto(b, c, static_cast<uint32_t>(t), gain);
  }
}

// Plane 1 can be overwritten because class 0 has already folded channel 1 into output 0. If the
// copy cannot be made, output 1 is marked inactive so that its old samples are not heard.
void DuplicateFirstChannel(RenderBlock& b) {
  const bool present = b.active[0] == 1u && b.capacity >= 2u && b.planes[0] != 0u && b.planes[1] != 0u;
  if (present) {
    std::memcpy(GuestRecord<uint8_t>(b.planes[1]), GuestRecord<uint8_t>(b.planes[0]), size_t{b.frames} * 4u);
  }
  b.active[1] = present ? 1 : 0;
}

}  // namespace

uint32_t CreateChannelFoldStage(uint32_t allocator, uint32_t word) {
  const uint32_t stage = AllocZeroedFromAllocator(sizeof(ChannelFoldStage), allocator, kTagChannelFoldStage.address(),
                                                  kFoldStageAlignment);
  if (stage == 0u) {
    ReportEngineErrorByCode(kReportError, kTextFoldStageNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  return ConstructChannelFoldStage(stage, allocator, word);
}

// The stage starts in mode 0, which folds nothing until SetFoldLayoutMode is called.
uint32_t ConstructChannelFoldStage(uint32_t stage, uint32_t allocator, uint32_t word) {
  ChannelFoldStage& s = Stage(stage);
  s.header.name = word;
  s.header.allocator = allocator;
  s.header.inputs = 0u;
  s.header.table = kChannelFoldStageTable.address();
  s.header.outputs = s.header.inputsRedirect = s.header.outputsRedirect = 0u;
  s.layoutMode = 0u;
  s.outputChannels = kFoldChannels;
  for (IirFilter& f : s.filters) {
    f.table = PlainObjectTable();
    // Words +12 on: both counts, all coefficients, both histories.
    std::memset(reinterpret_cast<uint8_t*>(&f) + offsetof(IirFilter, countA), 0,
                sizeof(IirFilter) - offsetof(IirFilter, countA));
  }
  ResetFoldMap(MapOf(stage));
  // The coefficients must be set after the clearing above, which would wipe them. The filter is
  // designed once and copied to the other seven.
  EvaluateVectorParameter(s.filters[0], kFoldFilterRate, kUnityGain, kFoldFilterHighEdge);
  for (uint32_t k = 1; k < kFoldChannels; ++k) CopyFilterCoefficients(s.filters[k], s.filters[0]);
  return stage;
}

uint32_t DeleteChannelFoldStage(uint32_t stage, uint32_t flags) {
  ChannelFoldStage& s = Stage(stage);
  s.header.table = kChannelFoldStageTable.address();
  for (uint32_t k = kFoldChannels; k-- > 0;) s.filters[k].table = PlainObjectTable();
  ConstructEngineObjectBase(stage);
  // Bit 0 of flags decides whether the memory is released: 1 frees the block, 0 leaves it to the
  // caller. This comes last because the steps before it still write to the stage.
  if ((flags & 1u) != 0u) FreeTaggedBlock(stage, sizeof(ChannelFoldStage));
  return stage;
}

void SetFoldLayoutMode(uint32_t stage, uint32_t mode) {
  ChannelFoldStage& s = Stage(stage);
  s.layoutMode = mode;
  if (mode == 0u) return;
  // Unsigned arithmetic turns the range test into one comparison: mode 9 gives 8, which passes,
  // and mode 10 gives 9, which fails. Mode 0 has returned already.
  const bool valid = mode - 1u < kMaxFoldLayoutMode;
  uint32_t foldClass = kInvalidModeClass;
  if (valid) {
    s.outputChannels = kLayoutModes[mode - 1u].outputs;
    foldClass = kLayoutModes[mode - 1u].foldClass;
  } else {
    ReportEngineError(kReportError, kTextFoldModeInvalid.address());
    s.layoutMode = 0u;
  }
  // The gains must be in place before ConfigureFoldMap, which multiplies them into the routes;
  // changing them later has no effect until the map is rebuilt.
  for (uint32_t k = 0; k < 4; ++k) s.map.foldGains[k] = kDefaultFoldGain;
  if (valid) {
    // With F4 at zero the product for channel 5 is zero too, and FoldChannel then drops the
    // channel: mode 7 loses it, mode 8 keeps it.
    s.map.foldGains[4] = kLayoutModes[mode - 1u].lowChannelHeard ? kDefaultFoldGain : kZeroGain;
  } else {
    ReportEngineError(kReportError, kTextFoldModeGainInvalid.address());
    s.map.foldGains[4] = kDefaultFoldGain;
  }
  ConfigureFoldMap(MapOf(stage), foldClass);
}

uint32_t GetFoldLayoutMode(uint32_t stage) { return Stage(stage).layoutMode; }

void ResetFoldMap(uint32_t map) {
  FoldMap& m = Map(map);
  for (be_f32& f : m.foldGains) f = kDefaultFoldGain;
  ClearMap(m);
  RouteLowChannels(m, m.foldGains[3], m.foldGains[4]);
}

void ConfigureFoldMap(uint32_t map, uint32_t foldClass) {
  FoldMap& m = Map(map);
  // The classes set only some of the routes, so without this the routes of the previous class
  // would remain.
  ClearMap(m);
  const float f0 = m.foldGains[0], f1 = m.foldGains[1], f2 = m.foldGains[2], f3 = m.foldGains[3],
              f4 = m.foldGains[4];
  if (foldClass == 0u) {
    ConfigureSingleOutput(m, f0, f1, f2, f3, f4);
  } else if (foldClass == 1u) {
    ConfigureTwoOutputs(m, f1, f2, f3, f4);
  } else {
    RouteLowChannels(m, f3, f4);
    if (foldClass == 2u) {
      Route(m, 6, 2, kNoFoldTarget, f2);
      Route(m, 7, 3, kNoFoldTarget, f2);
    }
  }
}

int32_t GetFoldTarget(uint32_t map, uint32_t channel, uint32_t k) {
  if (channel >= kFoldChannels) {
    ReportEngineError(kReportError, kTextFoldChannelRange.address());
    return kNoFoldTarget;
  }
  if (k > 1u) {
    ReportEngineError(kReportError, kTextFoldTargetIndex.address());
    return kNoFoldTarget;
  }
  return Map(map).targets[channel][k];
}

void CopyIirFilterCoefficients(uint32_t destination, uint32_t source) {
  CopyFilterCoefficients(*GuestRecord<IirFilter>(destination), *GuestRecord<IirFilter>(source));
}

void RunIirFilter(IirFilter& f, uint32_t plane, uint32_t frames) {
  const float b0 = f.coeffB[0], b1 = f.coeffB[1], b2 = f.coeffB[2];
  const float a1 = f.coeffA[1], a2 = f.coeffA[2], gain = f.gain;
  float x1 = f.inputHistory[1], x2 = f.inputHistory[2], y1 = f.outputHistory[1], y2 = f.outputHistory[2];
  be_f32* samples = GuestRecord<be_f32>(plane);
  for (uint32_t k = 0; k < frames; ++k) {
    const float x = samples[k];
    // The grouping of the fused steps fixes the rounding; another order would change the low bits
    // of the output, and the recursion carries them on.
    const float p = b2 * x2;
    float t = std::fmaf(x, b0, p);
    t = std::fmaf(b1, x1, t);
    t = std::fmaf(-a2, y2, t);
    const float y = std::fmaf(-a1, y1, t);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    // The gain is applied on the way out only. The history keeps y without it, or the gain would
    // feed back into later samples.
    samples[k] = y * gain;
  }
  f.inputHistory[1] = x1;
  f.inputHistory[2] = x2;
  f.outputHistory[1] = y1;
  f.outputHistory[2] = y2;
}

void RenderChannelFoldStage(uint32_t stage, uint32_t block) {
  ChannelFoldStage& s = Stage(stage);
  const uint32_t link = s.header.inputs;
  if (link != 0u) {
    const uint32_t input = GuestRecord<EngineLink>(link)->source;
    if (input != 0u) RenderNode(input, block);
  }
  const uint32_t mode = s.layoutMode;
  // In mode 0 the block passes on just as the input left it, channel count included.
  if (mode == 0u) return;
  RenderBlock& b = *GuestRecord<RenderBlock>(block);
  const uint32_t channels = b.channels;
  // Ascending order matters in class 0: channel 0 is scaled in place first and the others are
  // added to it. Taken later, it would scale the sum as well.
  for (uint32_t c = 0; c < channels && c < kRenderSlotCount; ++c) FoldChannel(s, stage, b, c, mode);
  if (DuplicatingMode(mode)) DuplicateFirstChannel(b);
  // Set last, since the loop above has to cover the channels the input delivered, not those of the
  // layout.
  b.channels = uint32_t{s.outputChannels};
}

std::span<const GuestFunctionDef> ChannelFoldStageGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateChannelFoldStage), GUEST_FUNCTION(ConstructChannelFoldStage),
      GUEST_FUNCTION(DeleteChannelFoldStage), GUEST_FUNCTION(SetFoldLayoutMode),
      GUEST_FUNCTION(GetFoldLayoutMode),      GUEST_FUNCTION(ResetFoldMap),
      GUEST_FUNCTION(ConfigureFoldMap),       GUEST_FUNCTION(GetFoldTarget),
      GUEST_FUNCTION(CopyIirFilterCoefficients), GUEST_FUNCTION(RenderChannelFoldStage),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ChannelFoldStageGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kChannelFoldStageTable};
  return globals;
}

}  // namespace korvend::soundengine
