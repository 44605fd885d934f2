/*
 * Defines the settings storage at fixed guest addresses; block A, block B and the owner state
 * follow one another without a gap, so a size change in SettingsBlock would make them overlap or
 * part.
 */
#include "game/settings/settings_records.h"

namespace korvend::settings {

GuestGlobal<SettingsBlock> gSettingsBlockA{"SettingsBlockA", PinnedAt{0x825A9BD0}};
GuestGlobal<SettingsBlock> gSettingsBlockB{"SettingsBlockB", PinnedAt{0x825ADDB4}};
GuestGlobal<SettingsState> gSettingsState{"SettingsState", PinnedAt{0x825B1F98}};
GuestGlobal<be_i32> gRemainingCount{"RemainingCount", PinnedAt{0x825A9BB0}};

}  // namespace korvend::settings
