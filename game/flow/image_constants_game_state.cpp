#include "game/flow/image_constants_game_state.h"

namespace korvend::flow {
namespace {

std::array<uint8_t, 38> MakeStageFlags() {
  // Stages 0..12 are the marked ones: the stages whose ground lays a track
  // for the craft's course (stage 0, the demo stage, among them).
  std::array<uint8_t, 38> flags{};
  for (size_t stage = 0; stage <= 12; ++stage) flags[stage] = 1;
  return flags;
}

}  // namespace

ImageConstant<std::array<uint8_t, 38>> StageFlagTable{"StageFlagTable", PinnedAt{0x8201E250}, MakeStageFlags()};

// The fade spans half a unit so that the depth slope (2) brings the scale
// from one to zero exactly at its end.
ImageConstant<be_f32> kDepthFadeStart{"kDepthFadeStart", PinnedAt{0x82008C10}, be_f32{40.0f}};
ImageConstant<be_f32> kDepthFadeEnd{"kDepthFadeEnd", PinnedAt{0x8201E388}, be_f32{40.5f}};
ImageConstant<be_f32> kPointScaleY{"kPointScaleY", PinnedAt{0x82013CC0}, be_f32{0.25f}};
// Also the creation float of scene objects and a panel gap: a whole number.
ImageConstant<be_f32> kPointMaxLength{"kPointMaxLength", PinnedAt{0x82001FE0}, be_f32{8.0f}};
ImageConstant<std::array<be_f32, 4>> kPointOffset{"kPointOffset", PinnedAt{0x82003320}, std::array<be_f32, 4>{}};

}  // namespace korvend::flow
