/*
 * Holds the package and front-end checks that several modes share. Packages are requested once and
 * then polled, while the front end's claims are tested in a fixed order in which the first match
 * wins, so a sign-out outranks the rest.
 */
#include "game/app_modes/title_packages.h"

#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_table.h"
#include "game/ui/front_end_services.h"

#include <algorithm>

namespace korvend::app_modes {

void RequestTitlePackages() {
  for (int32_t slot : kTitleSpritePackages) {
    if (!sprites::IsSpritePackageHeld(slot)) sprites::RequestSpritePackage(slot);
  }
}

bool AreTitlePackagesHeld() {
  // One missing package makes the whole answer false.
  return std::all_of(kTitleSpritePackages.begin(), kTitleSpritePackages.end(),
                     [](int32_t slot) { return sprites::IsSpritePackageHeld(slot) != 0; });
}

bool HandleFrontEndClaims(AppModePtr record) {
  if (record->sign_out_byte) {
    RequestAppMode(record, kStartScreenMode);
    ui::FrontEndManagerStop();
    return true;
  }
  int32_t settled = ui::FrontEndIsSettled();
  if (settled == 0 || settled == 1) {
    RequestAppMode(record, kForwardModeB);
    return true;
  }
  if (ui::IsScreenServiceInStateSeven()) {
    RequestAppMode(record, kFrontEndTaskMode);
    return true;
  }
  // Reached when nothing claimed the mode; false tells the caller that no mode was requested here.
  record->waiting_byte = 1;
  return false;
}

}  // namespace korvend::app_modes
