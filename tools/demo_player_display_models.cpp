#include "tools/demo_player_display_models.h"

#include "tools/demo_director_models.h"

#include <algorithm>
#include <map>

namespace korvend::tools {
namespace {

using Colour = std::array<uint8_t, 4>;
constexpr Colour kDark{20, 30, 60, 200};
constexpr Colour kBlue{40, 120, 220, 230};
constexpr Colour kGold{250, 200, 60, 235};
constexpr Colour kGreen{60, 200, 90, 230};
constexpr Colour kRed{220, 50, 40, 235};
constexpr Colour kWhite{240, 240, 240, 235};
// The reticle's pictures stay light, so the view shows through them.
constexpr Colour kSight{40, 120, 220, 110};
constexpr Colour kSightLocked{220, 50, 40, 140};

// The pictures in image order.
const std::vector<DisplayPicture>& Pictures() {
  static const std::vector<DisplayPicture> pictures = [] {
    std::vector<DisplayPicture> p = {
        {"sight_idle", "+", 64, 64, kSight},      {"sight_engage", "()", 64, 64, kSight},
        {"sight_locked", "[+]", 64, 64, kSightLocked}, {"sight_release", "( )", 64, 64, kSight},
        {"mark", "2P", 48, 48, kGreen},           {"tail", "^", 16, 24, kGreen},
        {"gauge_frame", "", 244, 16, kDark},      {"fill_a", "", 240, 12, kBlue},
        {"fill_b", "", 240, 12, kGold},           {"alert", "FULL", 80, 24, kRed},
        {"pop_gauge", "READY", 96, 24, kGold},    {"resident0", "1P", 64, 48, kBlue},
        {"resident9", "SP", 64, 48, kGold},       {"meter_bar", "", 240, 12, kGreen},
        {"warning", "LOW ENERGY", 160, 24, kRed}, {"badge_1p", "P1", 48, 24, kBlue},
        {"badge_2p", "P2", 48, 24, kGreen},       {"dial_face", "", 140, 80, kDark},
        {"needle_a", "", 6, 60, kWhite},          {"needle_b", "", 6, 60, kRed},
        {"pop_boost", "BOOST", 96, 24, kGold},    {"pop_special", "SPECIAL", 112, 24, kRed}};
    for (int j = 0; j < 3; ++j) {
      for (int k = 0; k < 4; ++k) {
        const std::string name = "em_t" + std::to_string(j) + "_v" + std::to_string(k);
        p.push_back({name, "T" + std::to_string(j + 1) + "V" + std::to_string(k + 1), 64, 32, kGreen});
      }
    }
    p.push_back({"status", "V", 24, 20, kGold});
    return p;
  }();
  return pictures;
}

int32_t Image(const std::string& name) {
  const std::vector<DisplayPicture>& p = Pictures();
  const auto at = std::find_if(p.begin(), p.end(), [&](const DisplayPicture& d) { return d.name == name; });
  return static_cast<int32_t>(2u << 16 | (kDemoPlayerDisplayImages + static_cast<uint32_t>(at - p.begin())));
}

enum Curve { kPlaceX = 2, kPlaceY = 3, kAngle = 4, kScaleX = 5, kAlpha = 7 };

// Builds a model from named groups, each a node list of pictures and
// nested groups.
class ModelBuilder {
 public:
  explicit ModelBuilder(float end_time) { model_.end_time = end_time; }

  // A picture node of `name`'s image at (x, y) of its group.
  NodeSpec Picture(const std::string& name, float x, float y) {
    MeshSpec mesh;
    mesh.colour = {0xFF, 0xFF, 0xFF, 0xFF};
    mesh.frames = {{name + "_picture", Image(name)}};
    model_.meshes.push_back(mesh);
    return MakePlacedMeshNode("", static_cast<int32_t>(model_.meshes.size() - 1), x, y, 1.0f, model_.end_time);
  }
  // A shown group of `content` carrying `labels`; its children run on its
  // own time.
  NodeSpec Group(const std::string& name, std::vector<NodeSpec> content, const std::vector<LabelSpec>& labels = {}) {
    model_.lists.push_back(NodeListSpec{std::move(content)});
    NodeSpec group = MakeNode(name, 3, static_cast<int32_t>(model_.lists.size() - 1));
    group.end_time = model_.end_time + 1.0f;
    group.value_16 = 1.0f;
    group.flags = 0x0001;
    group.labels = labels;
    return group;
  }
  SceneModelSpec Finish(std::vector<NodeSpec> root, int32_t width = 0, int32_t height = 0) {
    model_.lists.push_back(NodeListSpec{std::move(root)});
    model_.width = width;
    model_.height = height;
    return model_;
  }

