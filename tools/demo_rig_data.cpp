// The demo figure's description and animations.

#include "tools/rig_data_writer.h"

namespace korvend::tools {
namespace {

RigNodeSpec Node(uint32_t id, uint8_t kind, std::vector<uint16_t> children, float x = 0, float y = 0, float z = 0) {
  RigNodeSpec node;
  node.id = id;
  node.kind = kind;
  node.children = std::move(children);
  node.rest[0] = x;
  node.rest[1] = y;
  node.rest[2] = z;
  return node;
}

RigNodeSpec Solved(uint32_t id, uint8_t form, std::vector<uint16_t> children, float y) {
  RigNodeSpec node = Node(id, 2, std::move(children), 0, y, 0);
  node.form = form;
  return node;
}

RigChannelSpec Constant(uint32_t node, uint32_t channel, float value) {
  return {node, channel, true, value, {}};
}

RigChannelSpec Keys(uint32_t node, uint32_t channel, std::vector<RigKeySpec> keys) {
  return {node, channel, false, 0.0f, std::move(keys)};
}

}  // namespace

// 0 root; 1 spine; 2 head; 3-7 left arm (clavicle, shoulder aimed at node 6
// through the upper arm, the aim target, the hand); 8-12 right arm; 13-17
// left leg (hip solved as two bones, thigh, shin, foot target, toe); 18-22
// right leg.
RigDescSpec DemoRigDescription() {
  RigDescSpec d;
  d.desc_word = 1;
  d.nodes = {
      Node(100, 0, {1, 13, 18}, 0, 1.0f, 0),
      Node(101, 0, {2, 3, 8}, 0, 0.5f, 0),
      Node(102, 0, {}, 0, 0.4f, 0),
  };
  for (int side = 0; side < 2; ++side) {
    const uint16_t b = static_cast<uint16_t>(3 + 5 * side);
    const float x = side == 0 ? -0.2f : 0.2f;
    d.nodes.push_back(Node(103 + 5 * side, 0, {static_cast<uint16_t>(b + 1)}, x, 0.35f, 0));
    d.nodes.push_back(Solved(104 + 5 * side, 1, {static_cast<uint16_t>(b + 2)}, 0));
    d.nodes.push_back(Node(105 + 5 * side, 3, {static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 4)}));
    d.nodes.push_back(Node(106 + 5 * side, 0, {}, x * 2, 0, 0.3f));
    d.nodes.push_back(Node(107 + 5 * side, 0, {}, x, 0, 0));
  }
  for (int side = 0; side < 2; ++side) {
    const uint16_t b = static_cast<uint16_t>(13 + 5 * side);
    const float x = side == 0 ? -0.1f : 0.1f;
    d.nodes.push_back(Solved(113 + 5 * side, 2, {static_cast<uint16_t>(b + 1)}, 0));
    d.nodes.back().rest[0] = x;
    d.nodes.push_back(Node(114 + 5 * side, 3, {static_cast<uint16_t>(b + 2)}, 0, -0.45f, 0));
    d.nodes.push_back(Node(115 + 5 * side, 3, {static_cast<uint16_t>(b + 3)}, 0, -0.45f, 0));
    d.nodes.push_back(Node(116 + 5 * side, 0, {static_cast<uint16_t>(b + 4)}, x, -0.9f, 0));
    d.nodes.push_back(Node(117 + 5 * side, 0, {}, 0, 0, 0.1f));
  }
  return d;
}

// "rig_idle": constants and a one-key list (8-bit list); "rig_walk": the
// root moved forward by Hermite keys, the feet stepping (16-bit list, with a
// scale x constant only that width holds); "rig_wave": the right hand's aim
// target swung by two-value keys (8-bit list).
std::vector<RigAnimSpec> DemoRigAnimations() {
  RigAnimSpec idle{"rig_idle", 0, 60, false, {}};
  idle.channels = {Constant(0, 1, 1.0f), Constant(1, 4, 0.0f), Keys(2, 3, {{0, {0.1f}}})};
  RigAnimSpec walk{"rig_walk", 0, 40, true, {}};
  walk.channels = {
      Keys(0, 2, {{0, {0.0f, 0.05f, 0.05f}}, {20, {1.0f, 0.05f, 0.05f}}, {40, {2.0f, 0.05f, 0.05f}}}),
      Constant(0, 6, 1.0f),
      Keys(16, 2, {{0, {0.3f, 0.0f}}, {20, {-0.3f, 0.0f}}, {40, {0.3f, 0.0f}}}),
      Keys(21, 2, {{0, {-0.3f, 0.0f}}, {20, {0.3f, 0.0f}}, {40, {-0.3f, 0.0f}}}),
  };
  RigAnimSpec wave{"rig_wave", 0, 50, false, {}};
  wave.channels = {
      Keys(11, 0, {{0, {0.4f, 0.0f}}, {25, {0.6f, 0.0f}}, {50, {0.4f, 0.0f}}}),
      Keys(11, 1, {{0, {0.6f, 0.0f}}, {25, {0.9f, 0.0f}}, {50, {0.6f, 0.0f}}}),
  };
  return {idle, walk, wave};
}

}  // namespace korvend::tools
