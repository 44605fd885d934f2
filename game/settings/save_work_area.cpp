/*
 * Defines the guest memory behind the save image, each object pinned at a fixed guest address. The
 * short image follows the work copy directly, and the load buffer, its flag, the short-image area
 * and that area's flag lie back to back.
 */
#include "game/settings/save_work_area.h"

namespace korvend::settings {

GuestGlobal<core::SaveImage> gSaveWorkImage{"SaveWorkImage", PinnedAt{0x82591A80}};
GuestGlobal<ShortImage> gShortImage{"ShortImage", PinnedAt{0x82595A80}};
GuestGlobal<std::array<uint8_t, 65536>> gSaveLoadBuffer{"SaveLoadBuffer", PinnedAt{0x82599AC8}};
GuestGlobal<uint8_t> gSaveLoadFlag{"SaveLoadFlag", PinnedAt{0x825A9AC8}};
// Starts on an odd address, so the short image copied in at offset 12 is not word-aligned.
GuestGlobal<std::array<uint8_t, 128>> gShortImageArea{"ShortImageArea", PinnedAt{0x825A9AC9}};
GuestGlobal<uint8_t> gShortImageAreaFlag{"ShortImageAreaFlag", PinnedAt{0x825A9B49}};
GuestGlobal<be_u32> gPlayTimeLastSeen{"PlayTimeLastSeen", PinnedAt{0x825A9B4C}};
GuestGlobal<uint8_t> gSaveImageDirty{"SaveImageDirty", PinnedAt{0x825A9B50}};
GuestGlobal<uint8_t> gShortImageDirty{"ShortImageDirty", PinnedAt{0x825A9B51}};

}  // namespace korvend::settings
