// The demo data's screen models draw pictures of their own from the image
// bank their screen holds: the front end's elements from bank 2, the loading
// screen's from bank 6, the name entry's from bank 8, the options' scene's
// from bank 12, and the one-of-each-kind models name pictures of bank 2, or
// of bank 5 for the selection's.

#include "scene_object_fixture.h"

#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/image_constants_name_entry_draw.h"
#include "game/scene/scene_object_draw.h"
#include "tools/demo_picture_banks.h"
#include "tools/demo_screen_pictures.h"
#include "tools/demo_stage_event_models.h"

#include <bit>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace korvend::scene::test {
namespace {

// The entry count and each entry's size of a demo image bank file.
struct BankSizes {
  std::vector<std::pair<float, float>> entries;
};
BankSizes ReadBankSizes(uint32_t bank) {
  std::string error;
  const std::vector<uint8_t> bytes = tools::BuildDemoPictureBank(bank, &error);
  EXPECT_EQ(error, "") << "bank " << bank;
  auto word = [&](size_t at) {
    uint32_t value = 0;
    if (at + 4 <= bytes.size()) std::memcpy(&value, &bytes[at], 4);  // little-endian on the host
    return value;
  };
  BankSizes sizes;
  const uint32_t count = word(12);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = 32 + 40 * size_t{i};
    sizes.entries.push_back({std::bit_cast<float>(word(entry + 32)), std::bit_cast<float>(word(entry + 36))});
  }
  return sizes;
}

// An image id names a picture of `bank` that the demo bank file holds.
void ExpectPictureOf(uint32_t image, uint32_t bank, const BankSizes& sizes) {
  EXPECT_EQ(image >> 16, bank) << std::hex << image;
  const uint32_t entry = image & 0xFFFF;
  ASSERT_LT(entry, sizes.entries.size()) << std::hex << image;
  EXPECT_GT(sizes.entries[entry].first, 0.0f) << std::hex << image;
  EXPECT_GT(sizes.entries[entry].second, 0.0f) << std::hex << image;
}

struct ModelNodes {
  uint32_t entry;
  std::vector<std::string> nodes;
  float time = 15.0f;  // when the nodes are drawn
};

struct ScreenCase {
  const char* label;
  int32_t scene_bank;
  uint32_t image_bank;  // the one the screen holds while its models draw
  std::vector<ModelNodes> models;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.label; }

std::vector<std::string> Named(const std::vector<tools::ScreenPicture>& pictures) {
  std::vector<std::string> names;
  for (const tools::ScreenPicture& picture : pictures) names.push_back(picture.node);
  return names;
}

std::vector<std::string> PanelNodes() {
  std::vector<std::string> names;
  for (int kind = 0; kind < 30; ++kind) names.push_back((kind < 10 ? "pnl_0" : "pnl_") + std::to_string(kind));
  return names;
}

class DemoScreenPicturesTest : public SceneObjectFixture, public testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    SceneObjectFixture::SetUp();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  }
  // The images node `node` of `model` queues on layer 0 at `time`.
  std::vector<uint32_t> DrawNode(uint32_t model, const std::string& node, float time) {
    DestroySceneObject(Handle());
    EXPECT_NE(CreateSceneObjectWithNode(Handle(), model, Text(node), 0.0f), 0u) << node;
    Object().time = time;
    draw::ResetDrawLayers();
    DrawSceneObject(Handle());
    std::vector<uint32_t> images;
    const GuestPtr<draw::DrawLayerEntry> sentinel = draw::DrawLayerAt(0)->head;
    for (GuestPtr<draw::DrawLayerEntry> e = sentinel->next; e != sentinel && images.size() < 8; e = e->next) {
      images.push_back(e->item.image_id);
    }
    return images;
  }
};

