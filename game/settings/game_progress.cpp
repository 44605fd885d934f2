/*
 * Forwards the commit to the save image's finalising step.
 */
#include "game/settings/game_progress.h"

#include "game/settings/save_image.h"

namespace korvend::settings {

void CommitGameProgress() { FinalizeSaveImage(); }

}  // namespace korvend::settings
