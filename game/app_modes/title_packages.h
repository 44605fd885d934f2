#pragma once
// The title's sprite packages and the front-end checks that the start
// screen, title and playback modes share.

#include "game/app_modes/mode_handlers.h"

namespace korvend::app_modes {

// Takes one reference on each title package that holds none.
void RequestTitlePackages();
bool AreTitlePackagesHeld();

// The front end's claims on an attract mode, in their order: a sign-out
// (13, front-end manager stopped), a settled front end (15), the screen
// service in its state 7 (14). Returns true when one of them requested a
// mode; otherwise the mode stands idle and sets the waiting byte.
bool HandleFrontEndClaims(AppModePtr record);

}  // namespace korvend::app_modes
