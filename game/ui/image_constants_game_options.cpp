#include "game/ui/image_constants_game_options.h"

#include "game/core/service_object.h"
#include "game/ui/ui_screen.h"

namespace korvend::ui {

using core::ImageText;
using core::MakeImageText;

ImageConstant<GameOptionRowTable> GameOptionBaseHighest{
    "GameOptionBaseHighest", GameOptionRowTable{4, 3, 3, 2, 1, 2, 1, 3, 3, 4, 4, 2, 2, 1}};
// Chains run down from the gate item, one item per value above 0.
ImageConstant<GameOptionRowTable> OptionGateTable{
    "OptionGateTable", GameOptionRowTable{3, 6, 9, 11, 12, 14, 15, 18, 21, 25, 29, 31, 33, 34}};
ImageConstant<GameOptionRowTable> GameOptionDefaults{
    "GameOptionDefaults", GameOptionRowTable{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

ImageConstant<ImageText<16>> kGameOptionsScreenName{"kGameOptionsScreenName", MakeImageText<16>("GameOptScreen")};
ImageConstant<ImageText<16>> kGameOptionsQuestionName{"kGameOptionsQuestionName",
                                                      MakeImageText<16>("GameOptRestore")};

GuestClassTable<kScreenClassSlotCount> kGameOptionsScreenClass{
    "kGameOptionsScreenClass", PinnedAt{0x8200185C},
    {GuestSlot<&GameOptionsScreenDelete>(), GuestSlot<&GameOptionsScreenOpen>(), GuestSlot<&GameOptionsScreenRun>(),
     GuestSlot<&GameOptionsScreenFinish>(), GuestSlot<&GameOptionsScreenDraw>(),
     GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&GameOptionsScreenMoveV>(),
     GuestSlot<&GameOptionsScreenMoveH>(), GuestSlot<&UiScreenCancelSound>(), GuestSlot<&GameOptionsScreenConfirm>()}};

}  // namespace korvend::ui
