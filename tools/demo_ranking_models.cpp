/*
 * Builds the ranking display's pictures, each with its entry in image bank 7, and the groups and
 * model that point back at those entries. Only the entry numbers tie the two sides together, so
 * both count from the same base constants. The figure's parts come from one table that the picture
 * list and the model walk in the same order, which gives a part and its picture the same number.
 */
#include "tools/demo_ranking_models.h"

#include <string>

namespace korvend::tools {
namespace {

// Each base leaves room for its run before the next one starts: 73 titles from 0x190 end at 0x1D8,
// 55 large glyphs from 0x200 at 0x236. A run that grows into the next base would give two pictures
// one entry.
constexpr uint32_t kDigits = 0x170;
constexpr uint32_t kIcons = 0x180;
constexpr uint32_t kTitles = 0x190;
constexpr uint32_t kLargeGlyphs = 0x200;
constexpr uint32_t kSmallGlyphs = 0x240;
constexpr uint32_t kBadges = 0x280;
constexpr uint32_t kFigureParts = 0x2A0;
constexpr int32_t kPlaces = 20;
constexpr int32_t kTitleCount = 73;
constexpr int32_t kGlyphs = 55;
// In 0-30 (the rows' reveal), idle and loop 30-70, out 70-90.
constexpr float kEndTime = 90.0f;

// The name entry's character order; glyph 54 marks a character missing from it.
const std::string kGlyphOrder = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?-_&'*+/:#@$%=";

// The bank fills the bits from 16 up, so badge 0 is 0x70280.
int32_t Image(uint32_t entry) { return static_cast<int32_t>(kDemoRankingImageBank << 16 | entry); }

// `k` counts from 0, so 0 gives 1ST. The whole number is compared, so 11 to 13 take TH, and 20
// places never reach 21.
std::string Place(int32_t k) {
  const int32_t n = k + 1;
  const char* tail = n == 1 ? "ST" : n == 2 ? "ND" : n == 3 ? "RD" : "TH";
  return std::to_string(n) + tail;
}

struct FigurePart {
  std::string node, text;
  float x, y;
  uint32_t width, height;
  bool boxed;
};
std::vector<FigurePart> FigureParts() {
  // The frame reaches 8 past the row at each side and 6 above and below, so the two move together.
  return {{"rk_row", "", 140.0f, 110.0f, 1000, 96, true},
          {"rk_frame", "", 132.0f, 104.0f, 1016, 108, true},
          {"rk_board", "RANKING", 440.0f, 24.0f, 400, 64, false},
          {"rk_one", "1 PLAYER", 980.0f, 40.0f, 200, 40, false},
          {"rk_two", "2 PLAYERS", 980.0f, 40.0f, 200, 40, false},
          {"rk_head", "YOUR RANK", 440.0f, 24.0f, 400, 64, false},
          {"rk_you", "YOU", 60.0f, 40.0f, 120, 40, false}};
}

}  // namespace

std::vector<RankingPicture> DemoRankingPictures() {
  std::vector<RankingPicture> pictures;
  for (uint32_t d = 0; d < 10; ++d) pictures.push_back({kDigits + d, {"", std::to_string(d), 0, 0, 24, 32}});
  const char* types = "ABC";
  for (uint32_t k = 0; k < 12; ++k) {
    // Four numbers to a letter: k = 5 gives B2.
    pictures.push_back({kIcons + k, {"", std::string(1, types[k / 4]) + std::to_string(k % 4 + 1), 0, 0, 40, 40}});
  }
  for (int32_t k = 0; k < kTitleCount; ++k) {
    pictures.push_back({kTitles + static_cast<uint32_t>(k), {"", std::to_string(k), 0, 0, 30, 30}});
  }
  for (int32_t k = 0; k < kGlyphs; ++k) {
    const std::string c = k < static_cast<int32_t>(kGlyphOrder.size()) ? std::string(1, kGlyphOrder[k]) : "?";
    pictures.push_back({kLargeGlyphs + static_cast<uint32_t>(k), {"", c, 0, 0, 40, 48}});
    pictures.push_back({kSmallGlyphs + static_cast<uint32_t>(k), {"", c, 0, 0, 28, 32}});
  }
  for (int32_t k = 0; k < kPlaces; ++k) {
    pictures.push_back({kBadges + static_cast<uint32_t>(k), {"", Place(k), 0, 0, 96, 64}, true});
  }
  uint32_t entry = kFigureParts;
  for (const FigurePart& p : FigureParts()) {
    pictures.push_back({entry++, {p.node, p.text, p.x, p.y, p.width, p.height}, p.boxed});
  }
  return pictures;
}

std::vector<LabelSpec> DemoRankingLabels() {
  return {{0.0f, "in_s"},    {30.0f, "in_e"},   {30.0f, "idle_s"}, {70.0f, "idle_e"}, {30.0f, "loop_s"},
          {70.0f, "loop_e"}, {70.0f, "out_s"},  {90.0f, "out_e"},  {15.0f, "alt_s"}};
}

std::vector<PictureGroupSpec> DemoRankBadgeGroups() {
  std::vector<PictureGroupSpec> groups;
  for (int32_t k = 0; k < kPlaces; ++k) {
    const std::string n = std::to_string(k);
    groups.push_back({"rk_place" + std::string(k < 10 ? "0" : "") + n, {}, Image(kBadges + static_cast<uint32_t>(k))});
  }
  return groups;
}

SceneModelSpec DemoRankingFigureModel() {
  std::vector<PictureGroupSpec> groups;
  uint32_t entry = kFigureParts;
  for (const FigurePart& p : FigureParts()) {
    std::vector<PlacedLocator> parts;
    // The row is 96 high and a badge 64, so 16 is half of what is left over.
    if (p.node == "rk_row") parts.push_back({"p_badge", p.x + 20.0f, p.y + 16.0f});
    groups.push_back({p.node, parts, Image(entry++), p.x, p.y});
  }
  return MakePictureGroupModel(groups, DemoRankingLabels(), kEndTime);
}

}  // namespace korvend::tools
