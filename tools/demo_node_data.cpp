// The demo data's node data file: the boot checks and converts it, and task
// 7 plays stage 0's script (stages 1 and 13 have their own). Stages 0 and 1 are
// marked stages, whose distance is the course depth the craft has flown, a
// third of a unit a frame: it starts once the stage's intro (about 180
// frames) is over. A frame-relative node stands at its placement plus that
// distance, so the travel brings it past the craft until it passes behind
// the view and leaves play. Until the objective starts no frame-relative
// node holds the script, and the other placed nodes never block it once
// active (required and exempt, descriptor flags 0x40000 and 0x1000); from
// the trigger at 100 on, the kind-8 objective runs, and every node in play
// holds the script until it is destroyed or leaves. The kinds' model types lie above the twelve that place
// collision boxes. Start delays sit on frame-relative nodes only, so no
// delay holds the script.
// The first record's nodes are placed behind the view (positive z):
// activated at a view depth above the base value they start no warning
// overlay. Its companion record at 0 places frame-relative nodes in front
// of the view: the first of them starts the warning overlay, and the
// countdown it re-arms covers the rest.

#include "tools/demo_node_descriptors.h"
#include "tools/demo_stage_one_nodes.h"
#include "tools/demo_stage_thirteen_nodes.h"
#include "tools/node_data_writer.h"
#include "tools/sprite_anim_writer.h"

#include <bit>

