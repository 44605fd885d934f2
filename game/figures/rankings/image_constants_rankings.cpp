/*
 * Defines the ranking display's constant data: node names, scroll and fade rates, row layout and
 * sprite tables. Small constexpr builders make the regular tables, so a sprite run is given by its
 * first id and length, and the place nodes by a head and a number. Several tables depend on each
 * other by position: a character's index in the glyph order is also its index in both glyph sprite
 * tables.
 */
#include "game/figures/rankings/image_constants_rankings.h"

#include "game/figures/activities/image_constants_results.h"

#include <string_view>

namespace korvend::figures {
namespace {

using core::MakeImageText;

// Bank 7, the asset slot paired with scene bank 6: the digits from 0x170,
// the look icons from 0x180, the titles from 0x190, the large and small
// characters from 0x200 and 0x240.
constexpr uint32_t kRankingSpriteBank = 0x00070000;
constexpr uint32_t kDigits = 0x170;
constexpr uint32_t kLargeGlyphs = 0x200;
constexpr uint32_t kSmallGlyphs = 0x240;
constexpr uint32_t kLookIcons = 0x180;
constexpr uint32_t kTitles = 0x190;

// N consecutive ids from `first` in the ranking bank: Sprites<10>(0x170) gives 0x00070170 to
// 0x00070179. The OR acts as an addition only while first + i stays below 0x10000.
template <size_t N>
constexpr std::array<be_u32, N> Sprites(uint32_t first) {
  std::array<be_u32, N> ids{};
  for (size_t i = 0; i < N; ++i) ids[i] = be_u32{kRankingSpriteBank | (first + static_cast<uint32_t>(i))};
  return ids;
}

// Copies without a length check; the characters after the text stay zero, so it must be shorter
// than the 12 places to end in a zero.
constexpr RankingName Name(std::string_view text) {
  RankingName name{};
  for (size_t k = 0; k < text.size(); ++k) name[k] = text[k];
  return name;
}

// Appends two decimal digits, so k must lie in 0..99: head "rk_place" with k = 7 gives
// "rk_place07", 10 of the 12 characters.
constexpr RankingName Numbered(std::string_view head, int32_t k) {
  RankingName name = Name(head);
  name[head.size()] = static_cast<char>('0' + k / 10);
  name[head.size() + 1] = static_cast<char>('0' + k % 10);
  return name;
}

constexpr std::array<RankingName, kRankingPlaces> RankNodes() {
  std::array<RankingName, kRankingPlaces> nodes{};
  for (int32_t k = 0; k < kRankingPlaces; ++k) nodes[static_cast<size_t>(k)] = Numbered("rk_place", k);
  return nodes;
}

// The name entry's character order: a saved name holds its characters.
constexpr std::array<char, kGlyphOrderLength> GlyphOrder() {
  // Moving a character here means moving its sprite in both glyph runs. '0' is at index 26, so its
  // large sprite is 0x200 + 26 = 0x21A.
  constexpr std::string_view order = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?-_&'*+/:#@$%=";
  static_assert(order.size() == kGlyphOrderLength);
  std::array<char, kGlyphOrderLength> table{};
  for (size_t k = 0; k < order.size(); ++k) table[k] = order[k];
  return table;
}

// Address of the k-th eight-character label in the result panel's table; the labels are referenced
// in place, not copied.
uint32_t Label(int32_t k) { return kResultPanelLabels.address() + static_cast<uint32_t>(k) * sizeof(core::ImageText<8>); }

}  // namespace

ImageConstant<RankingObjectNodes> kRankingObjectNodes{
    "kRankingObjectNodes", {Name("rk_head"), Name("rk_you"), Name("rk_board"), Name("rk_one"), Name("rk_two")}};
// Filled by a function because the values are addresses of another constant's entries.
text::LinkedImageConstant<std::array<be_u32, 4>> kRankingObjectAnims{
    "kRankingObjectAnims", [](std::array<be_u32, 4>& a) {
      for (int32_t k = 0; k < 4; ++k) a[static_cast<size_t>(k)] = be_u32{Label(k)};
    }};
// On the boards' layer (kPanelBankD), under the front end's screens.
ImageConstant<be_f32> kRankViewObjectLayer{"kRankViewObjectLayer", be_f32{10.0f}};

ImageConstant<RankingName> kVariantRowNode{"kVariantRowNode", Name("rk_row")};
ImageConstant<std::array<RankingName, kRankingPlaces>> kVariantRankNodes{"kVariantRankNodes", RankNodes()};
ImageConstant<RankingName> kVariantSelectNode{"kVariantSelectNode", Name("rk_frame")};
ImageConstant<RankingName> kVariantStageNode{"kVariantStageNode", Name("rk_board")};
ImageConstant<std::array<RankingName, 2>> kVariantStageTableNodes{"kVariantStageTableNodes",
                                                                  {Name("rk_one"), Name("rk_two")}};
ImageConstant<core::ImageText<8>> kVariantRowAnimAlt{"kVariantRowAnimAlt", MakeImageText<8>("alt_s")};

// With the pitch below rounded up to 112 by its users, 4 per frame moves the table one row in 28
// frames.
ImageConstant<be_f32> kVariantScrollSpeed{"kVariantScrollSpeed", be_f32{4.0f}};
ImageConstant<be_f32> kVariantRowStepD{"kVariantRowStepD", be_f32{111.5f}};
// A fade from 1 to 0 takes about 20 frames with this step and about 30 with the next one.
ImageConstant<be_f32> kVariantFadeStepA{"kVariantFadeStepA", be_f32{0.05f}};
ImageConstant<be_f64> kVariantFadeStepB{"kVariantFadeStepB", be_f64{1.0 / 30.0}};
ImageConstant<be_f32> kVariantRowCoord{"kVariantRowCoord", be_f32{0.0f}};
ImageConstant<std::array<be_f32, 2>> kVariantRankOffset{"kVariantRankOffset", {be_f32{40.0f}, be_f32{0.0f}}};

// Initialised by position, so the order must match the struct's fields. Large names put their
// three glyphs at x 110, 166 and 222, before the icon at 290; paired names use 110, 150 and 190,
// before the icons at 230.
ImageConstant<RankingRowLayout> kRankingRowLayout{
    "kRankingRowLayout",
    {{be_f32{110.0f}, be_f32{0.0f}},
     {be_f32{290.0f}, be_f32{0.0f}},
     {{be_f32{110.0f}, be_f32{-16.0f}}, {be_f32{110.0f}, be_f32{20.0f}}},
     {{be_f32{230.0f}, be_f32{-16.0f}}, {be_f32{230.0f}, be_f32{20.0f}}},
     {be_f32{280.0f}, be_f32{2.0f}},
     {be_f32{600.0f}, be_f32{0.0f}},
     {be_f32{730.0f}, be_f32{0.0f}},
     {be_f32{770.0f}, be_f32{0.0f}},
     be_f32{56.0f},
     be_f32{40.0f},
     be_f32{16.0f},
     be_f32{11.0f}}};
ImageConstant<core::ImageText<8>> kRankingBadgePart{"kRankingBadgePart", MakeImageText<8>("p_badge")};
ImageConstant<be_f32> kRankingRevealStart{"kRankingRevealStart", be_f32{10.0f}};
ImageConstant<be_f32> kRankingRevealEnd{"kRankingRevealEnd", be_f32{30.0f}};
// Must be 1 / (end - start): 20 frames times 0.05 reaches exactly full opacity, so there is no
// jump when the reveal ends.
ImageConstant<be_f32> kRankingRevealRate{"kRankingRevealRate", be_f32{0.05f}};
ImageConstant<be_f32> kRankingOpacityScale{"kRankingOpacityScale", be_f32{255.0f}};

ImageConstant<std::array<char, kGlyphOrderLength>> kRankingGlyphOrder{"kRankingGlyphOrder", GlyphOrder()};
// One entry longer than the character order: the last, index 54 (kMissingGlyph), stands for
// characters that the order lacks.
ImageConstant<std::array<be_u32, kGlyphOrderLength + 1>> kRankingGlyphsOne{
    "kRankingGlyphsOne", Sprites<kGlyphOrderLength + 1>(kLargeGlyphs)};
ImageConstant<std::array<be_u32, kGlyphOrderLength + 1>> kRankingGlyphsTwo{
    "kRankingGlyphsTwo", Sprites<kGlyphOrderLength + 1>(kSmallGlyphs)};
ImageConstant<std::array<be_u32, kLookTypes * kLookVariants>> kRankingIconSprites{
    "kRankingIconSprites", Sprites<kLookTypes * kLookVariants>(kLookIcons)};
// 73 ids, 0x190 to 0x1D8 in the bank; the row drawing's title limit has to match this length.
ImageConstant<std::array<be_u32, 73>> kRankingTitleSprites{"kRankingTitleSprites", Sprites<73>(kTitles)};
ImageConstant<RankingFormat> kRankingScoreFormat{"kRankingScoreFormat", MakeImageText<8>("%d")};
ImageConstant<RankingFormat> kRankingTallyFormat{"kRankingTallyFormat", MakeImageText<8>("%d")};
ImageConstant<std::array<be_u32, 10>> kRankingScoreDigits{"kRankingScoreDigits", Sprites<10>(kDigits)};
ImageConstant<std::array<be_u32, 10>> kRankingTallyDigits{"kRankingTallyDigits", Sprites<10>(kDigits)};

}  // namespace korvend::figures
