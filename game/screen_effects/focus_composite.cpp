/*
 * Blurs two copies of the source and mixes them with the sharp image by depth, in one pass over
 * the frame. The copies are made first and blurred in place of the source, which stays intact
 * because the last pass still reads it as the sharp image. The lookup row has to be filled earlier
 * in the same task pass, since the parity that selects it comes from the pass index.
 */
#include "game/screen_effects/focus_composite.h"

#include "game/screen_effects/blur_chains.h"
#include "game/screen_effects/effect_entry.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/texture_stage_pass.h"
#include "game/tasks/frame_driver.h"
#include "generated/default/guest_thread.h"

namespace korvend::screen_effects {
namespace {

constexpr int32_t kBlurPasses = 4;
constexpr int32_t kFocusStages = 5;

}  // namespace

void ComposeDepthBlurPass(uint32_t work, uint32_t entry_address) {
  const ScreenEffectWork& area = EffectWorkAt(work);
  const ScreenEffectEntry& entry = EffectEntryAt(entry_address);
  // The lowest bit alternates between the two lookup rows: pass index 6 selects the first and 7
  // the second.
  const uint32_t parity = static_cast<uint32_t>(tasks::GetTaskPassIndex()) & 1u;
  const uint32_t first = GetRenderTargetEntry(3);
  const uint32_t second = GetRenderTargetEntry(4);
  const uint32_t depth = GetRenderTargetEntry(kSceneDepthTarget);
  const uint32_t lookup = GetRenderTargetEntry(kFirstDepthBlurTableTarget + parity);
  CopyRenderTargetEntry(first, area.source_target);
  CopyRenderTargetEntry(second, area.source_target);

  // The chains read their entries through an address, so both pairs lie in guest memory as
  // big-endian words, the second pair two words in.
  GuestStackScratch pairs(4 * sizeof(be_u32));
  be_u32* words = pairs.as<be_u32>();
  words[0] = first;
  words[1] = GetRenderTargetEntry(6);
  words[2] = second;
  words[3] = GetRenderTargetEntry(5);
  const float spread = kDefaultAnchor->get();
  // Four passes are an even number, so each chain ends in the entry it started from: a is entry 3
  // and b is entry 4. An odd kBlurPasses would leave the results in 6 and 5.
  const uint32_t a = BlurChainPair(pairs.address(), kBlurPasses, spread);
  const uint32_t b = BlurChainPair(pairs.address() + 2 * sizeof(be_u32), kBlurPasses, spread);

  GuestStackScratch scratch(sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  TextureStageSet& set = *scratch.as<TextureStageSet>();
  set.stage_count = kFocusStages;
  set.flags = set.flags | kStageSetKeepContents | kStageSetNoBlend;
  // The order is that of the focus program's texture units, with the sharp source last at unit 4.
  const uint32_t sources[kFocusStages] = {a, b, depth, lookup, area.source_target};
  for (int t = 0; t < kFocusStages; ++t) set.stages[t].source = sources[t];
  set.vertex_program = entry.vertex_program;
  set.fragment_program = entry.fragment_programs[0];
  RenderTargetCompositePass(0, scratch.address());
  MarkPresented(work);
}

}  // namespace korvend::screen_effects
