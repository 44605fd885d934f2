#pragma once
// Data of the title image that the game options front end reads, named by
// role: the game options screen's base highest values, gate items and
// defaults, the class tables of the composite and its screen, and the
// service names they are started with.

#include "game/core/image_text.h"
#include "game/core/service_object.h"
#include "game/ui/game_options_screen.h"
#include "game/ui/image_constants_ui.h"
#include "game/ui/unlock_list_screen.h"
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

using UnlockItemTable = std::array<be_i32, kListItemCount>;

// The unlock list's icon sprite of each item, the options row each item
// opens, the game options counter that counts towards it (negative: none)
// and the count that unlocks it.
extern ImageConstant<std::array<be_u32, kListItemCount>> ItemIconTable;
extern ImageConstant<UnlockItemTable> OptionsRowOfItem;
extern ImageConstant<std::array<int8_t, kListItemCount>> ProgressCounterTable;
extern ImageConstant<UnlockItemTable> ProgressTargetTable;
// The progress line's separator between the count and the target.
extern ImageConstant<core::ImageText<4>> kProgressSeparator;
extern ImageConstant<be_f32> kUnlockListLayer;
extern ImageConstant<be_f32> kUnlockGridColumnStep;
extern ImageConstant<be_f32> kUnlockGridRowStep;
extern ImageConstant<UiName> kUnlockGridOriginPart;
extern ImageConstant<UiName> kUnlockNamePart;
extern ImageConstant<UiName> kUnlockLinePart;
// The nodes of the shared marker and cursor models that the grid shows.
extern ImageConstant<UiName> kUnlockMarkerNode;
extern ImageConstant<UiName> kUnlockCursorNode;

extern ImageConstant<core::ImageText<16>> kUnlockListName;
extern ImageConstant<core::ImageText<16>> kGameOptionsScreenName;
extern ImageConstant<core::ImageText<16>> kGameOptionsQuestionName;

extern GuestClassTable<kScreenClassSlotCount> kGameOptionsScreenClass;  // 0x8200185C
extern GuestClassTable<kScreenClassSlotCount> kUnlockListScreenClass;   // 0x82001814
extern GuestClassTable<core::kServiceClassSlotCount> kGameOptionsCompositeClass;  // 0x82001888

}  // namespace korvend::ui