 private:
  SceneModelSpec model_;
};

// A group placed at (x, y) whose curve `k` follows `keys`.
NodeSpec Animated(NodeSpec group, float x, float y, Curve k, const std::vector<std::pair<float, float>>& keys) {
  group.channel = MakePlacedChannel(x, y, 1.0f);
  group.channel->curves[k] = MakeKeyCurve(keys);
  return group;
}

std::vector<LabelSpec> Pairs(const std::vector<std::pair<std::string, std::pair<float, float>>>& ranges) {
  std::vector<LabelSpec> labels;
  for (const auto& [name, range] : ranges) {
    labels.push_back({range.first, name + "_in"});
    labels.push_back({range.second, name + "_out"});
  }
  return labels;
}

// The pop-ups' open, loop and close over 50 frames.
std::vector<LabelSpec> PopupLabels() { return Pairs({{"open", {0, 10}}, {"loop", {10, 40}}, {"close", {40, 50}}}); }

SceneModelSpec ReticleModel() {
  ModelBuilder b(20.0f);
  std::vector<NodeSpec> root;
  const std::pair<const char*, const char*> nodes[] = {{"sight_idle", "sight_idle"},       {"sight_idle_1p", "sight_idle"},
                                                       {"sight_idle_2p", "sight_idle"},    {"sight_engage", "sight_engage"},
                                                       {"sight_locked", "sight_locked"},   {"sight_release", "sight_release"}};
  for (const auto& [node, picture] : nodes) root.push_back(b.Group(node, {b.Picture(picture, 0.0f, 0.0f)}));
  // The nodes' status marker, centred on the point it is placed at (the
  // model's size centres it). It plays no labels, so its time rests at the
  // group's end: the picture lasts past it.
  NodeSpec status = b.Picture("status", 20.0f, 22.0f);
  status.end_time += 2.0f;
  root.push_back(b.Group("status", {status}));
  return b.Finish(root, 64, 64);
}

// The player-relative nodes' screen marker, a node per form, and the
// direction arrow that plays its turn between its start and end labels;
// each picture is centred on the point its group is placed at.
SceneModelSpec RelativeMarkerModel() {
  ModelBuilder b(30.0f);
  std::vector<NodeSpec> root;
  root.push_back(b.Group("rel_marker", {b.Picture("sight_locked", -32.0f, -32.0f)}));
  root.push_back(b.Group("rel_marker_v", {b.Picture("sight_engage", -32.0f, -32.0f)}));
  root.push_back(b.Group("rel_arrow", {b.Picture("tail", -8.0f, -12.0f)}, {{0.0f, "arrow_s"}, {30.0f, "arrow_e"}}));
  return b.Finish(root);
}

SceneModelSpec MarkerModel() {
  ModelBuilder b(60.0f);
  std::vector<NodeSpec> root;
  for (const char* node : {"mark_p1", "mark_p2"}) root.push_back(b.Group(node, {b.Picture("mark", 0.0f, 0.0f)}));
  for (const char* node : {"tail_p1", "tail_p2"}) root.push_back(b.Group(node, {b.Picture("tail", 632.0f, 8.0f)}));
  return b.Finish(root, 48, 48);
}

SceneModelSpec EmblemModel() {
  ModelBuilder b(60.0f);
  std::vector<NodeSpec> root;
  const std::vector<LabelSpec> labels = Pairs({{"join", {0, 20}}, {"lead", {20, 40}}, {"chase", {40, 60}}});
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 4; ++k) {
      const std::string name = "em_t" + std::to_string(j) + "_v" + std::to_string(k);
      root.push_back(b.Group(name, {b.Picture(name, 1180.0f, 24.0f)}, labels));
    }
  }
  return b.Finish(root);
}

SceneModelSpec GaugeModel() {
  ModelBuilder b(120.0f);
  const std::vector<LabelSpec> alert = Pairs({{"al_idle", {0, 30}},   {"al_rise", {30, 40}},   {"al_hold", {40, 70}},
                                              {"al_flag", {70, 80}},  {"al_floop", {80, 110}}, {"al_fall", {110, 120}}});
  std::vector<NodeSpec> root;
  root.push_back(b.Group("gauge_frame", {b.Picture("gauge_frame", 38.0f, 558.0f)}));
  // The alert shows from its rise to its fall.
  root.push_back(Animated(b.Group("alert", {b.Picture("alert", 292.0f, 554.0f)}, alert), 0.0f, 0.0f, kAlpha,
                          {{0, 0}, {30, 0}, {40, 1}, {110, 1}, {120, 0}}));
  root.push_back(b.Group("fill_a", {b.Picture("fill_a", 40.0f, 560.0f)}));
  root.push_back(b.Group("fill_b", {b.Picture("fill_b", 40.0f, 560.0f)}));
  root.push_back(b.Group("pop_gauge", {b.Picture("pop_gauge", 40.0f, 528.0f)}, PopupLabels()));
  return b.Finish(root);
}

