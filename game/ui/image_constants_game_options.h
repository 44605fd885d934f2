#pragma once
// Data of the title image that the game options front end reads, named by
// role: the game options screen's base highest values, gate items and
// defaults, the class tables of the composite and its screen, and the
// service names they are started with.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/game_options_screen.h"
#include "game/ui/image_constants_ui.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::ui {

using GameOptionRowTable = std::array<be_i32, kGameOptionRowCount>;

// Each row's highest value with every item unlocked.
extern ImageConstant<GameOptionRowTable> GameOptionBaseHighest;
// The unlock item that enables each row's highest value; the values below
// it need the items before it.
extern ImageConstant<GameOptionRowTable> OptionGateTable;
// What a restore stores into the values.
extern ImageConstant<GameOptionRowTable> GameOptionDefaults;

extern ImageConstant<core::ImageText<16>> kGameOptionsScreenName;
extern ImageConstant<core::ImageText<16>> kGameOptionsQuestionName;

extern GuestClassTable<kScreenClassSlotCount> kGameOptionsScreenClass;  // 0x8200185C

}  // namespace korvend::ui
