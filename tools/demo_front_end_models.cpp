#include "tools/demo_front_end_models.h"

#include "tools/demo_activity_markers.h"
#include "tools/demo_picture_banks.h"
#include "tools/demo_picture_models.h"

#include <cstdio>
#include <string>
#include <vector>

namespace korvend::tools {
namespace {

// Intro 0-10, loop 10-40, outro 40-50: the panels' and the strip's ranges.
const std::vector<LabelSpec>& PanelLabels() {
  static const std::vector<LabelSpec> labels = {{0.0f, "in_s"},    {10.0f, "in_e"},  {10.0f, "loop_s"},
                                                {40.0f, "loop_e"}, {40.0f, "out_s"}, {50.0f, "out_e"}};
  return labels;
}

// The options' parts: the settings panel's label column and the column its
// values end at (the value format aligns them right), the information
// pages' placed texts, text boxes and page lines (each page's number at the
// left; page 0's topic, a value, ends at its second box's right edge).
constexpr int kSettingsKind = 18;
constexpr int kPresetTableKind = 17;
constexpr int kFirstPageKind = 27;
constexpr int kLastPageKind = 29;

void AddOptionsParts(int kind, std::vector<PlacedLocator>& parts) {
  if (kind == kSettingsKind) {
    parts.push_back({"p_label", 260.0f, 196.0f});
    parts.push_back({"p_value", 960.0f, 196.0f});
  }
  if (kind == kPresetTableKind) {
    parts.push_back({"p_text0", 260.0f, 196.0f});
    parts.push_back({"p_text1", 960.0f, 196.0f});
  }
  if (kind < kFirstPageKind || kind > kLastPageKind) return;
  const std::vector<PlacedLocator> page = {
      {"p_title", 240.0f, 170.0f}, {"p_sub1", 240.0f, 222.0f},  {"p_sub2", 660.0f, 222.0f},
      {"p_text0", 240.0f, 256.0f}, {"p_text1", 620.0f, 390.0f}, {"p_box2a", 660.0f, 256.0f},
      {"p_box2b", 1040.0f, 390.0f}, {"p_line0a", 1040.0f, 420.0f}, {"p_line0b", 240.0f, 420.0f},
      {"p_line1", 240.0f, 420.0f}, {"p_line2", 240.0f, 420.0f}};
  parts.insert(parts.end(), page.begin(), page.end());
}

constexpr int32_t kBankTwo = 2 << 16;

int32_t BankTwoImage(uint32_t entry) { return kBankTwo | static_cast<int32_t>(entry); }

// The menus' list kinds, whose highlight starts just before the rows' labels.
bool IsMenuListKind(int kind) { return kind == 3 || kind == 5 || kind == 11; }

constexpr int kChoiceKind = 3;
constexpr int kRankingMarkerKind = 10;
constexpr int kHeaderKind = 10;
constexpr int kTextPanelKind = 9;
constexpr int kRankingListKind = 21;
constexpr int kResultsStageEndKind = 19;
constexpr int kResultsMenuKind = 20;
constexpr int kOverlayMessageKind = 22;
constexpr int kCompletionKind = 25;
constexpr int kCollectionGridKind = 26;
constexpr int kPauseWindowKind = 12;
constexpr int kUnlockGridKind = 23;
constexpr int kGameOptionsListKind = 24;

// The results screen's points 1..15: the large value, two values, minutes,
// seconds and tenths, the separators, three ranks, the row's title, the
// entry's two words and the stage-event counter.
std::vector<PlacedLocator> ResultsPoints() {
  return {{"p_res01", 800.0f, 170.0f}, {"p_res02", 800.0f, 240.0f}, {"p_res03", 800.0f, 290.0f},
          {"p_res04", 560.0f, 350.0f}, {"p_res05", 640.0f, 350.0f}, {"p_res06", 720.0f, 350.0f},
          {"p_res07", 613.0f, 350.0f}, {"p_res08", 693.0f, 350.0f}, {"p_res09", 880.0f, 170.0f},
          {"p_res10", 880.0f, 240.0f}, {"p_res11", 880.0f, 290.0f}, {"p_res12", 380.0f, 440.0f},
          {"p_res13", 760.0f, 440.0f}, {"p_res14", 880.0f, 440.0f}, {"p_res15", 1000.0f, 440.0f}};
}

// The ranking list's points: the view's label between its arrows, the four
// columns (the first line's height), the total, the status text's box.
std::vector<PlacedLocator> RankingListPoints() {
  return {{"p_rk_view", 560.0f, 170.0f},  {"p_rk_arl", 520.0f, 172.0f},   {"p_rk_arr", 800.0f, 172.0f},
          {"p_rk_col1", 240.0f, 220.0f},  {"p_rk_col2", 340.0f, 220.0f},  {"p_rk_col3", 640.0f, 220.0f},
          {"p_rk_col4", 840.0f, 220.0f},  {"p_rk_total", 240.0f, 560.0f}, {"p_rk_box_a", 240.0f, 260.0f},
          {"p_rk_box_b", 1040.0f, 420.0f}};
}

// The points of the kinds the stage results, the ranking screen and the
// choice prompt open.
std::vector<PlacedLocator> KindPoints(int kind) {
  if (kind == kChoiceKind) return {{"p_choice_a", 240.0f, 200.0f}, {"p_choice_b", 560.0f, 200.0f}};
  if (kind == kRankingMarkerKind) return {{"p_rk_mark", 520.0f, 96.0f}};
  if (kind == kRankingListKind) return RankingListPoints();
  if (kind == kResultsStageEndKind || kind == kResultsMenuKind) return ResultsPoints();
  if (kind == kOverlayMessageKind) return {{"p_msg_a", 340.0f, 300.0f}, {"p_msg_b", 940.0f, 420.0f}};
  // The completion message's box, and the unlock list's notice text.
  if (kind == kCompletionKind) {
    return {{"p_msg_a", 340.0f, 300.0f}, {"p_msg_b", 940.0f, 420.0f}, {"p_name", 340.0f, 240.0f}};
  }
  if (kind == kPauseWindowKind) {
    return {{"p_ps_first", 0.0f, 190.0f}, {"p_ps_last", 0.0f, 394.0f}, {"p_ps_col", 520.0f, 0.0f}};
  }
  if (kind == kCollectionGridKind) {
    return {{"p_grid", 280.0f, 250.0f}, {"p_desc_ul", 240.0f, 480.0f}, {"p_desc_lr", 1040.0f, 560.0f}};
  }
  // The unlock list's grid with the item's name and condition above, clear
  // of the header's line and of the cursor on the first row, and its
  // progress line.
  if (kind == kUnlockGridKind) {
    return {{"p_grid_o", 260.0f, 256.0f}, {"p_name", 260.0f, 188.0f}, {"p_line", 700.0f, 560.0f}};
  }
  // The game options' fourteen rows, 34 units apart, between the
  // description's line and the help bar's text: the last one reads on the
  // help bar's upper edge.
  if (kind == kGameOptionsListKind) return {{"p_label", 260.0f, 176.0f}, {"p_value", 960.0f, 176.0f}};
  return {};
}

const std::vector<LabelSpec>& ObjectLabels() {
  static const std::vector<LabelSpec> labels = {
      {0.0f, "in_s"}, {10.0f, "in_e"}, {10.0f, "loop_s"}, {40.0f, "loop_e"}};
  return labels;
}

// A shown group `name` of the model over a picture of bank 2 at (x, y) of
// its space, with locators and labels; the root list stays last.
void AddPictureGroup(SceneModelSpec& model, const std::string& name, uint32_t image, float x, float y,
                     const std::vector<PlacedLocator>& locators, const std::vector<LabelSpec>& labels) {
  MeshSpec mesh;
  mesh.colour = {0xFF, 0xFF, 0xFF, 0xFF};
  mesh.rate = 1.0f;
  mesh.frames = {{name, 2 << 16 | static_cast<int32_t>(image)}};
  model.meshes.push_back(mesh);
  const int32_t mesh_index = static_cast<int32_t>(model.meshes.size() - 1);
  NodeListSpec root = model.lists.back();
  model.lists.pop_back();
  NodeListSpec content;
  content.nodes.push_back(MakePlacedMeshNode("", mesh_index, x, y, 1.0f, model.end_time));
  for (const PlacedLocator& locator : locators) {
    content.nodes.push_back(MakePlacedMeshNode(locator.name, 1, locator.x, locator.y, 1.0f, model.end_time));
  }
  model.lists.push_back(content);
  NodeSpec group = MakeNode(name, 3, static_cast<int32_t>(model.lists.size() - 1));
  group.end_time = model.end_time;
  group.flags = 0x0001;
  group.labels = labels;
  root.nodes.push_back(group);
  model.lists.push_back(root);
}

// The row cursor's parts on the results backdrop: "p_rowNN" for one-row
// pages, "p_rowNNa"/"b" and "p_rowNNu"/"d" for the rows of two-row pages (every name
// for every page, so the column table may change).
std::vector<PlacedLocator> RowCursorParts() {
  std::vector<PlacedLocator> parts;
  for (int page = 1; page <= 15; ++page) {
    char name[12];
    std::snprintf(name, sizeof(name), "p_row%02d", page);
    parts.push_back({name, 260.0f, 420.0f});
    for (const char* row : {"a", "u"}) parts.push_back({std::string(name) + row, 260.0f, 420.0f});
    for (const char* row : {"b", "d"}) parts.push_back({std::string(name) + row, 260.0f, 460.0f});
  }
  return parts;
}

// The bottom of a kind's box. The collection grid's, the ranking list's, the
// preset table's and the unlock grid's boxes hold their lower parts; the
// game options list's holds its fourteen rows, reaching under the help bar's
// upper edge; the menus' lists hold their last rows and the pause
// window its last row, the settings their last row; the menus' header box
// and the screens' text box hold the description's line above the rows; the
// other boxes grow with the kind.
float PanelBottom(int kind) {
  if (kind == kCollectionGridKind || kind == kRankingListKind || kind == kPresetTableKind ||
      kind == kUnlockGridKind) {
    return 580.0f;
  }
  if (kind == kGameOptionsListKind) return 648.0f;
  if (IsMenuListKind(kind) || kind == kSettingsKind) return 560.0f;
  if (kind == kPauseWindowKind) return 446.0f;
  if (kind == kHeaderKind || kind == kTextPanelKind) return 196.0f;
  return 300.0f + 8.0f * static_cast<float>(kind);
}

// The message and question boxes' kinds (all but the medium question's 5,
// which the options menu's list shares): a box of their own below the
// menus' first rows, so that a question reads apart from the list it is
// asked over; the box grows downwards with its size class.
bool IsMessageBoxKind(int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 7 || kind == 8; }
constexpr int kMediumQuestionKind = 5;
// The save storage's progress notice.
constexpr int kSaveNoticeKind = 0;
constexpr float kTextMargin = 20.0f;
constexpr float kMessageBoxLeft = 340.0f;
constexpr float kMessageBoxTop = 370.0f;
constexpr float kMessageBoxRight = 980.0f;
constexpr float kMessageBoxInset = 20.0f;
float MessageBoxBottom(int kind) { return kMessageBoxTop + 150.0f + 30.0f * static_cast<float>((kind - 1) / 3); }

PictureGroupSpec MessageBoxNode(const char* name, int kind) {
  const float bottom = MessageBoxBottom(kind);
  const float inner_left = kMessageBoxLeft + kMessageBoxInset;
  std::vector<PlacedLocator> points = {{"p_ul", inner_left, kMessageBoxTop + kMessageBoxInset},
                                       {"p_lr", kMessageBoxRight, bottom},
                                       {"p_anchor", inner_left - 10.0f, kMessageBoxTop},
                                       {"p_answer", inner_left + 20.0f, bottom - 44.0f}};
  return {name,
          points,
          BankTwoImage(kDemoPanelImages + static_cast<uint32_t>(kind)),
          kMessageBoxLeft,
          kMessageBoxTop,
          (kMessageBoxRight - kMessageBoxLeft) / static_cast<float>(kDemoPanelWidth),
          (bottom - kMessageBoxTop) / static_cast<float>(kDemoPanelHeight)};
}

// One node per panel kind with the text corners, the highlight anchor, the
// answer rows' point and the menus' header and list points, and the
// options' parts on their kinds; the kinds' boxes grow with the kind, each
// kind's frame stretched over its box from the upper-left corner.
SceneModelSpec PanelFrameModel() {
  constexpr float kLeft = 200.0f;
  constexpr float kTop = 150.0f;
  constexpr float kRight = 1080.0f;
  std::vector<PictureGroupSpec> nodes;
  for (int kind = 0; kind < 30; ++kind) {
    char name[8];
    std::snprintf(name, sizeof(name), "pnl_%02d", kind);
    if (IsMessageBoxKind(kind)) {
      nodes.push_back(MessageBoxNode(name, kind));
      continue;
    }
    const float bottom = PanelBottom(kind);
    // The menus' and the pause window's highlights start just before their
    // rows' labels.
    const float anchor_x = IsMenuListKind(kind) || kind == kPauseWindowKind ? 500.0f : 220.0f;
    // The text box's line starts inside its frame's border; the medium
    // question's text keeps a margin inside its frame and its answers sit in
    // the list's column, where the list's highlight lies.
    // The saving notice's text keeps the same margin on every side.
    float text_left = kind == kTextPanelKind ? kLeft + 12.0f : kLeft;
    const bool margined = kind == kMediumQuestionKind || kind == kSaveNoticeKind;
    if (margined) text_left = kLeft + kTextMargin;
    const float text_top = margined ? kTop + kTextMargin : kTop;
    const float text_right = kind == kSaveNoticeKind ? kRight - kTextMargin : kRight;
    const float answer_x = kind == kMediumQuestionKind ? anchor_x + 20.0f : 240.0f;
    std::vector<PlacedLocator> points = {{"p_ul", text_left, text_top},  {"p_lr", text_right, bottom},
                                         {"p_anchor", anchor_x, kTop},    {"p_answer", answer_x, bottom - 40.0f},
                                         {"p_head", 640.0f, 100.0f},      {"p_list", 520.0f, 230.0f}};
    AddOptionsParts(kind, points);
    for (const PlacedLocator& point : KindPoints(kind)) points.push_back(point);
    const float stretch = (bottom - kTop) / static_cast<float>(kDemoPanelHeight);
    nodes.push_back({name, points, BankTwoImage(kDemoPanelImages + static_cast<uint32_t>(kind)), kLeft, kTop,
                     (kRight - kLeft) / static_cast<float>(kDemoPanelWidth), stretch});
  }
  SceneModelSpec model = MakePictureGroupModel(nodes, PanelLabels(), 50.0f);
  // The results screen's backdrop with the row cursor's parts, and the row cursor.
  AddPictureGroup(model, "res_back", kDemoResultsBackdropImage, 200.0f, 130.0f, RowCursorParts(), PanelLabels());
  AddPictureGroup(model, "res_cursor", kDemoResultsCursorImage, 0.0f, 0.0f, {}, ObjectLabels());
  // The entry selection's base object under its panels, and its cursor
  // marker centred on the point it is moved to.
  AddPictureGroup(model, "sel_base", kDemoSelectionBaseImage, 160.0f, 520.0f, {}, ObjectLabels());
  AddPictureGroup(model, "sel_cursor", kDemoSelectionCursorImage, -22.0f, -22.0f, {}, ObjectLabels());
  // The keyed activities' marker board: its markers and centre.
  AddActivityMarkerNodes(model);
  return model;
}

// A model whose one group's frame names no image, so it draws nothing; the
// objects' groups join it.
SceneModelSpec UnpicturedModel(const std::vector<LabelSpec>& labels) {
  return MakeGroupedModel({{"placeholder", {}}}, labels, 50.0f, {{"placeholder", -1}});
}

// The results screen's new-best badge.
SceneModelSpec ResultsBadgeModel() {
  SceneModelSpec model = UnpicturedModel(ObjectLabels());
  AddPictureGroup(model, "res_badge", kDemoResultsBadgeImage, 900.0f, 120.0f, {}, ObjectLabels());
  return model;
}

// The unlock grid's icons hang from their point: a tile of kUnlockTile
// texels centred across it and starting at it.
constexpr float kUnlockTile = 48.0f;

// The collection's cursor, and the unlock grid's around the tile.
SceneModelSpec CollectionCursorModel() {
  SceneModelSpec model = UnpicturedModel(ObjectLabels());
  AddPictureGroup(model, "coll_cursor", kDemoCollectionCursorImage, -38.0f, -38.0f, {}, ObjectLabels());
  AddPictureGroup(model, "unl_cursor", kDemoCollectionCursorImage, -38.0f, kUnlockTile / 2.0f - 38.0f, {},
                  ObjectLabels());
  return model;
}

// The box's picture fills it from the upper-left corner.
SceneModelSpec MeasureBoxModel() {
  return MakePictureGroupModel(
      {{"msg_box", {{"p_ul", 200.0f, 150.0f}, {"p_lr", 800.0f, 300.0f}}, BankTwoImage(kDemoMeasureBoxImage), 200.0f,
        150.0f}},
      PanelLabels(), 50.0f);
}

// Every variant shows the bar picture with its top-left corner at the
// point the highlight is placed at.
SceneModelSpec HighlightModel() {
  return MakeGroupedModel({{"hl_bar", {}}, {"hl_wide", {}}, {"hl_cell", {}}, {"hl_arrow", {}}}, PanelLabels(), 50.0f,
                          {{"highlight_bar", 2 << 16 | static_cast<int32_t>(kDemoHighlightImage)}});
}

// The normal, pulse, left and right nodes with the enabled, disabled and
// nudge ranges; each arrow's picture is centred 12 units below the object's
// point, on the glyphs of a line whose pen stands at that point.
SceneModelSpec ArrowModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "on_s"},   {20.0f, "on_e"},    {20.0f, "off_s"},
                                         {40.0f, "off_e"}, {40.0f, "nudge_s"}, {50.0f, "nudge_e"}};
  std::vector<PictureGroupSpec> nodes;
  uint32_t k = 0;
  for (const char* name : {"arw_normal", "arw_pulse", "arw_left", "arw_right"}) {
    nodes.push_back({name, {}, BankTwoImage(kDemoArrowImages + k++), -16.0f, -4.0f});
  }
  return MakePictureGroupModel(nodes, labels, 50.0f);
}

