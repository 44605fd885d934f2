/*
 * Builds the node kind table from a compact authored list and defines the constants of the node
 * pass, set-up and activation. Each authored row names its child set and lock points by enum, and
 * WriteInitialValue turns those names into addresses inside the same record. The record is
 * assembled in a local copy, with the linked arrays filled beside the kinds, and then copied out
 * in one step. Enum order, the two address arrays and the record's layout must therefore agree.
 */
#include "game/nodes/image_constants_nodes.h"

#include <cstddef>
#include <cstring>

namespace korvend::nodes {
namespace {

// The enumerators index the points array in WriteInitialValue, so their order must match it and
// kNone must stay 0. A new value needs a new address there.
enum class Points { kNone, kCentre, kWings, kHull };
// Indexes the children array in the same way: kPair selects child_sets[0] and kSwarm
// child_sets[1].
enum class Children { kNone, kPair, kSwarm };

// One kind as authored: model type of the instance table, full strength,
// score, kind flags, child set and lock points.
struct KindSpec {
  // For kinds 0 to 35 this is the kind number plus 4; the catch-all 36 repeats kind 0's value, 4.
  int32_t model_type;
  int32_t strength;
  int32_t score;
  // Bits that may be combined with |, as kind 14 does.
  uint32_t flags;
  Children children;
  Points points;
};

// Kind 0 places nothing (its descriptors only run their events); 34 is the
// child carried by the carriers 12 and 20; 36 serves every kind above 35.
constexpr KindSpec kKinds[kNodeKindCount] = {
    {4, 1, 0, 0, Children::kNone, Points::kNone},                            // 0 trigger
    {5, 2, 100, kKindDistanceFade, Children::kNone, Points::kCentre},        // 1
    {6, 3, 150, kKindDistanceFade, Children::kNone, Points::kCentre},        // 2
    {7, 4, 200, 0, Children::kNone, Points::kWings},                         // 3
    {8, 6, 300, kKindFlag2, Children::kNone, Points::kWings},                // 4
    {9, 8, 400, 0, Children::kNone, Points::kCentre},                        // 5
    {10, 10, 500, kKindPaired, Children::kNone, Points::kCentre},            // 6 paired turret
    {11, 10, 500, kKindPaired, Children::kNone, Points::kCentre},            // 7 its partner
    {12, 12, 600, 0, Children::kNone, Points::kWings},                       // 8
    {13, 16, 800, kKindFlag2, Children::kNone, Points::kWings},              // 9 tracking
    {14, 2, 100, kKindDistanceFade, Children::kNone, Points::kCentre},       // 10
    {15, 4, 200, 0, Children::kNone, Points::kCentre},                       // 11
    {16, 30, 1500, 0, Children::kPair, Points::kHull},                       // 12 carrier
    {17, 6, 300, 0, Children::kNone, Points::kWings},                        // 13
    {18, 8, 400, kKindFlag2 | kKindDistanceFade, Children::kNone, Points::kWings},  // 14
    {19, 5, 250, 0, Children::kNone, Points::kCentre},                       // 15
    {20, 5, 250, 0, Children::kNone, Points::kCentre},                       // 16
    {21, 20, 1000, 0, Children::kNone, Points::kHull},                       // 17
    {22, 3, 150, 0, Children::kNone, Points::kCentre},                       // 18
    {23, 3, 150, 0, Children::kNone, Points::kCentre},                       // 19
    {24, 40, 2000, 0, Children::kSwarm, Points::kHull},                      // 20 carrier
    {25, 6, 300, kKindFlag2, Children::kNone, Points::kWings},               // 21
    {26, 6, 300, 0, Children::kNone, Points::kWings},                        // 22
    {27, 12, 600, kKindPaired, Children::kNone, Points::kCentre},            // 23 beam pair
    {28, 4, 200, 0, Children::kNone, Points::kCentre},                       // 24
    {29, 4, 200, 0, Children::kNone, Points::kCentre},                       // 25
    {30, 8, 400, 0, Children::kNone, Points::kWings},                        // 26
    {31, 8, 400, 0, Children::kNone, Points::kWings},                        // 27
    {32, 10, 500, 0, Children::kNone, Points::kWings},                       // 28
    {33, 10, 500, 0, Children::kNone, Points::kCentre},                      // 29
    {34, 6, 300, 0, Children::kNone, Points::kWings},                        // 30 player-relative
    {35, 6, 300, 0, Children::kNone, Points::kWings},                        // 31 player-relative
    {36, 50, 5000, 0, Children::kNone, Points::kHull},                       // 32 boss
    {37, 1, 0, 0, Children::kNone, Points::kNone},                           // 33 marker
    {38, 1, 50, kKindDistanceFade, Children::kNone, Points::kCentre},        // 34 child
    {39, 2, 100, 0, Children::kNone, Points::kCentre},                       // 35
    {4, 1, 0, 0, Children::kNone, Points::kNone},                            // 36 catch-all
};

// Adds in 32 bits because the links are stored as 32-bit addresses, not host pointers.
uint32_t At(uint32_t base, size_t offset) { return base + static_cast<uint32_t>(offset); }

NodeLockPoint Point(int32_t tag, float x, float y, float z, float radius) { return {tag, {x, y, z}, radius}; }
// The tag -1 closes a lock point list, so each array needs one slot more than it has points. Real
// points use tags from 0 upwards.
NodeLockPoint EndPoint() { return {-1, {0.0f, 0.0f, 0.0f}, 0.0f}; }

}  // namespace

// Fills the child sets and point lists, works out their addresses from the table's own, then
// expands the authored rows into linked entries. The table's address must already be settled when
// this runs, since it is baked into the links.
void NodeKindTableImage::WriteInitialValue(uint8_t* host) const {
  const uint32_t base = address();
  NodeKindData d{};
  // Volley intervals in seconds.
  d.child_sets[0] = {1.0f, 1, 2};
  // The swarm's interval is half the pair's, so its volleys come twice as often.
  d.child_sets[1] = {0.5f, 3, 6};
  d.centre_point = {Point(0, 0.0f, 0.0f, 0.0f, 1.5f), EndPoint()};
  // One point in the middle and two smaller ones mirrored at x = -2 and x = 2.
  d.wing_points = {Point(0, 0.0f, 0.0f, 0.0f, 1.0f), Point(1, -2.0f, 0.0f, 0.0f, 0.75f),
                   Point(2, 2.0f, 0.0f, 0.0f, 0.75f), EndPoint()};
  // Spreads the points one unit apart along x, centred on 0, and lifts the odd ones by 0.5. With
  // ten points, i = 0 lands at (-4.5, 0) and i = 9 at (4.5, 0.5).
  for (int32_t i = 0; i < kMaxLockPoints; ++i) {
    d.hull_points[static_cast<size_t>(i)] = Point(i, -4.5f + static_cast<float>(i), 0.5f * static_cast<float>(i % 2), 0.0f, 1.0f);
  }
  // This index is in range because hull_points is declared with kMaxLockPoints + 1 slots.
  d.hull_points[kMaxLockPoints] = EndPoint();
  // Slot 0 holds address 0, the value for a kind without children. The second set lies one
  // NodeChildSet after the first.
  const uint32_t children[] = {0u, At(base, offsetof(NodeKindData, child_sets)),
                               At(base, offsetof(NodeKindData, child_sets) + sizeof(NodeChildSet))};
  const uint32_t points[] = {0u, At(base, offsetof(NodeKindData, centre_point)),
                             At(base, offsetof(NodeKindData, wing_points)), At(base, offsetof(NodeKindData, hull_points))};
  // The row's position is its kind number, so rows cannot be reordered or removed without
  // renumbering. Kind 12, for example, gets children[1], the first child set, and points[3], the
  // hull list, while kind 0 gets 0 for both.
  for (int32_t k = 0; k < kNodeKindCount; ++k) {
    const KindSpec& s = kKinds[k];
    d.kinds[static_cast<size_t>(k)] = {s.model_type, s.strength, s.score, s.flags,
                                       children[static_cast<int>(s.children)], points[static_cast<int>(s.points)]};
  }
  // The links stay valid after the copy because they were computed from address(), not from where
  // d lies.
  std::memcpy(host, &d, sizeof(d));
}

NodeKindTableImage NodeKindTable{"NodeKindTable"};
ImageConstant<NodeTuningPairs> kNodeTuningPairs{"NodeTuningPairs",
                                                NodeTuningPairs{be_f32{0.5f}, be_f32{0.25f}, be_f32{30.0f}, be_f32{60.0f}}};
// The doubled backslash is one character, so the name takes 14 of the 16 places; a longer path
// needs a larger ImageText here and in the header.
ImageConstant<core::ImageText<16>> NodeDataFileName{"NodeDataFileName", core::MakeImageText<16>("stage\\node.bin")};

ImageConstant<be_f32> kNodeSpeedFactorMinimum{"NodeSpeedFactorMinimum", be_f32{0.25f}};
ImageConstant<be_f32> kNodeDefaultHitRadius{"NodeDefaultHitRadius", be_f32{2.0f}};
// Three times the default radius.
ImageConstant<be_f32> kNodeLargeHitRadius{"NodeLargeHitRadius", be_f32{6.0f}};
ImageConstant<be_f32> kNodeWarningWidthFactor{"NodeWarningWidthFactor", be_f32{0.5f}};
ImageConstant<be_f32> kNodeWarningScaleFactor{"NodeWarningScaleFactor", be_f32{0.5f}};
// The camera looks down -z: the base matrix turns world z round.
ImageConstant<std::array<be_f32, 16>> kNodeViewBaseMatrix{
    "NodeViewBaseMatrix", std::array<be_f32, 16>{be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f},   //
                                                 be_f32{0.0f}, be_f32{1.0f}, be_f32{0.0f}, be_f32{0.0f},   //
                                                 be_f32{0.0f}, be_f32{0.0f}, be_f32{-1.0f}, be_f32{0.0f},  //
                                                 be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}, be_f32{1.0f}}};
ImageConstant<be_f32> kNodeRatioUpperThreshold{"NodeRatioUpperThreshold", be_f32{0.5f}};
// Mirrors the upper threshold about 0; change the two together to keep the range symmetric.
ImageConstant<be_f32> kNodeRatioLowerThreshold{"NodeRatioLowerThreshold", be_f32{-0.5f}};
ImageConstant<be_f32> kNodeStage9HeightOffset{"NodeStage9HeightOffset", be_f32{12.0f}};
ImageConstant<be_f32> kNodeDefaultTriggerRange{"NodeDefaultTriggerRange", be_f32{400.0f}};
ImageConstant<be_f32> kNodeSecondPlayerOffsetX{"NodeSecondPlayerOffsetX", be_f32{60.0f}};
ImageConstant<be_f32> kNodeStepFallback{"NodeStepFallback", be_f32{1.0f}};

}  // namespace korvend::nodes
