#pragma once
// The options front end: one service that owns its five screens and shows
// them one at a time (the main menu, and behind it the information pages,
// the controller preset screen, the settings and the save/load screen), and
// that hands the application to mode 14 for the 'OPCR' scene and takes the
// menu back when it has ended. Built once before main by its row.

#include "game/core/service_object.h"
#include "game/ui/controller_preset_screen.h"
#include "game/ui/options_main_menu.h"
#include "game/ui/options_pages.h"
#include "game/ui/options_settings.h"
#include "game/ui/save_load_screen.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstddef>
#include <cstdint>

namespace korvend::ui {

enum OptionsCompositeState : int32_t {
  kOptionsStartMenu = 0,
  kOptionsInMenu = 1,
  kOptionsInPages = 2,
  kOptionsInPresets = 3,
  kOptionsInSettings = 4,
  kOptionsInSaveLoad = 5,
  kOptionsAwaitContent = 6,
  kOptionsAwaitMode = 7,  // the application-mode task switches to mode 14
  kOptionsInScene = 8,    // until 'OPCR' has ended
};

enum OptionsMenuItem : int32_t {
  kOptionsItemPages = 0,
  kOptionsItemPresets = 1,
  kOptionsItemSettings = 2,
  kOptionsItemSaveLoad = 3,
  kOptionsItemScene = 4,
};

// The application mode the scene item hands over to.
inline constexpr int32_t kOptionsSceneMode = 14;

struct OptionsComposite {
  core::ServiceObject base;
  be_i32 state;
  OptionsMainMenuScreen menu;
  OptionsPagesScreen pages;
  ControllerPresetScreen presets;
  OptionsSettingsScreen settings;
  SaveLoadScreen save_load;
};
KORVEND_RECORD_SIZE(OptionsComposite, 2628);
KORVEND_FIELD_AT(OptionsComposite, state, 76);
KORVEND_FIELD_AT(OptionsComposite, menu, 80);
KORVEND_FIELD_AT(OptionsComposite, pages, 500);
KORVEND_FIELD_AT(OptionsComposite, presets, 892);
KORVEND_FIELD_AT(OptionsComposite, settings, 1536);
KORVEND_FIELD_AT(OptionsComposite, save_load, 2012);

using OptionsCompositePtr = GuestPtr<OptionsComposite>;

extern GuestGlobal<OptionsComposite> gOptionsComposite;  // 0x825B371C

inline OptionsMainMenuPtr CompositeMenu(OptionsCompositePtr c) {
  return OptionsMainMenuPtr(c.address() + offsetof(OptionsComposite, menu));
}
inline OptionsPagesPtr CompositePages(OptionsCompositePtr c) {
  return OptionsPagesPtr(c.address() + offsetof(OptionsComposite, pages));
}
inline ControllerPresetPtr CompositePresets(OptionsCompositePtr c) {
  return ControllerPresetPtr(c.address() + offsetof(OptionsComposite, presets));
}
inline OptionsSettingsPtr CompositeSettings(OptionsCompositePtr c) {
  return OptionsSettingsPtr(c.address() + offsetof(OptionsComposite, settings));
}
inline SaveLoadPtr CompositeSaveLoad(OptionsCompositePtr c) {
  return SaveLoadPtr(c.address() + offsetof(OptionsComposite, save_load));
}

void OptionsCompositeConstruct(OptionsCompositePtr composite);  // 0x82142D28
void OptionsCompositeDestruct(OptionsCompositePtr composite);   // 0x82142E30
void OptionsCompositeDelete(OptionsCompositePtr composite, uint32_t flags);

// Class steps.
uint32_t OptionsCompositeOpen(OptionsCompositePtr composite);
uint32_t OptionsCompositeRun(OptionsCompositePtr composite);
uint32_t OptionsCompositeFinish(OptionsCompositePtr composite);

// The static composite as the top menu and play start, poll and stop it.
void OptionsCompositeStart();
uint32_t OptionsCompositeStop();
uint32_t OptionsCompositeIsBusy();
// 1 exactly while the composite waits for application mode 14.
uint32_t IsScreenServiceInStateSeven();

// Its row of the initialiser table and the exit stub.
void ConstructOptionsComposite();  // 0x824FA0A0
void ExitOptionsComposite();       // 0x82500E68

}  // namespace korvend::ui