// The strip's picture lies under its text part.
SceneModelSpec TextStripModel() {
  return MakePictureGroupModel({{"strip", {{"p_text", 160.0f, 640.0f}}, BankTwoImage(kDemoTextStripImage), 120.0f,
                                 616.0f}},
                               PanelLabels(), 50.0f);
}

// The menus' new-item marker, looping, centred on the object's point, the
// collection's mark of a new item, the unlock grid's along the foot of its
// tile, and the score rank's mark under a newly earned award's icon in its
// second look.
SceneModelSpec MarkerModel() {
  SceneModelSpec model =
      MakePictureGroupModel({{"new_mark", {}, BankTwoImage(kDemoMarkerImage), -32.0f, -12.0f}}, PanelLabels(), 50.0f);
  AddPictureGroup(model, "coll_new", kDemoCollectionNewImage, 24.0f, -34.0f, {}, PanelLabels());
  AddPictureGroup(model, "unl_new", kDemoCollectionNewImage, -kUnlockTile / 2.0f, kUnlockTile - 18.0f, {},
                  PanelLabels());
  AddPictureGroup(model, "sk_new", kDemoCollectionNewImage, 0.0f, 0.0f, {}, PanelLabels());
  return model;
}

// The unlock notice: one node per notice kind, played once, in the view's
// middle.
SceneModelSpec UnlockNoticeModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "show_s"}, {90.0f, "show_e"}};
  std::vector<PictureGroupSpec> nodes;
  for (uint32_t k = 0; k < kDemoUnlockNoticeKinds; ++k) {
    nodes.push_back({"notice_" + std::to_string(k), {}, BankTwoImage(kDemoUnlockNoticeImages + k), 400.0f, 324.0f});
  }
  return MakePictureGroupModel(nodes, labels, 90.0f);
}

