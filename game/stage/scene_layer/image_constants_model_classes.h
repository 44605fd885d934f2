#pragma once
// The model class names a kind-1 element's name is compared with, and what
// each class makes: its class bits, model type (0 = none), whether the
// current player's variant is passed, the variant index and the option word.

#include "game/stage/scene_layer/scene_build.h"
#include "generated/default/guest_global.h"

#include <array>
#include <cstdint>

namespace korvend::stage {

struct ModelClassNames {
  std::array<std::array<char, 16>, kModelClassCount> names;
};
extern ImageConstant<ModelClassNames> kModelClassNames;

struct ModelClassRow {
  uint32_t class_bits;
  int32_t model_type;
  bool player_variant;
  int32_t variant_index;
  uint32_t option_word;
};
extern const std::array<ModelClassRow, kModelClassCount> kModelClassRows;

}  // namespace korvend::stage