// Every node draws exactly one picture of the held bank, and no two nodes
// of a screen share one.
TEST_P(DemoScreenPicturesTest, EveryNodeDrawsAPictureOfItsOwnFromTheHeldBank) {
  const ScreenCase& c = GetParam();
  const BankSizes sizes = ReadBankSizes(c.image_bank);
  const uint32_t first = banks_.Install(c.scene_bank, tools::DemoSceneBanks()[c.scene_bank].second);
  for (const ModelNodes& model : c.models) {
    std::map<uint32_t, std::string> owners;
    for (const std::string& node : model.nodes) {
      SCOPED_TRACE(node);
      const std::vector<uint32_t> images = DrawNode(first + model.entry, node, model.time);
      ASSERT_EQ(images.size(), 1u);
      ExpectPictureOf(images[0], c.image_bank, sizes);
      const auto [owner, fresh] = owners.emplace(images[0], node);
      EXPECT_TRUE(fresh) << "shares its picture with " << owner->second;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DemoScreenPicturesTest,
    testing::Values(
        ScreenCase{"front-end elements",
                   2,
                   2,
                   {{16, {"msg_box"}},
                    {18, {"arw_normal", "arw_pulse", "arw_left", "arw_right"}},
                    {22, {"new_mark"}},
                    {23, {"strip"}},
                    {26, {"notice_0", "notice_1", "notice_2", "notice_3"}},
                    {32, PanelNodes()}}},
        ScreenCase{"loading screen", 5, 6, {{0, Named(tools::DemoLoadingScreenPictures())}, {1, {"ld_bg", "fe_menu"}}}},
        ScreenCase{"name entry", 6, 8, {{0, Named(tools::DemoNameEntryPictures())}, {1, {"base", "rk3"}}}},
        // The scene's cards each show over their own span only.
        ScreenCase{"options scene",
                   10,
                   12,
                   {{0, {"sc_card0", "sc_caption"}},
                    {0, {"sc_card1"}, tools::kDemoSceneCardSpan * 1.5f},
                    {0, {"sc_card2"}, tools::kDemoSceneCardSpan * 2.5f}}},
        ScreenCase{"stage events",
                   2,
                   2,
                   {{tools::kDemoChoiceMarkerEntry,
                     {"mk_frame", "mk_frame_ld", "mk_left", "mk_right", "mk_out_a", "mk_out_a8", "mk_out_a15", "mk_out_b",
                      "mk_out_b8", "mk_out_b15", "mk_lead"}},
                    {tools::kDemoLeadInEntry, {"lead_in"}},
                    {tools::kDemoReadyEntry, {"ready"}},
                    {tools::kDemoClosingEntry, {"closing"}},
                    {tools::kDemoBannerEntry,
                     {"bn_title", "bn_st00", "bn_st01", "bn_st02", "bn_st03", "bn_st04", "bn_st05", "bn_frame"}}}}));

// The one-of-each-kind models (every scene bank without authored screens)
// name two pictures each, none shared: bank 5's for the selection's bank 4,
// which the selection screen holds with it (there the model is entry 1,
// after the selection scene's main figure), else bank 2's, which stays
// loaded. Bank 7 holds the stage director's models instead.
TEST(DemoKindModelPicturesTest, EachNamesTwoPicturesOfItsOwnInAHeldBank) {
  const auto banks = tools::DemoSceneBanks();
  const std::map<uint32_t, BankSizes> sizes = {{2, ReadBankSizes(2)}, {5, ReadBankSizes(5)}};
  std::set<uint32_t> seen;
  for (uint32_t scene_bank : {0u, 1u, 4u, 9u}) {
    SCOPED_TRACE(scene_bank);
    const tools::SceneModelSpec& model = banks[scene_bank].second.models[scene_bank == 4 ? 1 : 0];
    ASSERT_EQ(model.meshes.size(), 1u);
    ASSERT_EQ(model.meshes[0].frames.size(), 2u);
    const uint32_t held = scene_bank == 4 ? 5 : 2;
    for (const tools::FrameSpec& frame : model.meshes[0].frames) {
      ExpectPictureOf(static_cast<uint32_t>(frame.index), held, sizes.at(held));
      EXPECT_TRUE(seen.insert(static_cast<uint32_t>(frame.index)).second) << std::hex << frame.index;
    }
  }
}

// Bank 2's entries each hold the picture meant for them: the front end's
// elements and the kind models take entries of their own, so the stage
// results' sprites at the entries the game names keep their pictures.
TEST(DemoBankTwoEntriesTest, ElementPicturesLeaveTheGamesSpritesTheirEntries) {
  struct Entry {
    uint32_t entry;
    float width;
    float height;
  };
  std::vector<Entry> cases = {{tools::kDemoMeasureBoxImage, 600, 150},     {tools::kDemoMarkerImage, 64, 24},
                              {tools::kDemoTextStripImage, 1040, 64},      {0x382, 48, 48},  // a rank
                              {0x37B, 48, 48},                              {0x383, 36, 48},  // a large digit
                              {0x387, 36, 48},                              {0x3CA, 64, 64},  // an item
                              {0x3DE, 64, 64},                              {tools::kDemoHighlightImage, 320, 36}};
  for (uint32_t kind = 0; kind < tools::kDemoPanelKinds; ++kind) {
    cases.push_back({tools::kDemoPanelImages + kind, tools::kDemoPanelWidth, tools::kDemoPanelHeight});
  }
  for (uint32_t k = 0; k < 4; ++k) cases.push_back({tools::kDemoArrowImages + k, 32, 32});
  for (uint32_t k = 0; k < tools::kDemoUnlockNoticeKinds; ++k) {
    cases.push_back({tools::kDemoUnlockNoticeImages + k, 480, 72});
  }
  // The unlock list's lock, its first and its second-to-last item icons,
  // and the game options' frame; the last icon's entry is a row title's.
  for (uint32_t entry : {0x27Fu, 0x280u, 0x2A1u}) cases.push_back({entry, 48, 48});
  cases.push_back({0x328, 320, 48});
  for (uint32_t scene_bank : {0u, 1u, 2u, 7u, 9u, 10u}) {
    const auto entry = static_cast<uint32_t>(tools::DemoKindModelImage(scene_bank)) & 0xFFFF;
    cases.push_back({entry, 160, 40});
    cases.push_back({entry + 1, 160, 40});
  }
  const std::vector<tools::ScreenPicture> stage_events = tools::DemoStageEventPictures();
  for (size_t k = 0; k < stage_events.size(); ++k) {
    cases.push_back({tools::kDemoStageEventImages + static_cast<uint32_t>(k), static_cast<float>(stage_events[k].width),
                     static_cast<float>(stage_events[k].height)});
  }
  const BankSizes sizes = ReadBankSizes(2);
  for (const Entry& c : cases) {
    ASSERT_LT(c.entry, sizes.entries.size()) << std::hex << c.entry;
    EXPECT_EQ(sizes.entries[c.entry], std::make_pair(c.width, c.height)) << std::hex << c.entry;
  }
}

// Bank 8's entries that the name entry's drawing names hold the wheel's
// characters: the name's at entry 0 on, the wheel window's at 0x100 on,
// each in the order of the title image's wheel; the screen's own pictures
// take entries after them.
TEST(DemoNameEntryBankTest, TheWheelsCharactersHaveTheEntriesTheDrawingNames) {
  LoadTitleImage();
  const auto& wheel = *name_entry::NameWheelTable;
  ASSERT_EQ(tools::kDemoWheelSize, static_cast<uint32_t>(name_entry::kWheelSize));
  EXPECT_EQ(std::string(wheel.begin(), wheel.begin() + tools::kDemoNameWheel.size()), tools::kDemoNameWheel);
  EXPECT_EQ(wheel[tools::kDemoNameWheel.size()], name_entry::kDeleteMark);
  EXPECT_EQ(wheel[tools::kDemoNameWheel.size() + 1], name_entry::kEndMark);
  const BankSizes sizes = ReadBankSizes(tools::kDemoNameEntryImageBank);
  const auto size = [](uint32_t texels) { return std::make_pair(static_cast<float>(texels), static_cast<float>(texels)); };
  for (int32_t i = 0; i < name_entry::kWheelSize; ++i) {
    SCOPED_TRACE(i);
    const uint32_t character = (*name_entry::kNameCharSprites)[static_cast<size_t>(i)];
    const uint32_t window = (*name_entry::kWheelSprites)[static_cast<size_t>(i)];
    EXPECT_EQ(character, tools::kDemoNameEntryImageBank << 16 | (tools::kDemoNameCharEntry + static_cast<uint32_t>(i)));
    EXPECT_EQ(window, tools::kDemoNameEntryImageBank << 16 | (tools::kDemoWheelWindowEntry + static_cast<uint32_t>(i)));
    ASSERT_LT(window & 0xFFFF, sizes.entries.size());
    EXPECT_EQ(sizes.entries[character & 0xFFFF], size(tools::kDemoNameCharSize));
    EXPECT_EQ(sizes.entries[window & 0xFFFF], size(tools::kDemoWheelGlyphSize));
  }
  EXPECT_GE(static_cast<uint32_t>(tools::DemoScreenPictureImage(tools::kDemoNameEntryImageBank, 0)) & 0xFFFF,
            tools::kDemoWheelWindowEntry + tools::kDemoWheelSize);
}

}  // namespace
}  // namespace korvend::scene::test
