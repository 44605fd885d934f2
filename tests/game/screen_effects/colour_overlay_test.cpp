// The screen fade's draw on the draw layers: one full-view item in the
// colour the update left, on the layer its integer value names.

#include <gtest/gtest.h>

#include "game/score/view_settings.h"
#include "game/screen_effects/colour_effects.h"
#include "game/screen_effects/screen_effect_records.h"
#include "tests/game/draw/draw_layer_fixture.h"

namespace korvend::screen_effects::test {
namespace {

using ColourOverlayTest = draw::test::DrawLayerFixture;

TEST_F(ColourOverlayTest, TheOverlayTakesTheStateColourAndTheValueTenAsLayerTen) {
  score::SetViewSize(1280.0f, 720.0f);
  GuestStackScratch scratch(sizeof(ScreenEffectEntry) + sizeof(ScreenEffectKindState));
  auto& entry = *scratch.as<ScreenEffectEntry>();
  auto& state = *GuestRecord<ScreenEffectKindState>(scratch.address() + sizeof(ScreenEffectEntry));
  entry.kind = kScreenFadeKind;
  entry.frames = 4;
  entry.frames_left = 2;
  entry.params[0] = 0x00FFFFFF;
  entry.params[1] = 0xFFFFFFFF;
  entry.params[2] = 10;
  entry.state = GuestPtr<ScreenEffectKindState>(GuestPtrTo(&state).address());
  UpdateColorFade(0, scratch.address());
  EXPECT_EQ(state.words[0] >> 24, 0x7Fu) << "half way: elapsed 2 of 4";
  DrawColorOverlay(0, scratch.address());
  const auto entries = draw::test::LayerEntries(10);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->item.colour, state.words[0]);
  EXPECT_EQ(entries[0]->item.layer, 10.0f);
  EXPECT_EQ(entries[0]->item.scale[0], 1280.0f);
}

}  // namespace
}  // namespace korvend::screen_effects::test
