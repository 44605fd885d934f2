/*
 * Supplies the fixed data and handler tables behind the game options screen, its unlock list and
 * their composite. One group of tables is indexed by options row, the other by unlock item, and
 * the gate table links the two by naming the item behind a row's highest value. Changing how many
 * values a row has therefore shifts item numbers in the item tables too. The class tables bind
 * handlers purely by position. Every constant is registered under a string equal to its variable
 * name, so a rename has to touch both.
 */
#include "game/ui/image_constants_game_options.h"

#include "game/core/service_object.h"
#include "game/ui/game_options_composite.h"
#include "game/ui/ui_screen.h"

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

// A row's highest value is also the length of its unlock chain. The fourteen values add up to 35,
// which accounts for items 0 to 34 in the gate table below.
ImageConstant<GameOptionRowTable> GameOptionBaseHighest{
    "GameOptionBaseHighest", GameOptionRowTable{4, 3, 3, 2, 1, 2, 1, 3, 3, 4, 4, 2, 2, 1}};
// Chains run down from the gate item, one item per value above 0.
ImageConstant<GameOptionRowTable> OptionGateTable{
    "OptionGateTable", GameOptionRowTable{3, 6, 9, 11, 12, 14, 15, 18, 21, 25, 29, 31, 33, 34}};
// Value 0 lies below every chain, so the restored values need no unlocked item.
ImageConstant<GameOptionRowTable> GameOptionDefaults{
    "GameOptionDefaults", GameOptionRowTable{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

// Icons are consecutive ids in item order: item 0 gives 0x20280 and item 34 gives 0x202A2.
// Inserting an item in the middle shifts the icon of each item after it.
ImageConstant<std::array<be_u32, kListItemCount>> ItemIconTable{"ItemIconTable", [] {
  std::array<be_u32, kListItemCount> icons{};
  for (uint32_t item = 0; item < icons.size(); ++item) icons[item] = 0x20280u + item;
  return icons;
}()};
ImageConstant<UnlockItemTable> OptionsRowOfItem{"OptionsRowOfItem", [] {
  UnlockItemTable rows{};
  for (int32_t item = 0; item < kListItemCount; ++item) rows[static_cast<size_t>(item)] = item * 2 / 5;
  return rows;
}()};
// Items 30 and 31 count settings record C's flags instead of a counter;
// 12, 15 and 26-29 have no counter.
ImageConstant<std::array<int8_t, kListItemCount>> ProgressCounterTable{
    "ProgressCounterTable", std::array<int8_t, kListItemCount>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, -1, 4, 4, -1, 5, 5,
                                                               5, 6, 6, 6, 7, 7, 7, 7, -1, -1, -1, -1, 0, 0, 8, 8, 9}};
// Items of one chain share a counter and have rising targets: items 10 and 11 both read counter 3
// and need 2000 and 5000. Where the counter is -1 the target is 0, so the counter has to be tested
// first, as any count from 0 up already reaches 0.
ImageConstant<UnlockItemTable> ProgressTargetTable{
    "ProgressTargetTable",
    UnlockItemTable{1, 3, 5, 10, 1, 3, 5, 1, 5, 10, 2000, 5000, 0, 50, 200, 0, 50, 100,
                    200, 10, 20, 50, 1000, 3000, 5000, 10000, 0, 0, 0, 0, 4, 8, 1000, 3000, 20}};
ImageConstant<ImageText<4>> kProgressSeparator{"kProgressSeparator", MakeImageText<4>("/")};
ImageConstant<be_f32> kUnlockListLayer{"kUnlockListLayer", be_f32{13.0f}};
ImageConstant<be_f32> kUnlockGridColumnStep{"kUnlockGridColumnStep", be_f32{64.0f}};
ImageConstant<be_f32> kUnlockGridRowStep{"kUnlockGridRowStep", be_f32{64.0f}};
ImageConstant<UiName> kUnlockGridOriginPart{"kUnlockGridOriginPart", MakeImageText<12>("p_grid_o")};
ImageConstant<UiName> kUnlockNamePart{"kUnlockNamePart", MakeImageText<12>("p_name")};
ImageConstant<UiName> kUnlockLinePart{"kUnlockLinePart", MakeImageText<12>("p_line")};
ImageConstant<UiName> kUnlockMarkerNode{"kUnlockMarkerNode", MakeImageText<12>("unl_new")};
ImageConstant<UiName> kUnlockCursorNode{"kUnlockCursorNode", MakeImageText<12>("unl_cursor")};

ImageConstant<ImageText<16>> kUnlockListName{"kUnlockListName", MakeImageText<16>("UnlockList")};
ImageConstant<ImageText<16>> kGameOptionsScreenName{"kGameOptionsScreenName", MakeImageText<16>("GameOptScreen")};
ImageConstant<ImageText<16>> kGameOptionsQuestionName{"kGameOptionsQuestionName",
                                                      MakeImageText<16>("GameOptRestore")};

// The first six slots follow the service order of delete, open, run, finish and two draws; moves,
// cancel and confirm come after. The pinned address is repeated in the header's comment and must
// change with it.
GuestClassTable<kScreenClassSlotCount> kGameOptionsScreenClass{
    "kGameOptionsScreenClass", PinnedAt{0x8200185C},
    {GuestSlot<&GameOptionsScreenDelete>(), GuestSlot<&GameOptionsScreenOpen>(), GuestSlot<&GameOptionsScreenRun>(),
     GuestSlot<&GameOptionsScreenFinish>(), GuestSlot<&GameOptionsScreenDraw>(),
     GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&GameOptionsScreenMoveV>(),
     GuestSlot<&GameOptionsScreenMoveH>(), GuestSlot<&UiScreenCancelSound>(), GuestSlot<&GameOptionsScreenConfirm>()}};

}  // namespace korvend::ui

namespace korvend::ui {

// Both move slots take the shared accepting handler, while cancel has a handler of its own, the
// reverse of the options screen.
GuestClassTable<kScreenClassSlotCount> kUnlockListScreenClass{
    "kUnlockListScreenClass", PinnedAt{0x82001814},
    {GuestSlot<&UnlockListScreenDelete>(), GuestSlot<&UnlockListScreenOpen>(), GuestSlot<&UnlockListScreenRun>(),
     GuestSlot<&UnlockListScreenFinish>(), GuestSlot<&UnlockListScreenDraw>(), GuestSlot<&core::ServiceDrawNothing>(),
     GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&UiScreenMoveAccepted>(), GuestSlot<&UnlockListScreenCancel>(),
     GuestSlot<&UnlockListScreenConfirm>()}};

// Both draw slots do nothing, so the composite puts nothing on screen through its own table.
GuestClassTable<core::kServiceClassSlotCount> kGameOptionsCompositeClass{
    "kGameOptionsCompositeClass", PinnedAt{0x82001888},
    {GuestSlot<&GameOptionsCompositeDelete>(), GuestSlot<&GameOptionsCompositeOpen>(),
     GuestSlot<&GameOptionsCompositeRun>(), GuestSlot<&GameOptionsCompositeFinish>(),
     GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&core::ServiceDrawNothing>()}};

}  // namespace korvend::ui
