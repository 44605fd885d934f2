// The demo scene "show" (mode 9's file) and its damaged forms. It holds
// every element kind and every event type with an action.

#include "tools/scene_layer_writer.h"

#include <bit>
#include <cstring>

namespace korvend::tools {
namespace {

// Builds the scene layer the demo show plays and, from the same description, files that each carry
// one fault. DemoShowScene fills a SceneLayerSpec with the help of the small builders here;
// WriteDamagedSceneLayer takes that spec, has WriteSceneLayer turn it into bytes and overwrites
// chosen words at the offsets it gets back. An event parameter and the damage code both refer to
// elements by their place in the list, so the order of the elements matters.
LayerCameraSpec Camera(int32_t id, float x) {
  LayerCameraSpec camera;
  camera.id = id;
  camera.lens = 35.0f;
  camera.channels = {LayerRamp(0.0f, x, 120.0f, x + 20.0f),
                     LayerConstant(30.0f),
                     LayerConstant(-200.0f),
                     LayerConstant(0.0f),
                     LayerConstant(0.0f),
                     LayerConstant(0.0f),
                     LayerConstant(0.0f),
                     LayerConstant(24.0f)};
  return camera;
}

LayerNodeSpec Node(const std::string& name, uint32_t id, int32_t slot) {
  LayerNodeSpec node;
  node.name = name;
  node.node_id = id;
  node.matrix_slot = slot;
  return node;
}

// The tree is a root with two children, the first of which has a child of its own, with ids 1 to
// 4. Only the root and the grandchild take matrix slots, first_slot and first_slot + 1, so callers
// step by two: 0, 2 and 4 in the show.
LayerElementSpec ModelTree(const std::string& name, const std::string& package, int32_t first_slot) {
  LayerElementSpec e;
  e.kind = 1;
  e.name = name;
  LayerNodeSpec root = Node(package + "_00", 1, first_slot);
  // The optional needs a value before the next line writes through it.
  root.channels = NodeChannels{};
  (*root.channels)[1] = LayerRamp(0.0f, 0.0f, 120.0f, 40.0f);
  LayerNodeSpec arm = Node(package + "_01", 2, -1);
  arm.children.push_back(Node(package + "_02", 3, first_slot + 1));
  root.children = {arm, Node("", 4, -1)};
  e.root = root;
  e.events = std::vector<LayerEventSpec>{};
  return e;
}

// The show's scene effects and a streak: a glow (kind 34) on the fixed
// point, the scattered kind 101 on the moving one, and a form-1 timed record
// fired every frame from one spot away from another.
std::vector<LayerEventSpec> ShowSceneEffects() {
  // Parameters are 32-bit words, so a float travels as its bit pattern: 1.0f becomes 0x3F800000,
  // where a plain conversion would give 1.
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  return {{40, 8, 50, {34u, 0, 0, 0, 0}, ""},
          {60, 8, 30, {101u, 0, 0, 0, 1}, ""},
          {70, 16, 12, {1u, bits(-30.0f), bits(20.0f), bits(10.0f), bits(-60.0f), bits(25.0f), bits(20.0f)}, ""}};
}

}  // namespace

SceneLayerSpec DemoShowScene() {
  SceneLayerSpec spec;
  spec.flags = 0x3;
  spec.length = 120;
  spec.frame_rate = 30.0f;
  LayerElementSpec camera_a;
  camera_a.kind = 0;
  camera_a.camera = Camera(1, -50.0f);
  camera_a.events = std::vector<LayerEventSpec>{{30, 3, 1, {0x11u}, ""}};  // a fade event
  LayerElementSpec camera_b;
  camera_b.kind = 0;
  camera_b.camera = Camera(2, 50.0f);
  LayerElementSpec switcher;
  switcher.kind = 10;
  // The values are the two camera ids. Holding 1 up to frame 59 and giving 2 at frame 60 leaves a
  // single frame for the change.
  switcher.channels = {
      LayerChannelSpec{{{0.0f, 1.0f, 0.0f, 0.0f}, {59.0f, 1.0f, 0.0f, 0.0f}, {60.0f, 2.0f, 0.0f, 0.0f}}}};
  // The trees stand at places 3, 4 and 5, counted from 0. WriteDamagedSceneLayer reaches for 3 and
  // 5, so an element added ahead of them would shift its targets.
  spec.elements = {camera_a,
                   camera_b,
                   switcher,
                   ModelTree("", "pkg20", 0),
                   ModelTree("", "pkg21", 2),
                   ModelTree("ship1_a", "pkg22", 4)};
  // The ship's named parts: a head, a lamp that is also a side lamp, and the
  // special node (its record flag 0x2 is the search's mask).
  LayerNodeSpec& ship = *spec.elements.back().root;
  LayerNodeSpec beacon = Node("beacon", 5, -1);
  beacon.flags = 0x2;
  beacon.scale = {2.0f, 1.0f, 1.0f};
  ship.children.push_back(Node("ship_hd", 6, -1));
  ship.children.push_back(Node("ship_s_lamp", 7, -1));
  ship.children.push_back(beacon);
  // Nothing has been appended since the trees, so back() is still the ship. The first event has to
  // be one with several parameters, since kEventTooShortForType cuts its five down to one.
  spec.elements.back().events = std::vector<LayerEventSpec>{
      {10, 1, 0, {0, 1, 20, std::bit_cast<uint32_t>(1.0f), std::bit_cast<uint32_t>(0.5f)}, "ship1_a"},  // motion
      {20, 15, 0, {0x464F4341u}, ""},                                                                   // 'ACOF'
      {30, 15, 0, {0x4D4F4341u}, ""},                                                                   // 'ACOM'
      {40, 16, 0, {1u | 0u << 16, 1, 2, 3, 4, 5, 6}, ""},                                               // sub-type 1
      {50, 8, 2, {7, 0, 0, 0, 9}, ""},                                                                  // an effect
      {90, 14, 0, {0}, ""},                                                                             // follow-up
  };
  LayerElementSpec figure;
  figure.kind = 2;
  figure.figure_name = "rig_demo";
  // The figure follows the first model's root (which rises) and stands in
  // front of camera 1, about 15 units from it, where its two units show.
  figure.chain = {LayerFigureNodeSpec{{0.0f, 10.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}, 0, std::nullopt},
                  LayerFigureNodeSpec{{-43.0f, 6.0f, -185.0f}, {}, {1.0f, 1.0f, 1.0f}, -1, NodeChannels{}}};
  figure.events = std::vector<LayerEventSpec>{
      {5, 1, 0, {0, 1, 60, std::bit_cast<uint32_t>(2.0f), std::bit_cast<uint32_t>(1.0f)}, "rig_walk"},
      {20, 2, 0, {0}, "pkg20_00"},
      {25, 7, 0, {3u | 4u << 16}, ""}};
  LayerElementSpec marker;
  marker.kind = 11;
  LayerFigureNodeSpec anchor{{0.0f, 20.0f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}, -1, NodeChannels{}};
  (*anchor.channels)[0] = LayerRamp(0.0f, -30.0f, 120.0f, 30.0f);
  marker.chain = {anchor};
  marker.events = std::vector<LayerEventSpec>{
      {15, 4, 0, {0}, "pkg21_00"}, {60, 12, 1, {2, 3}, ""}, {70, 19, 40, {0}, ""}};
  LayerElementSpec speed;
  speed.kind = 5;
  speed.channels = {LayerConstant(1.0f), LayerChannelSpec{}};
  LayerElementSpec tracks;
  tracks.kind = 6;
  tracks.tracks = {LayerTrackSpec{5, {LayerConstant(2.0f), LayerChannelSpec{}}}};
  LayerElementSpec carrier;
  carrier.kind = 3;
  // These effects start at frames 40, 60 and 70, so the closing events from 104 on can be appended
  // with the list still in frame order.
  carrier.events = ShowSceneEffects();
  // The show closes with a fade to white over its last frames.
  carrier.events->insert(carrier.events->end(), {{104, 17, 14, {8}, ""},
                                                 {105, 16, 30, {5u, 1, 2}, ""},
                                                 {106, 16, 30, {6u, 3, 4}, ""},
                                                 {110, 15, 0, {0x50494B53u}, ""},
                                                 {119, 17, 0, {1, 2, 3}, ""}});
  // Growing the list may move its elements and leave the reference `ship` dangling, so all work
  // through it comes before this. The five land at places 6 to 10.
  spec.elements.insert(spec.elements.end(), {figure, marker, speed, tracks, carrier});
  // Carriers of the kinds without a routine: 4 ends itself, 7 ends kind 9's
  // element (whose timeline never plays), 8 cannot end itself.
  LayerElementSpec ends_itself;
  ends_itself.kind = 4;
  ends_itself.events = std::vector<LayerEventSpec>{{50, 9, 0, {0}, ""}};
  LayerElementSpec ends_other;
  ends_other.kind = 7;
  // The 14 is a place in the element list: eleven elements come before this group, which takes 11
  // to 14, and silent is its last.
  ends_other.events = std::vector<LayerEventSpec>{{55, 10, 0, {14}, ""}};
  LayerElementSpec kept;
  kept.kind = 8;
  kept.events = std::vector<LayerEventSpec>{{60, 9, 0, {0}, ""}};
  LayerElementSpec silent;
  silent.kind = 9;
  silent.events = std::vector<LayerEventSpec>{{1, 14, 0, {3}, ""}};
  spec.elements.insert(spec.elements.end(), {ends_itself, ends_other, kept, silent});
  spec.sprites = {{"pkg20_00", {1.0f, 2.0f, 3.0f}, {}}, {"no_such_sprite", {}, {}}};
  // ShowSceneEffects picks a point by this order with its effects' last parameter: 0 is the fixed
  // one, 1 the moving one.
  spec.points = {{0, {}, {10.0f, 0.0f, 5.0f}},
                 {1, {LayerRamp(0.0f, 0.0f, 120.0f, 12.0f), LayerConstant(1.0f), LayerConstant(2.0f)}, {}}};
  spec.path = std::array<LayerChannelSpec, 6>{LayerRamp(0.0f, 0.0f, 120.0f, 100.0f), {}, {}, {}, LayerConstant(0.25f), {}};
  return spec;
}

const char* SceneLayerDamageName(SceneLayerDamage damage) {
  // Names are picked by the enum's numeric value, so they follow its order. A missing name would
  // leave a null pointer at the end, while one too many would not compile.
  static const char* const kNames[kSceneLayerDamageCount] = {"short file",
                                                             "element count negative",
                                                             "element count huge",
                                                             "elements outside",
                                                             "tables misaligned",
                                                             "event length short",
                                                             "event too short for its type",
                                                             "event list unended",
                                                             "event name over records",
                                                             "key count huge",
                                                             "keys outside",
                                                             "camera channel count negative",
                                                             "camera reached twice",
                                                             "node count differs",
                                                             "tree loops",
                                                             "tree too deep",
                                                             "children missing",
                                                             "matrix slot out of range",
                                                             "figure chain loops",
                                                             "figure follows no node",
                                                             "track channels outside",
                                                             "sprite name outside",
                                                             "point outside",
                                                             "path outside",
                                                             "node name unterminated",
                                                             "point with too few channels"};
  return kNames[static_cast<int>(damage)];
}

// Two damages, the deep tree and the shortened event, are made in the spec, because they change
// the layout of the file. The others patch the finished bytes. Each call starts from a fresh show,
// so faults never add up.
std::vector<uint8_t> WriteDamagedSceneLayer(SceneLayerDamage damage) {
  SceneLayerSpec spec = DemoShowScene();
  using D = SceneLayerDamage;
  if (damage == D::kTreeTooDeep) {
    LayerNodeSpec leaf;
    // Each pass wraps the tree so far in a new parent, so 65 passes over one leaf give a chain 66
    // nodes deep.
    for (int depth = 0; depth < 65; ++depth) {
      LayerNodeSpec parent;
      parent.children.push_back(leaf);
      leaf = parent;
    }
    spec.elements[3].root = leaf;
  }
  if (damage == D::kEventTooShortForType) spec.elements[5].events->front().params.resize(1);
  SceneLayerLayout at;
  std::vector<uint8_t> bytes = WriteSceneLayer(spec, &at);
  const uint32_t size = static_cast<uint32_t>(bytes.size());
  // memcpy copes with any alignment and keeps the host's byte order. The offset is not checked, so
  // four bytes from it must lie within the buffer.
  auto put = [&bytes](uint32_t offset, uint32_t v) { std::memcpy(bytes.data() + offset, &v, 4); };
  auto get = [&bytes](uint32_t offset) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
  };
  switch (damage) {
    case D::kShortFile:
      // Ends the file just before the element count, which sits at offset 20.
      bytes.resize(20);
      break;
    case D::kElementCountNegative:
      put(20, 0xFFFFFFFFu);
      break;
    case D::kElementCountHuge:
      // Element records are 16 bytes, so a 32-bit product of count and size wraps to 0: 0x10000000
      // * 16 is 2^32.
      put(20, 0x10000000u);
      break;
    case D::kElementsOutside:
      put(24, size);
      break;
    case D::kTablesMisaligned:
      put(28, at.tables + 2);
      break;
    case D::kEventLengthShort:
      // Lengths count words from the start of the record, so 3 ends it at byte 12, just before the
      // length word itself.
      put(at.first_event + 12, 3);
      break;
    case D::kEventTooShortForType:
      break;
    case D::kEventListUnended:
      // The first record now spans every word up to the file's end, which leaves no room for
      // anything after it.
      put(at.first_event + 12, (size - at.first_event) / 4);
      break;
    case D::kEventNameOverlapsRecords:
      put(at.elements + 16u * 5u + 12u, at.tables);
      break;  // as an element name
    case D::kKeyCountHuge:
      put(at.first_channel, 70000);
      break;
    case D::kKeysOutside:
      put(at.first_channel + 4, size);
      break;
    case D::kCameraChannelCountNegative:
      put(at.camera + 8, 0xFFFFFFFFu);
      break;
    case D::kCameraReachedTwice:
      // Element 1's camera offset becomes element 0's, so both lead to the same record.
      put(at.elements + 16u + 4u, get(at.elements + 4u));
      break;
    case D::kNodeCountDiffers:
      put(at.tree_header + 8, get(at.tree_header + 8) + 1);
      break;
    case D::kTreeLoops:
      put(at.root_node + 64, at.root_node);
      break;
    case D::kTreeTooDeep:
      break;
    case D::kChildrenMissing:
      put(at.root_node + 64, 0);
      break;
    case D::kMatrixSlotOutOfRange:
      // The show's trees only use slots 0 to 5.
      put(at.root_node + 52, 99);
      break;
    case D::kFigureChainLoops:
      put(at.figure_node + 56, at.figure_node);
      break;
    case D::kFigureFollowsNoNode:
      put(at.figure_node + 44, at.tree_header);
      break;
    case D::kTrackChannelsOutside:
      put(at.track + 4, size);
      break;
    case D::kSpriteNameOutside:
      put(at.sprites, size);
      break;
    case D::kPointOutside:
      // The offset itself lies inside the file, but only 8 bytes follow it, and a position of
      // three floats takes 12.
      put(at.points + 4, size - 8);
      break;
    case D::kPathOutside:
      put(at.tables + 16, size);
      break;
    case D::kNodeNameUnterminated:
      // The name is moved onto the last four bytes, all made 'x', so it runs to the end of the
      // file without a zero.
      bytes.back() = 'x';
      bytes[bytes.size() - 2] = 'x';
      bytes[bytes.size() - 3] = 'x';
      bytes[bytes.size() - 4] = 'x';
      put(at.root_node + 12, size - 4);
      break;
    case D::kPointTooFewChannels: {
      // The animated point (the second) keeps only its x channel.
      const uint16_t one = 1;
      // The 8 skips the first point's record and the 2 leads to the channel count. That count is
      // 16 bits wide, so `put` would overwrite the two bytes after it as well.
      std::memcpy(bytes.data() + at.points + 8 + 2, &one, 2);
      break;
    }
  }
  return bytes;
}

}  // namespace korvend::tools
