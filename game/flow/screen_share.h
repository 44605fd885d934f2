#pragma once
// The weight of a world sphere by the share of the screen it covers: the
// brightness level selectors' measure of how strongly a flash or a bright
// model shows.

#include "game/object_pool/param_sets/brightness_params.h"

#include <optional>

namespace korvend::flow {

// Taken once per selection: the half extents of the view, the screen area
// and the parameters' full-weight and minimum coverage as screen shares.
struct ScreenShareFrame {
  float half_width;
  float half_height;
  float area;
  float full_share;
  float min_share;
};

ScreenShareFrame MakeScreenShareFrame(const object_pool::LevelParams& params);
// The sphere's weight, 0..1; none when it is out of view or covers less than
// the minimum share.
std::optional<float> ScreenShareWeight(const ScreenShareFrame& frame, const float centre[3], float radius);

}  // namespace korvend::flow
