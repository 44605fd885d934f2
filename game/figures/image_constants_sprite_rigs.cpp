#include "game/figures/image_constants_sprite_rigs.h"

#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace korvend::figures {

ImageConstant<be_f32> ScreenMarginFactor{"ScreenMarginFactor", be_f32{1.1f}};
ImageConstant<be_f32> RigGroundLift{"RigGroundLift", be_f32{0.02f}};
ImageConstant<be_f32> RigGroundScale{"RigGroundScale", be_f32{0.7f}};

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

// The demo figure's body (package 33's elements 1-9): pelvis and torso
// (group 0), the head (group 1, drawn whatever the mask), arms (2), hands
// (3) and legs (4), each bound to its bone first and its parent second.
struct GroupSpec {
  uint32_t bits;
  uint32_t element;
  std::initializer_list<uint32_t> bones;
};
const GroupSpec kGroups[kDemoRigGroups] = {
    {0, 1, {0}},        {0, 2, {1, 0}},     {0x21, 3, {2}},     {2, 4, {5, 3}},  {2, 5, {10, 8}},
    {3, 6, {7}},        {3, 7, {12}},       {4, 8, {14, 13}},   {4, 9, {19, 18}},
};
// Headgear (kind 0: 0 a cap, 1 a crown with its plume) and what the hands
// hold (kind 1: 0 a staff in the right, 1 a lamp in the left), elements
// 10-14. The first two records give a new figure's selectors (0, 0).
struct VariantSpec {
  int16_t kind;
  int16_t selector;
  uint32_t element;
  uint32_t bone;
};
const VariantSpec kVariants[kDemoRigVariants] = {
    {0, 0, 10, 2}, {1, 0, 13, 12}, {0, 1, 11, 2}, {0, 1, 12, 2}, {1, 1, 14, 7},
};

int32_t DemoRigSprite(uint32_t element) { return static_cast<int32_t>(kDemoRigPackageSlot << 16 | element); }

void FillBones(be_i32& count, be_u32 (&bones)[kRigBonesMax], std::initializer_list<uint32_t> list) {
  count = static_cast<int32_t>(list.size());
  uint32_t i = 0;
  for (uint32_t b : list) bones[i++] = b;
}

