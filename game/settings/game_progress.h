#pragma once
// The save-side upkeep when a game sequence ends.
//
// Built only as far as the game sequence needs: the settings-block upkeep
// before the seal comes with the front end's records, so today the commit
// only rebuilds the checksummed save image.

namespace korvend::settings {

void CommitGameProgress();

}  // namespace korvend::settings
