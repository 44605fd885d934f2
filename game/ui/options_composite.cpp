/*
 * Runs the options front end as a state machine on one static service. The run step starts a child
 * screen, polls it in that screen's own state and goes back to the menu when it has ended. Which
 * child comes next is read from the menu's cursor and confirmed byte, after the menu itself has
 * ended. The state field carries the progress from one run to the next, and a run that returns 1
 * ends the composite. The children are embedded in the composite record, so they are built and
 * destroyed together with it.
 */
#include "game/ui/options_composite.h"

#include "game/app_modes/app_mode_record.h"
#include "game/core/service_manager.h"
#include "game/memory/memory_api.h"
#include "game/settings/user_settings_io.h"
#include "game/tasks/task_manager.h"
#include "game/ui/cinematic_task.h"
#include "game/ui/image_constants_front_end.h"
#include "game/ui/image_constants_options.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::ui {

GuestGlobal<OptionsComposite> gOptionsComposite{"OptionsComposite", PinnedAt{0x825B371C}};

namespace {

bool Busy(uint32_t screen) { return core::IsServiceBusy(screen); }

// The state moves on in the same step as the start, so the next run polls the new screen and does
// not start it a second time.
void StartScreen(uint32_t screen, uint32_t name, OptionsCompositePtr composite, int32_t next) {
  core::StartService(screen, name);
  composite->state = next;
}

// Returns 0 even when the state changes, so the composite goes on and the new state is acted on in
// the next run.
uint32_t WaitThen(OptionsCompositePtr composite, bool ready, int32_t next) {
  if (ready) composite->state = next;
  return 0;
}

// The menu has ended: cancelled it ends the composite, confirmed its item
// starts the next screen.
uint32_t ActOnMenu(OptionsCompositePtr composite) {
  const OptionsMainMenuPtr menu = CompositeMenu(composite);
  // The confirmed byte is still 0 while the menu is open, so reading it before the menu has ended
  // would look like a cancel.
  if (Busy(menu.address())) return 0;
  const int32_t item = menu->screen.vertical_cursor;
  if (menu->screen.confirmed == 0 || item < 0) return 1;
  switch (item) {
    case kOptionsItemPages:
      StartScreen(CompositePages(composite).address(), kOptionsPagesName.address(), composite, kOptionsInPages);
      return 0;
    case kOptionsItemPresets:
      StartScreen(CompositePresets(composite).address(), kControllerPresetName.address(), composite,
                  kOptionsInPresets);
      return 0;
    case kOptionsItemSettings:
      StartScreen(CompositeSettings(composite).address(), kOptionsSettingsName.address(), composite,
                  kOptionsInSettings);
      return 0;
    case kOptionsItemSaveLoad:
      StartScreen(CompositeSaveLoad(composite).address(), kOptionsSettingsName.address(), composite,
                  kOptionsInSaveLoad);
      return 0;
    case kOptionsItemScene:
      // No screen is started for the scene. State 7 is itself the request:
      // IsScreenServiceInStateSeven reports it, and the run step waits until the application mode
      // has become 14.
      composite->state = kOptionsAwaitMode;
      return 0;
    default:
      return 1;
  }
}

}  // namespace

void OptionsCompositeConstruct(OptionsCompositePtr composite) {
  core::ConstructService(composite.address());
  composite->base.class_table = kOptionsCompositeClass.address();
  OptionsMainMenuScreenConstruct(CompositeMenu(composite));
  OptionsPagesScreenConstruct(CompositePages(composite));
  ControllerPresetScreenConstruct(CompositePresets(composite));
  OptionsSettingsScreenConstruct(CompositeSettings(composite));
  SaveLoadScreenConstruct(CompositeSaveLoad(composite));
}