void WriteBodyLists(SpriteRigKindData& d) {
  for (uint32_t g = 0; g < kDemoRigGroups; ++g) {
    RigGroupRecord& r = d.groups[g];
    r.group_bits = kGroups[g].bits;
    r.sprite = DemoRigSprite(kGroups[g].element);
    FillBones(r.bone_count, r.bones, kGroups[g].bones);
  }
  d.groups[kDemoRigGroups].sprite = kRigGroupListEnd;
  for (uint32_t v = 0; v < kDemoRigVariants; ++v) {
    RigVariantRecord& r = d.variants[v];
    r.kind = kVariants[v].kind;
    r.selector = kVariants[v].selector;
    r.sprite = DemoRigSprite(kVariants[v].element);
    FillBones(r.bone_count, r.bones, {kVariants[v].bone});
  }
  d.variants[kDemoRigVariants].selector = kRigVariantListEnd;
}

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
  WriteBodyLists(d);
  for (uint32_t k = 0; k < kSpriteRigKindCount; ++k) {
    std::strncpy(d.names[k], kKindNames[k], kSpriteRigKindNameSize - 1);
    SpriteRigKind& kind = d.kinds[k];
    kind.package_slot = kDemoRigPackageSlot;
    kind.kind_byte = static_cast<uint8_t>(k);
    kind.test_list_ref = base + static_cast<uint32_t>(offsetof(SpriteRigKindData, test_list));
    kind.radius_scale = 1.0f;
    kind.groups = base + static_cast<uint32_t>(offsetof(SpriteRigKindData, groups));
    kind.variants = base + static_cast<uint32_t>(offsetof(SpriteRigKindData, variants));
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

namespace {

// The demo description's rest pose: each node's point in figure space and
// which way its frame's x axis runs (the legs' solved nodes turn it down or
// up; the others keep the figure's axes). The walk's first frame, without
// the legs' swing.
enum class RestAxis { kFigure, kDown, kUp };
struct RestNode {
  float at[3];
  RestAxis axis;
};
constexpr RestNode kRestPose[kRigBindBones] = {
    {{0.0f, 1.0f, 0.0f}, RestAxis::kFigure},    {{0.0f, 1.5f, 0.0f}, RestAxis::kFigure},
    {{0.0f, 1.9f, 0.0f}, RestAxis::kFigure},    {{-0.2f, 1.85f, 0.0f}, RestAxis::kFigure},
    {{-0.2f, 1.85f, 0.0f}, RestAxis::kFigure},  {{-0.2f, 1.85f, 0.0f}, RestAxis::kFigure},
    {{-0.6f, 1.85f, 0.3f}, RestAxis::kFigure},  {{-0.4f, 1.85f, 0.0f}, RestAxis::kFigure},
    {{0.2f, 1.85f, 0.0f}, RestAxis::kFigure},   {{0.2f, 1.85f, 0.0f}, RestAxis::kFigure},
    {{0.2f, 1.85f, 0.0f}, RestAxis::kFigure},   {{0.6f, 1.85f, 0.3f}, RestAxis::kFigure},
    {{0.4f, 1.85f, 0.0f}, RestAxis::kFigure},   {{-0.1f, 1.0f, 0.0f}, RestAxis::kFigure},
    {{-0.1f, 1.0f, 0.0f}, RestAxis::kDown},     {{-0.1f, 1.0f, 0.0f}, RestAxis::kUp},
    {{0.8f, 0.95f, 0.3f}, RestAxis::kUp},       {{0.8f, 0.95f, 0.4f}, RestAxis::kUp},
    {{0.1f, 1.0f, 0.0f}, RestAxis::kFigure},    {{0.1f, 1.0f, 0.0f}, RestAxis::kDown},
    {{0.1f, 1.0f, 0.0f}, RestAxis::kDown},      {{-0.8f, 0.95f, -0.3f}, RestAxis::kDown},
    {{-0.8f, 0.95f, -0.2f}, RestAxis::kDown},
};

// The rest frame's rotation, row-major: x runs down (0, -1, 0) or up, y
// along -x or +x, z stays.
void RestRotation(RestAxis axis, float (&r)[9]) {
  const float s = axis == RestAxis::kDown ? -1.0f : 1.0f;
  const float figure[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const float turned[9] = {0, -s, 0, s, 0, 0, 0, 0, 1};
  std::memcpy(r, axis == RestAxis::kFigure ? figure : turned, sizeof(r));
}

}  // namespace

// Each matrix is the inverse of its rest matrix [R | p]: [R^T | -R^T p].
void BindMatrixTableImage::WriteInitialValue(uint8_t* host) const {
  BindMatrixData d{};
  for (uint32_t set = 0; set < kRigBindSets; ++set) {
    d.sets[set] = address() + static_cast<uint32_t>(offsetof(BindMatrixData, matrices) + set * sizeof(d.matrices[0]));
    for (uint32_t b = 0; b < kRigBindBones; ++b) {
      float r[9];
      RestRotation(kRestPose[b].axis, r);
      be_f32* m = d.matrices[set][b];
      for (int row = 0; row < 3; ++row) {
        float t = 0.0f;
        for (int col = 0; col < 3; ++col) {
          m[4 * row + col] = r[3 * col + row];
          t -= r[3 * col + row] * kRestPose[b].at[col];
        }
        m[4 * row + 3] = t;
      }
      m[15] = 1.0f;
    }
  }
  std::memcpy(host, &d, sizeof(d));
}

BindMatrixTableImage BindMatrixTable{"BindMatrixTable"};

}  // namespace korvend::figures
