#pragma once
// The options front end over the element library: settings reset with
// controller 0's user signed in and owning block A, the composite built by
// its row, the draw layers empty, and helpers that run the front end
// (a stand-in service listed at the manager's address), pump the services
// and read back the texts a draw queued as runs of glyphs.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/platform_requests.h"
#include "game/settings/settings_block.h"
#include "game/text/image_constants_text.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_services.h"
#include "game/ui/options_composite.h"
#include "platform/crt/exit_handlers.h"
#include "tests/support/content_task_frames.h"
#include "tests/support/idle_service.h"
#include "tools/text_table_writer.h"

#include <cmath>
#include <functional>

namespace korvend::ui::test {

// A text as the draw queued it: its first glyph's pen and colour, its glyph
// count and its last glyph's x.
struct DrawnText {
  float x;
  float y;
  uint32_t colour;
  int glyphs;
  float last_x;
};

class OptionsFixture : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    settings::ResetAllSettings();
    services::ConstructPlatformRequest();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    ConstructOptionsComposite();
    SignIn(true);
    korvend::test::PrepareContentTask();
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsBlockA->save_enabled = 1u;
  }
  void TearDown() override {
    korvend::test::FinishContentTask();
    crt::RunExitHandlers();
    UiElementsFixture::TearDown();
  }

  static OptionsCompositePtr Composite() { return OptionsCompositePtr(gOptionsComposite.address()); }
  static bool Listed(uint32_t service) { return core::IsServiceListed(service); }
  static void Pump(int frames) {
    for (int i = 0; i < frames; ++i) core::UpdateServices();
  }
  // Pumps until `ready` holds; false after `limit` frames.
  static bool PumpUntil(const std::function<bool()>& ready, int limit = 60) {
    for (int i = 0; i < limit; ++i) {
      if (ready()) return true;
      core::UpdateServices();
    }
    return ready();
  }
  static void SignIn(bool signed_in) {
    *core::gActivePadIndex = 0;
    core::gAppState->signed_in_mask = signed_in ? 0x1u : 0x0u;
  }
  // The front end proper running (or not) as FrontEndManagerIsListed sees it,
  // without its menus.
  static void RunFrontEnd(bool running) {
    if (running) {
      ASSERT_TRUE(korvend::test::StartIdleService(gFrontEndManager.address(), "FrontEndManager"));
    } else {
      core::StopService(gFrontEndManager.address());
      Pump(4);
    }
  }
  // Starts `screen` as the composite does and pumps until its panel is open
  // (the constructor leaves the panel's state as an earlier test left it).
  void OpenScreen(uint32_t screen, UiPanelPtr panel) {
    ASSERT_TRUE(core::StartService(screen, kOptionsSettingsName.address()));
    Pump(2);
    ASSERT_TRUE(PumpUntil([&] { return UiPanelIsOpen(panel) != 0u; })) << "the panel never opened";
  }
  // Input on controller 0 for `frames` pumps; then released.
  static void PressFor(uint32_t pressed, uint32_t repeat = 0, int frames = 1, uint32_t held = 0) {
    Press(0, pressed, repeat, held);
    Pump(frames);
    Release(0);
  }

  // A fresh text table of `texts`.
  static void ReplaceTexts(const std::map<uint32_t, std::string>& texts) {
    const std::vector<uint8_t> bytes = tools::BuildTextTable(core::kTextEntryCount, texts);
    const uint32_t block = core::OperatorNew(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    ASSERT_EQ(core::RelocateTextFile(block, static_cast<uint32_t>(bytes.size())), "");
    *core::gTextTable = block;
  }

  // Glyphs further apart than this on one line belong to two texts.
  static constexpr float kGlyphGap = 80.0f;

  // The texts `draw` queues, in order, once a first call has placed the
  // panel's parts.
  static std::vector<DrawnText> DrawnTexts(const std::function<void()>& draw) {
    draw();
    draw::ResetDrawLayers();
    draw();
    std::vector<uint32_t> fonts;
    for (const text::FontTableEntry& font : *text::FontTable) fonts.push_back(font.image_id);
    for (const be_u32& page : *text::kPagedFontPages) fonts.push_back(page);
    std::vector<DrawnText> texts;
    for (int32_t layer = 0; layer < 19; ++layer) {
      const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(layer)->head;
      for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel; e = e->next) {
        const draw::DrawItem& item = e->item;
        if (std::find(fonts.begin(), fonts.end(), uint32_t{item.image_id}) == fonts.end()) continue;
        const float x = item.position[0];
        const float y = item.position[1];
        // Every glyph joins the last text, so its last glyph is the one before.
        const bool same = !texts.empty() && std::fabs(texts.back().y - y) < 0.5f && x > texts.back().last_x &&
                          x - texts.back().last_x < kGlyphGap && texts.back().colour == uint32_t{item.colour};
        if (same) {
          ++texts.back().glyphs;
          texts.back().last_x = x;
        } else {
          texts.push_back({x, y, item.colour, 1, x});
        }
      }
    }
    return texts;
  }
  // The drawn text that starts nearest (x, y), within a pixel, or null.
  static const DrawnText* TextAt(const std::vector<DrawnText>& texts, float x, float y) {
    for (const DrawnText& t : texts) {
      if (std::fabs(t.x - x) < 1.5f && std::fabs(t.y - y) < 1.5f) return &t;
    }
    return nullptr;
  }
  // Whether `t` ends at `x` on its line: its last glyph starts less than a
  // glyph's gap before it.
  static bool EndsAt(const DrawnText& t, float x) { return t.last_x < x && x - t.last_x < kGlyphGap; }
  // The drawn text that ends at (x, y), or null.
  static const DrawnText* TextEndingAt(const std::vector<DrawnText>& texts, float x, float y) {
    for (const DrawnText& t : texts) {
      if (EndsAt(t, x) && std::fabs(t.y - y) < 1.5f) return &t;
    }
    return nullptr;
  }
};

}  // namespace korvend::ui::test