SceneModelSpec ResidentModel(const std::string& picture, float x, const std::string& prefix) {
  ModelBuilder b(80.0f);
  const std::vector<LabelSpec> labels =
      Pairs({{prefix + "idle", {0, 30}}, {prefix + "act", {30, 40}}, {prefix + (prefix.empty() ? "actloop" : "loop"), {40, 70}},
             {prefix + "close", {70, 80}}});
  // Dim while idle, full while active.
  return b.Finish({Animated(b.Group(picture, {b.Picture(picture, x, 480.0f)}, labels), 0.0f, 0.0f, kAlpha,
                            {{0, 0.5f}, {30, 0.5f}, {40, 1}, {70, 1}, {80, 0.5f}})});
}

SceneModelSpec MeterBarModel() {
  ModelBuilder b(kDemoMeterBarLength + 1.0f);
  // The bar grows from its left end over the animation.
  NodeSpec bar = b.Group("meter_bar", {b.Picture("meter_bar", 0.0f, 0.0f)});
  return b.Finish({Animated(bar, 40.0f, 684.0f, kScaleX, {{0, 0}, {kDemoMeterBarLength, 1}})});
}

SceneModelSpec WarningModel() {
  ModelBuilder b(105.0f);
  const std::vector<LabelSpec> labels = Pairs({{"warn1", {0, 60}}, {"warn2", {60, 90}}, {"warn3", {90, 104}}});
  // Blinking slowly, faster, fastest.
  NodeSpec warning = b.Group("warning", {b.Picture("warning", 0.0f, 0.0f)}, labels);
  return b.Finish({Animated(warning, 296.0f, 678.0f, kAlpha,
                            {{0, 1}, {30, 0}, {60, 1}, {75, 0}, {90, 1}, {97, 0}, {104, 1}})});
}

SceneModelSpec BadgeModel() {
  ModelBuilder b(60.0f);
  return b.Finish({b.Group("badge_1p", {b.Picture("badge_1p", 40.0f, 24.0f)}),
                   b.Group("badge_2p", {b.Picture("badge_2p", 40.0f, 24.0f)})});
}

// The needle turns about its foot over the dial's 60 frames, from 75
// degrees left to 75 right; it is listed first so that it draws over the
// face.
NodeSpec DialGroup(ModelBuilder& b, const std::string& name, const std::string& needle) {
  NodeSpec turning = Animated(b.Group(name + "_needle", {b.Picture(needle, -3.0f, -60.0f)}), 1170.0f, 676.0f, kAngle,
                              {{0, -75.0f}, {60, 75.0f}});
  return b.Group(name, {turning, b.Picture("dial_face", 1100.0f, 610.0f)});
}

SceneModelSpec DialModel() {
  ModelBuilder b(60.0f);
  return b.Finish({DialGroup(b, "dial_a", "needle_a"), DialGroup(b, "dial_b", "needle_b"),
                   b.Group("pop_boost", {b.Picture("pop_boost", 1100.0f, 576.0f)}, PopupLabels()),
                   b.Group("pop_special", {b.Picture("pop_special", 1100.0f, 548.0f)}, PopupLabels())});
}

void Put(ScenePackageSpec& bank2, uint32_t entry, SceneModelSpec model) {
  if (bank2.models.size() <= entry) bank2.models.resize(entry + 1, bank2.models.back());
  bank2.models[entry] = std::move(model);
}

}  // namespace

std::vector<DisplayPicture> DemoPlayerDisplayPictures() { return Pictures(); }

void AddPlayerDisplayModels(ScenePackageSpec& bank2) {
  Put(bank2, kDemoRelativeMarkerEntry, RelativeMarkerModel());
  Put(bank2, kDemoReticleEntry, ReticleModel());
  Put(bank2, kDemoScreenMarkerEntry, MarkerModel());
  for (uint32_t entry : kDemoEmblemEntries) Put(bank2, entry, EmblemModel());
  Put(bank2, kDemoGaugeEntry, GaugeModel());
  Put(bank2, kDemoResident9Entry, ResidentModel("resident9", 1180.0f, "r9_"));
  Put(bank2, kDemoMeterBarEntry, MeterBarModel());
  Put(bank2, kDemoWarningEntry, WarningModel());
  Put(bank2, kDemoBadgeEntry, BadgeModel());
  Put(bank2, kDemoDialEntry, DialModel());
  Put(bank2, kDemoResident0Entry, ResidentModel("resident0", 1100.0f, ""));
  // The front-end marker plays the pop-ups' open and loop on the stock
  // display's marker.
  for (const LabelSpec& label : PopupLabels()) bank2.models[kDemoStockMarkerEntry].lists.back().nodes[0].labels.push_back(label);
}

}  // namespace korvend::tools
