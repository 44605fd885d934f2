#include "game/figures/image_constants_sprite_rigs.h"

#include <cstddef>
#include <cstring>

namespace korvend::figures {

ImageConstant<be_f32> ScreenMarginFactor{"ScreenMarginFactor", be_f32{1.1f}};

namespace {

// Kind 0 is the demo scene layer's figure ("rig_demo"); kinds 1 to 5 are
// copies of it under names of their own.
const char* const kKindNames[kSpriteRigKindCount] = {"rig_demo", "rig_demo_b", "rig_demo_c",
                                                     "rig_demo_d", "rig_demo_e", "rig_demo_f"};

// Head, both hands and both feet of the demo description's skeleton.
struct TestPointSpec {
  int32_t node;
  float offset[3];
  float radius;
};
const TestPointSpec kTestPoints[kSpriteRigTestPoints] = {
    {2, {0.0f, 0.15f, 0.0f}, 0.25f}, {7, {0.0f, 0.0f, 0.0f}, 0.15f},  {12, {0.0f, 0.0f, 0.0f}, 0.15f},
    {17, {0.0f, 0.0f, 0.0f}, 0.15f}, {22, {0.0f, 0.0f, 0.0f}, 0.15f},
};

}  // namespace

void SpriteRigKindTableImage::WriteInitialValue(uint8_t* host) const {
  SpriteRigKindData d{};
  const uint32_t base = address();
  for (uint32_t p = 0; p < kSpriteRigTestPoints; ++p) {
    const TestPointSpec& s = kTestPoints[p];
    d.test_points[p] = {s.node, {s.offset[0], s.offset[1], s.offset[2]}, s.radius};
  }
  d.test_points[kSpriteRigTestPoints].node = kScreenTestListEnd;
  d.test_list = base + static_cast<uint32_t>(offsetof(SpriteRigKindData, test_points));
  for (uint32_t k = 0; k < kSpriteRigKindCount; ++k) {
    std::strncpy(d.names[k], kKindNames[k], kSpriteRigKindNameSize - 1);
    SpriteRigKind& kind = d.kinds[k];
    kind.package_slot = kDemoRigPackageSlot;
    kind.kind_byte = static_cast<uint8_t>(k);
    kind.test_list_ref = base + static_cast<uint32_t>(offsetof(SpriteRigKindData, test_list));
    kind.radius_scale = 1.0f;
    kind.name = base + static_cast<uint32_t>(offsetof(SpriteRigKindData, names) + k * kSpriteRigKindNameSize);
  }
  std::memcpy(host, &d, sizeof(d));
}

SpriteRigKindTableImage SpriteRigKindTable{"SpriteRigKindTable"};

namespace {

constexpr int32_t kRigRootNode = 0;
constexpr int32_t kRigRightArm = 8;
constexpr int32_t kRigLeftLeg = 13;

}  // namespace

void RigSkeletonTablesImage::WriteInitialValue(uint8_t* host) const {
  RigSkeletonData d{};
  uint32_t a = 0, b = 0;
  for (int32_t node = 0; node < 23; ++node) {
    const bool overlay = node >= kRigRightArm && node < kRigRightArm + static_cast<int32_t>(kRigOverlayNodes);
    (overlay ? d.list_b[b++] : d.list_a[a++]) = {node, node};
  }
  d.list_a[a] = {kRigNodeListEnd, 0};
  d.list_b[b] = {kRigNodeListEnd, 0};
  d.selectors[0] = {kRigRightArm, kRigLeftLeg, kRigRootNode,
                    address() + static_cast<uint32_t>(offsetof(RigSkeletonData, list_a)),
                    address() + static_cast<uint32_t>(offsetof(RigSkeletonData, list_b))};
  std::memcpy(host, &d, sizeof(d));
}

RigSkeletonTablesImage RigSkeletonTables{"RigSkeletonTables"};

}  // namespace korvend::figures
