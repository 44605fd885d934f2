#pragma once
// Title-image tables of the player's type and variant words, which the
// scene layer's items turn saved choices into.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>

namespace korvend::player {

struct PlayerTypeEntry {
  be_u32 type_word;
  be_u32 rest[5];
};
KORVEND_RECORD_SIZE(PlayerTypeEntry, 24);

extern ImageConstant<std::array<PlayerTypeEntry, 3>> PlayerTypeTable;
extern ImageConstant<std::array<be_u32, 5>> PlayerVariantWords;

}  // namespace korvend::player
