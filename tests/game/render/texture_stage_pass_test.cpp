// The texture-stage set's reset, on a record full of marker bytes.

#include "game/render/image_constants_texture_stages.h"
#include "game/render/texture_stage_pass.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::render {
namespace {

// Runs InitTextureStageSet over a scratch record in guest stack memory that was first filled with
// 0xA5, then compares the set's own fields and those of each stage with their reset values. The
// marker bytes are what give the zero checks their force: a 32-bit field that the reset skipped
// would read back as 0xA5A5A5A5 instead of passing by luck on memory that was already zero.
TEST(TextureStageSetTest, ResetZeroesAllButTheColourAndEveryStagesDefaults) {
  LoadTitleImage();
  GuestThreadContext thread;
  GuestStackScratch scratch(sizeof(TextureStageSet));
  std::memset(scratch.as<uint8_t>(), 0xA5, sizeof(TextureStageSet));
  InitTextureStageSet(scratch.address());
  const TextureStageSet& set = *scratch.as<TextureStageSet>();
  EXPECT_EQ(set.stage_count, 0);
  EXPECT_EQ(set.color, 0xFFFFFFFFu);
  for (uint32_t word : {uint32_t{set.flags}, uint32_t(int32_t{set.env_mode}), uint32_t{set.vertex_program},
                        uint32_t{set.fragment_program}, uint32_t{set.vertex_params}, uint32_t{set.fragment_params}}) {
    EXPECT_EQ(word, 0u);
  }
  EXPECT_EQ(set.blend_alpha, 0.0f);
  for (const TextureStage& stage : set.stages) {
    EXPECT_EQ(stage.source, 0u);
    // The expected scale and anchor are read through the image's constants, so LoadTitleImage has
    // to run before these comparisons.
    EXPECT_EQ(stage.scale_u, kStageDefaultScale->get());
    EXPECT_EQ(stage.scale_v, kStageDefaultScale->get());
    EXPECT_EQ(stage.offset_u, 0.0f);
    EXPECT_EQ(stage.offset_v, 0.0f);
    EXPECT_EQ(stage.anchor_u, kStageDefaultAnchor->get());
    EXPECT_EQ(stage.anchor_v, kStageDefaultAnchor->get());
    EXPECT_EQ(stage.stage_tag, -1);
    EXPECT_EQ(stage.filter, 0x2601);
    EXPECT_EQ(stage.coord_mode, 0);
    EXPECT_EQ(stage.wrap, 0x812F);
    EXPECT_EQ(stage.use_rect, 0);
    for (const be_i32& edge : stage.rect) EXPECT_EQ(edge, 0);
  }
}

}  // namespace
}  // namespace korvend::render
