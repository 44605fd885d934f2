#pragma once
// Settings block A (the active user's) through its getters and setters, the
// defaults of a block, and the block's life: reset at start, rebuilt from
// the system when a user signs in, its owner kept current every frame.

#include "game/settings/settings_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::settings {

GuestPtr<GameOptions> GetGameOptions();
void SetGameOptions(GuestPtr<GameOptions> src);
GuestPtr<be_u32> GetSettingsRecordA();
void SetSettingsRecordA(GuestPtr<be_u32> src);
GuestPtr<be_u32> GetSaveEnabledField();
void SetSaveEnabledField(GuestPtr<be_u32> src);
GuestPtr<ResultRecord> GetSettingsRecordB();
void SetSettingsRecordB(GuestPtr<ResultRecord> src);
GuestPtr<SettingsRecordC> GetSettingsRecordC();
void SetSettingsRecordC(GuestPtr<SettingsRecordC> src);

// Plain copies between A's save image and guest memory; callers pass the
// image size.
void CopyImageFromSettings(uint32_t dst, uint32_t count);
void CopyImageToSettings(uint32_t src, uint32_t count);

// Every field up to the save image; the image itself is left alone.
void InitSettingsBlock(GuestPtr<SettingsBlock> block);
// The reset values of a result record: values 7..9 and every entry key -1,
// everything else 0.
void InitSettingsRecordB(GuestPtr<ResultRecord> record);

// Both blocks to defaults with empty images, no owners, A marked loaded,
// sound applied. Always 1.
uint32_t ResetAllSettings();
// When a user becomes active: A to defaults from the system's values, then
// finished as a load of A (image rebuilt, input and sound applied).
void InitSettingsFromSystem();
// Once per frame: A's owner follows the active user, and a change of the
// system's soundtrack flag re-applies the sound levels.
void RefreshSettingsOwner();

}  // namespace korvend::settings
