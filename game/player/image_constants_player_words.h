#pragma once
// Title-image tables of the player's type and variant words, which the
// scene layer's items turn saved choices into.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>

namespace korvend::player {

struct PlayerTypeEntry {
  be_u32 type_word;   // the model instance's type
  be_i32 energy_max;  // +4
  be_u32 rest[3];
  be_f32 model_scale;  // +20
};
KORVEND_RECORD_SIZE(PlayerTypeEntry, 24);
KORVEND_FIELD_AT(PlayerTypeEntry, energy_max, 4);
KORVEND_FIELD_AT(PlayerTypeEntry, model_scale, 20);

inline constexpr int kPlayerTypes = 3;
extern ImageConstant<std::array<PlayerTypeEntry, kPlayerTypes>> PlayerTypeTable;
extern ImageConstant<std::array<be_u32, 5>> PlayerVariantWords;

}  // namespace korvend::player
