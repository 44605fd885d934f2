/*
 * Describes the result boards' panels as tables of nodes and turns them into a list of pictures
 * and one model of picture groups. The two families share the first table's nodes and pictures and
 * differ in their group names and in the own panel's item parts; the reveal and score rank nodes
 * follow once, under their own names. Images are numbered by position, so the model has to walk
 * the tables in the order the picture list does.
 */
#include "tools/demo_result_board_models.h"

#include "tools/demo_picture_models.h"

#include <string>

namespace korvend::tools {
namespace {

// Intro 0-20, loop 20-60, outro 60-80.
constexpr float kPanelEnd = 80.0f;

// Idle spans the same 20 to 60 as the loop, and out_e falls on kPanelEnd, so a change to one time
// touches the others.
std::vector<LabelSpec> PanelLabels() {
  return {{0.0f, "in_s"},    {20.0f, "in_e"},   {20.0f, "loop_s"}, {60.0f, "loop_e"},
          {60.0f, "out_s"},  {80.0f, "out_e"},  {20.0f, "idle_s"}, {60.0f, "idle_e"}};
}

// The own panel's item parts: numbers right-aligned at their point, signs
// at theirs; a reference of up to three digits reads right after the slash,
// with the HITS sign behind it.
std::vector<PlacedLocator> OwnPanelParts(float x, float y) {
  // With the panel at 360, 200 the slash is at 630 and, 20 wide, ends at 650; the total ends at
  // 700, which leaves 50 for its digits, and the HITS sign is at 730.
  return {{"p_score", x + 500.0f, y + 40.0f}, {"p_stat", x + 250.0f, y + 120.0f},
          {"p_slash", x + 270.0f, y + 124.0f}, {"p_total", x + 340.0f, y + 120.0f},
          {"p_count", x + 370.0f, y + 124.0f}, {"p_ratio", x + 330.0f, y + 190.0f},
          {"p_pct", x + 350.0f, y + 194.0f},   {"p_tag", x + 30.0f, y + 44.0f}};
}

// The panel board's item parts, around the key's item board in the
// middle: the score over it, the time to its left, the tallies and their
// grade signs to its right (numbers right-aligned at their point, the time
// reading on from its).
std::vector<PlacedLocator> PanelBoardParts(float x, float y) {
  // A tally and its grade share a line, the grade 50 to the right; the third grade shares the
  // time's line at y + 200.
  return {{"p_score", x + 500.0f, y + 12.0f},   {"p_tally_a", x + 430.0f, y + 100.0f},
          {"p_tally_b", x + 430.0f, y + 150.0f}, {"p_min", x + 30.0f, y + 200.0f},
          {"p_sep1", x + 56.0f, y + 200.0f},     {"p_sec", x + 74.0f, y + 200.0f},
          {"p_sep2", x + 127.0f, y + 200.0f},    {"p_frac", x + 145.0f, y + 200.0f},
          {"p_grade_a", x + 480.0f, y + 100.0f}, {"p_grade_b", x + 480.0f, y + 150.0f},
          {"p_grade_t", x + 480.0f, y + 200.0f}};
}

// Any family other than sr_ gets the panel board's layout.
std::vector<PlacedLocator> FamilyPanelParts(const std::string& family, float x, float y) {
  return family == "sr_" ? OwnPanelParts(x, y) : PanelBoardParts(x, y);
}

// `suffix` follows the family's prefix for the first table's nodes but is the whole group name for
// the reveal table's.
struct PanelNode {
  std::string suffix;
  std::string text;
  float x, y;
  uint32_t width, height;
};

std::vector<PanelNode> Nodes() {
  // Player 1's panel spans 60 to 620 and player 2's 660 to 1220; the 200-wide WIN at 240 is
  // centred under the first, on 340. A node added here also shifts the reveal pictures' entries,
  // which start after this table.
  return {{"pnl", "", 360.0f, 200.0f, 560, 260},      {"pnl1", "", 60.0f, 200.0f, 560, 260},
          {"pnl2", "", 660.0f, 200.0f, 560, 260},     {"dim1", "1P", 60.0f, 200.0f, 560, 260},
          {"dim2", "2P", 660.0f, 200.0f, 560, 260},   {"you1", "YOU", 80.0f, 170.0f, 96, 32},
          {"you2", "YOU", 680.0f, 170.0f, 96, 32},    {"win1", "WIN", 240.0f, 480.0f, 200, 56},
          {"win2", "WIN", 840.0f, 480.0f, 200, 56},   {"lose1", "LOSE", 240.0f, 480.0f, 200, 56},
          {"lose2", "LOSE", 840.0f, 480.0f, 200, 56}, {"tie", "DRAW", 540.0f, 480.0f, 200, 56}};
}

// The score rank's reveal badges, its panel, second look and rank objects.
std::vector<PanelNode> RevealNodes() {
  return {{"rv_first", "RESULT", 520.0f, 140.0f, 240, 48},  {"rv_second", "RANK", 520.0f, 140.0f, 240, 48},
          {"rv_p1", "1P", 480.0f, 150.0f, 40, 28},          {"rv_p2", "2P", 760.0f, 150.0f, 40, 28},
          {"rv_rank0", "TOP", 560.0f, 200.0f, 160, 48},     {"rv_rank1", "HIGH", 560.0f, 200.0f, 160, 48},
          {"rv_rank2", "GOOD", 560.0f, 200.0f, 160, 48},    {"rv_rank3", "RANKED", 560.0f, 200.0f, 160, 48},
          {"rv_won", "WON", 240.0f, 540.0f, 160, 48},       {"rv_lost", "LOST", 840.0f, 540.0f, 160, 48},
          {"rv_tie", "EVEN", 540.0f, 540.0f, 200, 48},
          {"sk_pnl", "", 360.0f, 200.0f, 560, 260},         {"sk_look", "AWARDS", 360.0f, 200.0f, 560, 260},
          {"sk_rank0", "1ST", 380.0f, 470.0f, 120, 48},     {"sk_rank1", "2ND", 380.0f, 470.0f, 120, 48},
          {"sk_rank2", "3RD", 380.0f, 470.0f, 120, 48},     {"sk_rank3", "RANKED", 380.0f, 470.0f, 120, 48}};
}

// The score rank's panel parts: the eleven items and the awards' start.
std::vector<PlacedLocator> ScoreRankParts(float x, float y) {
  // sk_pnl and sk_look both sit at 360, 200, so a part has the same point under either: p_awards
  // is at 400, 260.
  return {{"p_score", x + 500.0f, y + 40.0f},   {"p_tally_a", x + 250.0f, y + 110.0f},
          {"p_tally_b", x + 250.0f, y + 160.0f}, {"p_min", x + 300.0f, y + 210.0f},
          {"p_sec", x + 360.0f, y + 210.0f},     {"p_frac", x + 420.0f, y + 210.0f},
          {"p_sep1", x + 338.0f, y + 210.0f},    {"p_sep2", x + 398.0f, y + 210.0f},
          {"p_grade_a", x + 300.0f, y + 110.0f}, {"p_grade_b", x + 300.0f, y + 160.0f},
          {"p_grade_t", x + 500.0f, y + 210.0f}, {"p_awards", x + 40.0f, y + 60.0f}};
}

}  // namespace

std::vector<ScreenPicture> DemoResultBoardPictures() {
  std::vector<ScreenPicture> pictures;
  for (const PanelNode& node : Nodes()) pictures.push_back({node.suffix, node.text, node.x, node.y, node.width, node.height});
  // Twelve nodes come before these, so rv_first takes entry 0x56C, where the model starts its
  // reveal images too.
  for (const PanelNode& node : RevealNodes()) {
    pictures.push_back({node.suffix, node.text, node.x, node.y, node.width, node.height});
  }
  return pictures;
}

std::vector<ScreenPicture> DemoResultBoardSigns() {
  return {{"count", "HITS", 0.0f, 0.0f, 64, 28},
          {"tag", "STAGE RESULT", 0.0f, 0.0f, 224, 32},
          {"pct", "%", 0.0f, 0.0f, 24, 28},
          {"slash", "/", 0.0f, 0.0f, 20, 28}};
}

void AddResultBoardModels(ScenePackageSpec& bank2) {
  std::vector<PictureGroupSpec> groups;
  for (const char* family : {"sr_", "pb_"}) {
    // Starts over for each family, so sr_pnl and pb_pnl both show image 0x20560.
    int32_t image = static_cast<int32_t>(2u << 16 | kDemoResultBoardImages);
    for (const PanelNode& node : Nodes()) {
      const std::vector<PlacedLocator> parts =
          node.suffix == "pnl" ? FamilyPanelParts(family, node.x, node.y) : std::vector<PlacedLocator>{};
      groups.push_back({family + node.suffix, parts, image++, node.x, node.y});
    }
  }
  int32_t image = static_cast<int32_t>(2u << 16 | (kDemoResultBoardImages + static_cast<uint32_t>(Nodes().size())));
  for (const PanelNode& node : RevealNodes()) {
    const std::vector<PlacedLocator> parts =
        node.suffix == "sk_pnl" || node.suffix == "sk_look" ? ScoreRankParts(node.x, node.y) : std::vector<PlacedLocator>{};
    groups.push_back({node.suffix, parts, image++, node.x, node.y});
  }
  // Only ever grows the bank: one that is already longer keeps its models past 0x22, which a plain
  // resize would cut off. A bank of one model grows to 35, with placeholders at 1 to 34.
  if (bank2.models.size() <= kDemoResultBoardEntry) {
    bank2.models.resize(kDemoResultBoardEntry + 1,
                        MakeGroupedModel({{"placeholder", {}}}, {}, 50.0f, {{"placeholder", -1}}));
  }
  bank2.models[kDemoResultBoardEntry] = MakePictureGroupModel(groups, PanelLabels(), kPanelEnd);
}

}  // namespace korvend::tools
