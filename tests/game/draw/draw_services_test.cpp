// Start-up and shutdown of the draw services: the slots, the three banks
// that stay loaded, the directory request, the fade factor and the two
// auxiliary targets.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/draw_services.h"
#include "game/draw/draw_submit.h"
#include "game/math/image_constants_math.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_render_state.h"
#include "game/screen_effects/render_targets.h"
#include "game/scene/scene_bank.h"
#include "tests/game/draw/texture_pack_fixture.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <cstring>

namespace korvend::draw::test {
namespace {

// A single test takes the services through start and shutdown on a game folder of placeholder
// files. SetUp constructs the entry pool and the asset module in place, since both the test's own
// submit and InitDrawServices work on them. State is spoiled before the start and an item is
// queued again before the shutdown, so that each of the two has something to clear.
class DrawServicesTest : public TexturePackFixture {
 protected:
  void SetUp() override {
    TexturePackFixture::SetUp();
    ConstructDrawLayerEntryPool(GuestPtrTo(gDrawLayerEntryPool.get()));
    ConstructDrawAssetModule(GuestPtrTo(gDrawAssetModule.get()));
    // Only requested here, never read: the loader wants the files to exist.
    for (const char* name :
         {"image/bank02.bnk", "image/bank03.bnk", "image/bank07.bnk", "image/names.dir", "scene/scn02.scb"}) {
      folder_.Write(name, std::string_view("-"));
    }
  }

  // Declared before the loader and therefore destroyed after it, so the folder outlives the loader
  // that works on its files.
  korvend::test::GameDataFolder folder_;
  korvend::test::FreshLoader loader_;
};

TEST_F(DrawServicesTest, StartTakesTheResidentBanksAndShutdownGivesThemBack) {
  const uint32_t item = Guest(std::vector<uint8_t>(sizeof(DrawItem)));
  InitDrawItem(GuestPtr<DrawItem>(item));
  SubmitDrawItem(GuestPtr<DrawItem>(item));
  // A wrong bank number, a changed factor and the queued item stand for leftovers that the start
  // has to replace.
  AssetSlotAt(4).bank = 99;
  gDrawAssetModule->shared_factor = 0.5f;

  InitDrawServices();
  // A reference, so the checks after the shutdown read the module's state at that time.
  const DrawAssetModule& module = *gDrawAssetModule;
  for (uint32_t bank = 0; bank < kAssetSlotCount; ++bank) {
    const bool resident = bank == 2 || bank == 3 || bank == 7;
    EXPECT_EQ(module.slots[bank].bank, bank);
    EXPECT_EQ(module.slots[bank].references, resident ? 1 : 0) << bank;
    // The resident banks still count as loading, because their files have been requested but not
    // read.
    EXPECT_EQ(IsAssetSlotLoading(bank), resident ? 1 : 0) << bank;
  }
  // The item kept its default layer, so that is the layer on which the earlier submit must be
  // gone.
  EXPECT_EQ(DrawLayerAt(static_cast<int32_t>(GuestRecord<DrawItem>(item)->layer.get()))->count, 0u);
  EXPECT_NE(module.directory_request, 0u);
  EXPECT_EQ(scene::GetSceneBank2State(), 1) << "scene bank 2 is taken and loading";
  EXPECT_EQ(scene::gSceneBankModule->slots[2].references, 1);
  EXPECT_EQ(module.shared_factor, math::kOne.value());
  EXPECT_EQ(module.shared_factor_copy, math::kOne.value());
  EXPECT_EQ(module.aux_target_1, screen_effects::GetRenderTargetEntry(12));
  EXPECT_EQ(module.aux_target_2, screen_effects::GetRenderTargetEntry(13));
  EXPECT_EQ(*screen_effects::gPushedTarget, 0u) << "each target is popped again";
  const render::GlRenderState& state = render::RenderState();
  EXPECT_EQ(render::IsEnabledCore(state, render::kGlLighting), 0u);
  EXPECT_EQ(render::IsEnabledCore(state, render::kGlDepthTest), 0u);
  EXPECT_EQ(render::IsEnabledCore(state, render::kGlCullFace), 0u);
  EXPECT_EQ(render::IsEnabledCore(state, render::kGlBlend), 1u);

  // Gives the shutdown an entry to drop: the start had already emptied this layer.
  SubmitDrawItem(GuestPtr<DrawItem>(item));
  ShutdownDrawServices();
  for (uint32_t bank : {2u, 3u, 7u}) EXPECT_EQ(module.slots[bank].references, 0) << bank;
  EXPECT_EQ(module.directory_request, 0u) << "no pointer left to the destroyed request";
  EXPECT_EQ(DrawLayerAt(static_cast<int32_t>(GuestRecord<DrawItem>(item)->layer.get()))->count, 0u);
}

}  // namespace
}  // namespace korvend::draw::test
