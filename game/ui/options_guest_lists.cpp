// What the options front end registers in the title image.

#include "game/ui/guest_lists.h"

#include "game/ui/controller_preset_screen.h"
#include "game/ui/image_constants_options.h"
#include "game/ui/options_composite.h"

namespace korvend::ui {

// Gives the functions of the options screens that are registered as guest functions. The four
// entries with an address are the composite's constructor and destructor, its initialiser row and
// its exit stub; the same addresses stand beside their declarations in options_composite.h, so a
// change has to be made in both places. The other entries give only the function. The composite
// starts its screens as services and does not call their open, run or finish steps by name.
// Helpers that are called directly, such as OptionsMainMenuClose and OptionsPagesScreenRelease,
// are not listed.
std::span<const GuestFunctionDef> OptionsGuestFunctions() {
  // Static because the returned span only points at the array; a plain local would be gone when
  // the caller reads it.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82142D28, OptionsCompositeConstruct),
      GUEST_FUNCTION_AT(0x82142E30, OptionsCompositeDestruct),
      GUEST_FUNCTION_AT(0x824FA0A0, ConstructOptionsComposite),
      GUEST_FUNCTION_AT(0x82500E68, ExitOptionsComposite),
      GUEST_FUNCTION(OptionsCompositeDelete),
      GUEST_FUNCTION(OptionsCompositeOpen),
      GUEST_FUNCTION(OptionsCompositeRun),
      GUEST_FUNCTION(OptionsCompositeFinish),
      GUEST_FUNCTION(OptionsCompositeStart),
      GUEST_FUNCTION(OptionsCompositeStop),
      GUEST_FUNCTION(OptionsCompositeIsBusy),
      GUEST_FUNCTION(IsScreenServiceInStateSeven),
      GUEST_FUNCTION(OptionsMainMenuScreenDelete),
      GUEST_FUNCTION(OptionsMainMenuOpen),
      GUEST_FUNCTION(OptionsMainMenuRun),
      GUEST_FUNCTION(OptionsMainMenuFinish),
      GUEST_FUNCTION(OptionsMainMenuDraw),
      GUEST_FUNCTION(OptionsMainMenuCancel),
      GUEST_FUNCTION(OptionsMainMenuConfirm),
      GUEST_FUNCTION(OptionsPagesScreenDelete),
      GUEST_FUNCTION(OptionsPagesOpen),
      GUEST_FUNCTION(OptionsPagesRun),
      GUEST_FUNCTION(OptionsPagesFinish),
      GUEST_FUNCTION(OptionsPagesDraw),
      GUEST_FUNCTION(OptionsPagesCancel),
      GUEST_FUNCTION(OptionsPagesConfirm),
      GUEST_FUNCTION(ControllerPresetScreenConstruct),
      GUEST_FUNCTION(ControllerPresetScreenDelete),
      GUEST_FUNCTION(ControllerPresetMoveV),
      GUEST_FUNCTION(ControllerPresetClose),
      GUEST_FUNCTION(OptionsSettingsScreenDelete),
      GUEST_FUNCTION(OptionsSettingsOpen),
      GUEST_FUNCTION(OptionsSettingsRun),
      GUEST_FUNCTION(OptionsSettingsFinish),
      GUEST_FUNCTION(OptionsSettingsDraw),
      GUEST_FUNCTION(OptionsSettingsMoveV),
      GUEST_FUNCTION(OptionsSettingsMoveH),
      GUEST_FUNCTION(OptionsSettingsConfirm),
      GUEST_FUNCTION(SaveLoadScreenDelete),
      GUEST_FUNCTION(SaveLoadOpen),
      GUEST_FUNCTION(SaveLoadRun),
      GUEST_FUNCTION(SaveLoadFinish),
      GUEST_FUNCTION(SaveLoadDraw),
      GUEST_FUNCTION(SaveLoadMoveV),
      GUEST_FUNCTION(SaveLoadCancel),
      GUEST_FUNCTION(SaveLoadConfirm),
  };
  // The span takes its length from the array, so a new entry needs no count to be updated.
  return functions;
}

// Gives the globals that the options code uses, as pointers to their common base because their
// value types differ. They are the composite, the tables, the drawing constants, the panel part
// keys, the service names and the class tables.
std::span<GuestGlobalBase* const> OptionsGuestGlobals() {
  // The pointers are const but the globals behind them are not, so a caller can change a global
  // through the list but not replace an entry.
  static GuestGlobalBase* const globals[] = {
      &gOptionsComposite,
      &SettingsRowMax,
      &SettingsRowDefault,
      &PageKindTable,
      &kOptionsImageScale,
      &kOptionsTextScale,
      &kOptionsLineGap,
      &kOptionsNormalAlpha,
      &kOptionsDimmedAlpha,
      &kOptionsAlphaScale,
      &kOptionsNeutral,
      &kOptionsLineSpacing,
      &kOptionsColourScale,
      &kOptionsCentring,
      &kOptionsLabelFormat,
      &kOptionsBoxFormat,
      &kOptionsValueFormat,
      &kSettingsLabelPart,
      &kSettingsValuePart,
      &kPageTitlePart,
      &kPageFirstSubtitlePart,
      &kPageSecondSubtitlePart,
      &kFirstTextAnchorPart,
      &kSecondTextAnchorPart,
      &kSecondBoxFirstPart,
      &kSecondBoxSecondPart,
      &kPageZeroFirstLinePart,
      &kPageZeroSecondLinePart,
      &kPageOneLinePart,
      &kPageTwoLinePart,
      &kPresetCloseStart,
      &kPresetCloseEnd,
      &kOptionsMenuName,
      &kOptionsPagesName,
      &kControllerPresetName,
      &kOptionsSettingsName,
      &kSaveLoadQuestionName,
      &kOptionsCompositeClass,
      &kOptionsMainMenuClass,
      &kOptionsPagesClass,
      &kControllerPresetClass,
      &kOptionsSettingsClass,
      &kSaveLoadClass,
  };
  return globals;
}

}  // namespace korvend::ui