// The controller preset screen's layout: each preset's opening starts at a
// label of its own and all end together before the loop and the closing;
// the header's parts lie above the button table's panel, the trigger labels
// beside the arrows above the description's box.
SceneModelSpec PresetLayoutModel() {
  const std::vector<LabelSpec> labels = {{0.0f, "pre0_s"}, {2.0f, "pre1_s"},  {4.0f, "pre2_s"},
                                         {6.0f, "pre3_s"}, {10.0f, "in_e"},   {10.0f, "loop_s"},
                                         {40.0f, "loop_e"}, {40.0f, "out_s"}, {50.0f, "out_e"}};
  const std::vector<PlacedLocator> parts = {{"p_pr_title", 560.0f, 8.0f},  {"p_pr_prev", 400.0f, 44.0f},
                                            {"p_pr_next", 880.0f, 44.0f},  {"p_pr_box0", 240.0f, 100.0f},
                                            {"p_pr_box1", 1040.0f, 140.0f}, {"p_pr_hint", 240.0f, 536.0f}};
  // The header's texts read over a dark box of the panels' frame from the
  // view's top down to the table; the hint sits inside the table's panel.
  constexpr float kHeadLeft = 120.0f;
  constexpr float kHeadRight = 1260.0f;
  constexpr float kHeadBottom = 148.0f;
  return MakePictureGroupModel({{"preset_head", parts, BankTwoImage(kDemoPanelImages + kPresetTableKind), kHeadLeft,
                                 0.0f, (kHeadRight - kHeadLeft) / static_cast<float>(kDemoPanelWidth),
                                 kHeadBottom / static_cast<float>(kDemoPanelHeight)}},
                               labels, 50.0f);
}

// An entry nobody authored.
SceneModelSpec PlaceholderModel() { return UnpicturedModel(PanelLabels()); }

}  // namespace

void AddFrontEndElementModels(ScenePackageSpec& bank) {
  while (bank.models.size() <= kDemoResultsBadgeEntry) bank.models.push_back(PlaceholderModel());
  bank.models[kDemoMeasureBoxEntry] = MeasureBoxModel();
  bank.models[kDemoHighlightEntry] = HighlightModel();
  bank.models[kDemoArrowEntry] = ArrowModel();
  bank.models[kDemoPresetLayoutEntry] = PresetLayoutModel();
  bank.models[kDemoMarkerEntry] = MarkerModel();
  bank.models[kDemoTextStripEntry] = TextStripModel();
  bank.models[kDemoUnlockNoticeEntry] = UnlockNoticeModel();
  bank.models[kDemoPanelFrameEntry] = PanelFrameModel();
  bank.models[kDemoResultsBadgeEntry] = ResultsBadgeModel();
  bank.models[kDemoCollectionCursorEntry] = CollectionCursorModel();
}

}  // namespace korvend::tools
