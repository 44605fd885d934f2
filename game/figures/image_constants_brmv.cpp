#include "game/figures/image_constants_brmv.h"

namespace korvend::figures {
namespace {

struct Entry {
  uint32_t mode;
  float factor_x, damp_y, factor_z, distance, limit;
};

// Flag 0's six points of each group. Each group follows point A its own
// way: mirrored about the vertical axis (factors 1), mirrored and held
// within a limit of A's length, projected to a fixed distance behind the
// origin, and point 4 on the ground under A (factors -1 keep x and z, a
// damping of 1 flattens y); point 5 stays at the origin.
constexpr Entry kFlagZeroEntries[kBrmvGroupCount][kBrmvPointsPerGroup] = {
    {{0, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f},
     {0, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f},
     {1, 1.0f, 0.0f, 1.0f, 0.0f, 20.0f},
     {2, 0.0f, 0.0f, 0.0f, 40.0f, 0.0f},
     {0, -1.0f, 1.0f, -1.0f, 0.0f, 0.0f},
     {3, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {{1, 1.5f, 0.0f, 1.5f, 0.0f, 10.0f},
     {0, -0.5f, 0.25f, 1.0f, 0.0f, 0.0f},
     {2, 0.0f, 0.0f, 0.0f, 25.0f, 0.0f},
     {0, 1.0f, 1.0f, -1.0f, 0.0f, 0.0f},
     {0, -1.0f, 0.5f, -1.0f, 0.0f, 0.0f},
     {3, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
    {{2, 0.0f, 0.0f, 0.0f, 60.0f, 0.0f},
     {1, 2.0f, 0.0f, 2.0f, 0.0f, 30.0f},
     {0, 1.0f, 2.0f, 1.0f, 0.0f, 0.0f},
     {0, 0.25f, 0.75f, 0.25f, 0.0f, 0.0f},
     {0, -1.0f, 1.0f, -1.0f, 0.0f, 0.0f},
     {3, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
};
// Flag 1 (the player's status flag) scales every factor, distance and
// limit of flag 0 by this.
constexpr float kFlagOneScale = 0.5f;

BrmvParamTable MakeBrmvParamTable() {
  BrmvParamTable table{};
  for (uint32_t g = 0; g < kBrmvGroupCount; ++g) {
    for (uint32_t flag = 0; flag < kBrmvFlagCount; ++flag) {
      const float s = flag == 0 ? 1.0f : kFlagOneScale;
      for (uint32_t p = 0; p < kBrmvPointsPerGroup; ++p) {
        const Entry& e = kFlagZeroEntries[g][p];
        BrmvPointParams& out = table[g][flag][p];
        out.mode = e.mode;
        out.factor_x = e.factor_x * s;
        // The damping is scaled on the y factor (1 - damp), so the y factor
        // shrinks with the others.
        out.damp_y = 1.0f - (1.0f - e.damp_y) * s;
        out.factor_z = e.factor_z * s;
        out.distance = e.distance * s;
        out.limit = e.limit * s;
      }
    }
  }
  return table;
}

}  // namespace

ImageConstant<BrmvParamTable> kBrmvParamTable{"kBrmvParamTable", MakeBrmvParamTable()};
// GL_LINEAR.
ImageConstant<be_f32> kSpriteLayerFilter{"kSpriteLayerFilter", be_f32{9729.0f}};
ImageConstant<be_f32> kMirrorPassClearAlpha{"kMirrorPassClearAlpha", be_f32{0.0f}};

}  // namespace korvend::figures