// Takes the screens down in the reverse order of their construction. The base goes last because
// the screens lie inside its record.
void OptionsCompositeDestruct(OptionsCompositePtr composite) {
  SaveLoadScreenDestruct(CompositeSaveLoad(composite));
  OptionsSettingsScreenDestruct(CompositeSettings(composite));
  ControllerPresetScreenDestruct(CompositePresets(composite));
  OptionsPagesScreenRelease(CompositePages(composite));
  OptionsMainMenuScreenDestruct(CompositeMenu(composite));
  core::DestructBaseObject(composite.address());
}

void OptionsCompositeDelete(OptionsCompositePtr composite, uint32_t flags) {
  OptionsCompositeDestruct(composite);
  // Bit 0 asks for the memory to be freed as well. It must be clear for a composite whose storage
  // is not from the heap, such as the static one.
  if (flags & 1) core::OperatorDelete(composite.address());
}

uint32_t OptionsCompositeOpen(OptionsCompositePtr composite) {
  composite->state = kOptionsStartMenu;
  // Reset here and not in the start state, which is entered again each time a child screen ends,
  // so a return to the menu does not pass through this line.
  composite->menu.screen.vertical_cursor = 0;
  return 1;
}

uint32_t OptionsCompositeRun(OptionsCompositePtr composite) {
  switch (composite->state) {
    case kOptionsStartMenu:
      StartScreen(CompositeMenu(composite).address(), kOptionsMenuName.address(), composite, kOptionsInMenu);
      return 0;
    case kOptionsInMenu:
      return ActOnMenu(composite);
    case kOptionsInPages:
      return WaitThen(composite, !Busy(CompositePages(composite).address()), kOptionsStartMenu);
    case kOptionsInPresets:
      // Presets and settings pass through one more wait, until the settings content is idle,
      // before the menu starts again. The pages and the save/load screen go straight back to it.
      return WaitThen(composite, !Busy(CompositePresets(composite).address()), kOptionsAwaitContent);
    case kOptionsInSettings:
      return WaitThen(composite, !Busy(CompositeSettings(composite).address()), kOptionsAwaitContent);
    case kOptionsInSaveLoad:
      return WaitThen(composite, !Busy(CompositeSaveLoad(composite).address()), kOptionsStartMenu);
    case kOptionsAwaitContent:
      return WaitThen(composite, settings::IsSettingsContentIdle(), kOptionsStartMenu);
    case kOptionsAwaitMode:
      return WaitThen(composite, app_modes::GetAppMode() == kOptionsSceneMode, kOptionsInScene);
    case kOptionsInScene:
      // The scene counts as ended when no task with this tag is alive. This is first asked in the
      // run after mode 14 was seen.
      return WaitThen(composite, tasks::IsTaggedTaskAlive(kCinematicTaskTag) == 0u, kOptionsStartMenu);
    default:
      return 0;
  }
}

uint32_t OptionsCompositeFinish(OptionsCompositePtr composite) {
  core::StopService(CompositeMenu(composite).address());
  core::StopService(CompositePages(composite).address());
  core::StopService(CompositePresets(composite).address());
  core::StopService(CompositeSettings(composite).address());
  return 1;
}

void OptionsCompositeStart() { core::StartService(gOptionsComposite.address(), kOptionsCompositeName.address()); }

uint32_t OptionsCompositeStop() { return core::StopService(gOptionsComposite.address()) ? 1u : 0u; }

uint32_t OptionsCompositeIsBusy() { return core::IsServiceBusy(gOptionsComposite.address()) ? 1u : 0u; }

uint32_t IsScreenServiceInStateSeven() { return gOptionsComposite->state == kOptionsAwaitMode ? 1u : 0u; }

void ConstructOptionsComposite() {
  OptionsCompositeConstruct(OptionsCompositePtr(gOptionsComposite.address()));
  // Registered after the construction, so the exit stub finds a constructed composite. The handler
  // is passed by its guest address.
  crt::atexit(GuestAddressOf<&ExitOptionsComposite>());
}

// Destructs without freeing, since the composite is a global.
void ExitOptionsComposite() { OptionsCompositeDestruct(OptionsCompositePtr(gOptionsComposite.address())); }

}  // namespace korvend::ui
