/*
 * Defines the strings, numbers and handler tables for the three-choice prompt. Each constant is
 * built from its own name and its initial value, and the two class tables list their handlers by
 * slot position, so reordering a row changes which handler a slot runs.
 */
#include "game/ui/image_constants_prompt.h"

#include "game/core/service_manager.h"
#include "game/ui/choice_prompt.h"

namespace korvend::ui {

using core::MakeImageText;

ImageConstant<UiName> kChoiceLinePart{"kChoiceLinePart", MakeImageText<12>("p_choice_a")};
ImageConstant<UiName> kChoiceTextPart{"kChoiceTextPart", MakeImageText<12>("p_choice_b")};
ImageConstant<be_f32> kChoicePointPreset{"kChoicePointPreset", be_f32{0.0f}};
ImageConstant<be_f32> kChoiceTextScale{"kChoiceTextScale", be_f32{14.0f}};
ImageConstant<be_f32> kChoiceLineSpacing{"kChoiceLineSpacing", be_f32{12.0f}};
ImageConstant<core::ImageText<4>> kChoiceLineFormat{"kChoiceLineFormat", MakeImageText<4>("%s")};

ImageConstant<core::ImageText<16>> kChoicePromptName{"kChoicePromptName", MakeImageText<16>("ChoicePrompt")};
ImageConstant<core::ImageText<16>> kChoiceStripName{"kChoiceStripName", MakeImageText<16>("ChoiceStrip")};
ImageConstant<core::ImageText<16>> kGenericServiceName{"kGenericServiceName", MakeImageText<16>("Service")};

// Slots run delete, init, run, finish, then two draw slots. Both draw slots hold
// ServiceDrawNothing, so this class puts nothing on screen through its table.
GuestClassTable<core::kServiceClassSlotCount> kChoicePromptClass{
    "kChoicePromptClass", PinnedAt{0x820028B0},
    {GuestSlot<&ChoicePromptDelete>(), GuestSlot<&ChoicePromptInit>(), GuestSlot<&ChoicePromptRun>(),
     GuestSlot<&ChoicePromptFinish>(), GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&core::ServiceDrawNothing>()}};

// Same slot order as above, but slot 4 draws, and slot 0 is the shared DestroyBaseObject.
GuestClassTable<core::kServiceClassSlotCount> kChoiceMenuClass{
    "kChoiceMenuClass", PinnedAt{0x820027EC},
    {GuestSlot<&core::DestroyBaseObject>(), GuestSlot<&ChoiceMenuInit>(), GuestSlot<&ChoiceMenuRun>(),
     GuestSlot<&ChoiceMenuFinish>(), GuestSlot<&ChoiceMenuDraw>(), GuestSlot<&core::ServiceDrawNothing>()}};

}  // namespace korvend::ui