namespace korvend::tools {
namespace {

constexpr uint32_t kFromFrameOrigin = 0x8;
constexpr uint32_t kBringsChildren = 0x100;
constexpr uint32_t kNotTallied = 0x400;
constexpr uint32_t kExemptB = 0x1000;
constexpr uint32_t kLevelsZeroAndOne = 0x01000000 | 0x02000000;
constexpr uint32_t kLevelsFiveAndSix = 0x20000000 | 0x40000000;
constexpr uint32_t kRequired = 0x4;
constexpr int32_t kStages = 38;
constexpr uint32_t kTriggeredObjective = 0x80000;  // kind 8: the player's counted targets

// Track nodes: frame-relative nodes flying a sprite-animation track about
// their placement, aimed as placed (descriptor flag 0x40) at path scale 1
// (word 0x28) and one track frame a frame (motion z). The looping one
// (descriptor flag 0x80) circles until the stage's travel brings it behind
// the view; the mirrored one (descriptor flag 0x20) starts later, sweeps
// right to left once and leaves play at its track's end.
constexpr uint32_t kMirroredTrack = 0x20;
constexpr uint32_t kAimedAsPlaced = 0x40;
constexpr uint32_t kLoopsTrack = 0x80;

NodeDescriptorSpec TrackNode(uint8_t kind, float x, float y, float z, uint32_t flags, int32_t track, int16_t delay = 0) {
  NodeDescriptorSpec d = Node(kind, x, y, z, kFrameRelativeOnly | kAimedAsPlaced | flags, delay);
  d.sprite_anim = track;
  d.motion = {0.0f, 0.0f, 1.0f};
  d.word_28 = std::bit_cast<uint32_t>(1.0f);
  return d;
}

// At the start, in front of the view beside the nodes of `in_view`.
NodeRecordSpec TrackNodes() {
  return {kAbsolute, 0,
          {TrackNode(13, 60.0f, -25.0f, -190.0f, kLoopsTrack, kDemoNodeLoopTrack),
           TrackNode(11, 0.0f, 40.0f, -280.0f, kMirroredTrack, kDemoNodeSweepTrack, 380)}};
}

// Stage 0's nodes in combat, placed with the first records in front of the
// view: a fuse pair (node A's link-damage toggle, event type 12, arms
// after 420 frames, a few seconds into the flight; node B, not tallied,
// names A's link target as its link and so takes one unit a frame until
// it is destroyed), a low-strength
// scoring node straight ahead of the craft's start in the missiles' line,
// a launcher whose events launch kinds 6, 10, 11 and 12 (the last only
// from level 4 up) and then one more kind 6 aimed at the craft, a fire
// timer and two path spawners.
constexpr uint8_t kFuseLink = 9;
constexpr uint32_t kFromLevelFour = 0x100000;
// The launcher's part turned and tilted (degrees) so that its last launch,
// a kind-6 actor at node time 480, crosses the resting craft about 300
// frames into the flight, within the craft's contact radius plus its own.
constexpr float kAtCraftYaw = 182.5f;
constexpr float kAtCraftPitch = 2.3f;

// After the aimed launch the launcher's trigger range is 0, so its node time
// runs on, and it launches along the same line every kFollowUpInterval
// frames while the travel keeps the craft within the line's reach.
constexpr float kAimedShotTime = 480.0f;
constexpr int32_t kFollowUpShots = 9;
constexpr int32_t kFollowUpInterval = 8;

std::vector<NodeEventSpec> AimedLaunches() {
  std::vector<NodeEventSpec> events = {{8, kAimedShotTime, std::bit_cast<uint32_t>(kAtCraftYaw)},
                                       {7, kAimedShotTime, std::bit_cast<uint32_t>(kAtCraftPitch)},
                                       {0, kAimedShotTime, 1},
                                       {11, kAimedShotTime, 0}};
  for (int32_t shot = 1; shot <= kFollowUpShots; ++shot) {
    events.push_back({0, kAimedShotTime + static_cast<float>(shot * kFollowUpInterval), 1});
  }
  return events;
}

// Beam gates across the resting craft's line: at each gate two linked
// couples of beam nodes (kind 23) whose level beams, between the two of a
// couple, lie at the heights a resting craft flies at (10 from the stage's
// start, 20 after an entry run). The stage's travel brings them through the
// craft one gate after another, the first about 700 frames into the flight
// and then one every 135 frames. Each frame the craft touches a beam takes a
// share of its energy, so that two gates take a life and a player who never
// climbs or dives past them loses every life.
constexpr int32_t kBeamGates = 15;
constexpr uint8_t kFirstGateLink = 20;
constexpr float kFirstGateDepth = -251.0f;
constexpr float kGateSpacing = 45.0f;
constexpr float kGateHalfWidth = 40.0f;
constexpr float kGateHeights[] = {10.0f, 20.0f};

void AddBeamGates(NodeRecordSpec& record) {
  uint8_t link = kFirstGateLink;
  for (int32_t g = 0; g < kBeamGates; ++g) {
    const float z = kFirstGateDepth - static_cast<float>(g) * kGateSpacing;
    for (float y : kGateHeights) {
      NodeDescriptorSpec left = Node(23, -kGateHalfWidth, y, z, kFrameRelativeOnly);
      NodeDescriptorSpec right = Node(23, kGateHalfWidth, y, z, kFrameRelativeOnly);
      left.link_id = link++;
      right.link_target_id = left.link_id;
      record.descriptors.push_back(left);
      record.descriptors.push_back(right);
    }
  }
}

NodeRecordSpec CombatRecord() {
  NodeRecordSpec combat{kAbsolute, 0,
                        {Node(5, -25.0f, 12.0f, -420.0f, kFrameRelativeOnly),
                         Node(5, 25.0f, 12.0f, -420.0f, kNotTallied | kFrameRelativeOnly),
                         Node(1, 0.0f, 0.0f, -300.0f, kFrameRelativeOnly),
                         Node(14, -40.0f, 20.0f, -520.0f, kFrameRelativeOnly),
                         Node(19, 40.0f, 20.0f, -520.0f, kFrameRelativeOnly),
                         Node(22, -60.0f, 0.0f, -560.0f, kFrameRelativeOnly),
                         Node(24, 60.0f, 0.0f, -560.0f, kFrameRelativeOnly)}};
  combat.descriptors[0].link_target_id = kFuseLink;
  combat.descriptors[0].events = {{12, 420.0f, 0}};
  combat.descriptors[1].link_id = kFuseLink;
  combat.descriptors[3].events = {{0, 40.0f, 1}, {1, 80.0f, 2}, {2, 120.0f, 3}, {3, 160.0f, kFromLevelFour | 4}};
  const std::vector<NodeEventSpec> aimed = AimedLaunches();
  combat.descriptors[3].events.insert(combat.descriptors[3].events.end(), aimed.begin(), aimed.end());
  combat.descriptors[4].events = {{5, 30.0f, 0}};
  combat.descriptors[5].events = {{4, 20.0f, 2}};
  combat.descriptors[6].events = {{4, 20.0f, 3}};
  AddBeamGates(combat);
  return combat;
}

// Stage 0's nodes with parts and children, before the objective
// trigger and before the fliers (the last record, whose placement ends the
// script: from there a stage event runs and nodes launch nothing), on every
// level: a carrier with kind 20's child set (six children:
// the first leaves alone once locked, then the rest of its volley of three,
// then a volley every half second), a tracking node whose first event
// allows its launches, an animated launcher whose first event aims it at
// the player, and a marker in the craft's line whose beam (400 units along
// its mount) reaches back to the craft; its first event narrows its trigger
// range below the 400 default, inside which it would only animate. The
// tracking node and the marker are turned round to look back down the
// course.
// Two player-relative nodes (descriptor flag 0x4000) fly with them: a
// kind-30 node of the variant form and a standard kind-13 node, each set
// up beside the player with its screen marker and direction arrow. The
// standard one, the tracked node, stays with the player for good: it is
// exempt, so that it holds nothing while the objective runs.
constexpr uint32_t kPlayerRelative = 0x4000;
// The parts come two seconds of travel before the objective's trigger,
// which holds the script from its start on, so that their formation has
// called out before the objective's banner takes the overlay.
constexpr int32_t kTriggerDistance = 100;
constexpr int32_t kPartsDistance = 60;
constexpr float kLookingBack = 3.14159265f;
constexpr float kMarkerTriggerRange = 100.0f;

NodeRecordSpec PartsRecord() {
  NodeRecordSpec parts{kAbsolute, kPartsDistance,
                       {Node(20, 0.0f, 30.0f, -400.0f, kBringsChildren | kFrameRelativeOnly),
                        Node(9, -60.0f, 20.0f, -520.0f, kFrameRelativeOnly),
                        Node(14, 60.0f, 20.0f, -520.0f, kFrameRelativeOnly),
                        Node(21, -2.0f, 10.0f, -380.0f, kFrameRelativeOnly),
                        Node(30, -30.0f, 0.0f, -60.0f, kPlayerRelative | kFrameRelativeOnly),
                        Node(13, 30.0f, 0.0f, -60.0f, kPlayerRelative | kExempt | kFrameRelativeOnly)}};
  parts.descriptors[1].motion = {0.0f, kLookingBack, 0.0f};
  parts.descriptors[1].events = {{4, 0.0f, 0}};
  parts.descriptors[2].events = {{6, 0.0f, 0}};
  parts.descriptors[3].motion = {0.0f, kLookingBack, 0.0f};
  parts.descriptors[3].events = {{11, 0.0f, std::bit_cast<uint32_t>(kMarkerTriggerRange)}};
  return parts;
}

// The objective's counted targets, placed with its trigger: an owner placed
// not tallied whose link id the targets name (so that each one counts),
// exempt so that it holds nothing, and eight low-strength scoring targets
// ahead of the craft, held until the objective marks them. While the
// objective runs every node in play holds the script until it is destroyed
// or leaves.
constexpr uint8_t kTargetLink = 11;
constexpr int32_t kTargets = 8;

void AddTargets(NodeRecordSpec& record) {
  NodeDescriptorSpec owner = Node(1, 0.0f, 60.0f, -900.0f, kNotTallied | kExempt | kFrameRelativeOnly);
  owner.link_id = kTargetLink;
  record.descriptors.push_back(owner);
  for (int32_t t = 0; t < kTargets; ++t) {
    const float x = static_cast<float>((t % 4) * 20 - 30);
    const float y = static_cast<float>((t / 4) * 12 + 4);
    NodeDescriptorSpec target = Node(1, x, y, -320.0f - static_cast<float>(t * 10), kObjective | kFrameRelativeOnly);
    target.link_target_id = kTargetLink;
    record.descriptors.push_back(target);
  }
}

}  // namespace

NodeDataSpec DemoNodeData() {
  NodeScriptSpec script;
  // At the start: a held objective, a target after 30 frames and one placed
  // from the frame origin.
  NodeRecordSpec first{kAbsolute, 0,
                       {Node(9, -20.0f, 0.0f, 300.0f, kObjective | kFrameRelativeOnly),
                        Node(10, 20.0f, 5.0f, 320.0f, kFrameRelativeOnly, 30),
                        Node(11, 0.0f, 10.0f, 150.0f, kFromFrameOrigin)}};
  // Also at the start, in front of the view: one node of each of the kinds
  // 16, 17, 18 and 35, and a linked couple of beam nodes (kind 23, model
  // type 27, whose model offset follows the link).
  NodeRecordSpec in_view{kAbsolute, 0,
                         {Node(16, -30.0f, 20.0f, -200.0f, kFrameRelativeOnly), Node(17, 30.0f, 20.0f, -220.0f, kFrameRelativeOnly),
                          Node(18, -45.0f, -12.0f, -240.0f, kFrameRelativeOnly), Node(35, 30.0f, 0.0f, -240.0f, kFrameRelativeOnly),
                          Node(23, -10.0f, 32.0f, -260.0f, kFrameRelativeOnly), Node(23, 10.0f, 32.0f, -260.0f, kFrameRelativeOnly)}};
  in_view.descriptors[4].link_id = 5;
  in_view.descriptors[5].link_target_id = 5;
  // 17 on: a paired couple of beam nodes (the second names its partner)
  // and a node of the two easiest levels only.
  NodeRecordSpec pair{kRelative, 17,
                      {Node(23, -40.0f, 0.0f, 600.0f, kExempt), Node(23, 40.0f, 0.0f, 600.0f, kExempt),
                       Node(13, 0.0f, 20.0f, 650.0f, kExempt | kLevelsZeroAndOne)}};
  pair.descriptors[0].link_id = 3;
  pair.descriptors[1].link_target_id = 3;
  // At 50: an objective not tallied for the player and a late launcher.
  NodeRecordSpec objectives{kAbsolute, 50,
                            {Node(15, 10.0f, 0.0f, 800.0f, kObjective | kNotTallied | kFrameRelativeOnly),
                             Node(16, -10.0f, 0.0f, 820.0f, kExemptB | kFrameRelativeOnly, 20)}};
  // At 100: the objective trigger, whose events run once: the slot's key and
  // its start value (exempt, so that the switched-off node holds nothing
  // while the objective runs); a carrier with its child set on the two
  // hardest levels; and the objective's counted targets.
  NodeRecordSpec trigger{kAbsolute, kTriggerDistance,
                         {Node(0, 0.0f, 0.0f, 0.0f, kExempt | kFrameRelativeOnly), Node(20, 0.0f, 30.0f, 900.0f, kBringsChildren | kExempt | kLevelsFiveAndSix)}};
  trigger.descriptors[0].events = {{14, 0.0f, kTriggeredObjective}, {15, 0.0f, 0}};
  AddTargets(trigger);
  // The last record, 40 after the trigger: frame-relative
  // fliers of two kinds, the second with timed events, and a required one.
  NodeRecordSpec fliers{kRelative | kRequired, 40,
                        {Node(10, -30.0f, 15.0f, 200.0f, kFromFrameOrigin),
                         Node(14, 30.0f, 15.0f, 220.0f, kFromFrameOrigin), Node(17, 0.0f, 0.0f, 1000.0f, kExempt)}};
  fliers.descriptors[1].events = {{5, 0.0f, 0}, {5, 60.0f, 0}};
  script.records = {first, in_view, TrackNodes(), CombatRecord(), pair, objectives, PartsRecord(), trigger, fliers};

  NodeDataSpec spec;
  spec.header_words = {1, 0};
  spec.scripts = {script, StageOneNodeScript(), StageThirteenNodeScript()};
  spec.stage_scripts.assign(kStages, -1);
  spec.stage_scripts[0] = 0;
  spec.stage_scripts[1] = 1;
  spec.stage_scripts[13] = 2;
  return spec;
}

}  // namespace korvend::tools
