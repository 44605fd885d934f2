/*
 * Answers gameplay's option questions by reading the settings and front-end modules on the spot;
 * nothing is cached here, so a changed setting shows at the next call.
 */
#include "game/camera/state/option_forwards.h"

#include "game/settings/option_predicates.h"
#include "game/settings/settings_block.h"
#include "game/settings/sound_settings.h"
#include "game/ui/front_end_mode.h"

namespace korvend::camera {
namespace {

constexpr int32_t kFrontEndLevelMode = 1;
constexpr int32_t kFrontEndLevel = 2;

}  // namespace

int32_t GetConfiguredLevel() {
  // Front-end mode 1 wins over the settings record, which is then not read at all.
  if (ui::GetFrontEndMode() == kFrontEndLevelMode) return kFrontEndLevel;
  return static_cast<int32_t>(static_cast<uint32_t>(*settings::GetSettingsRecordA()));
}

// Only the low 8 bits count, as a signed value: 0x103 gives 3, 0xFF gives -1.
int32_t OptionByteOneSettingForward() { return static_cast<int8_t>(settings::OptionByteOneCount() & 0xFF); }

uint32_t ForwardOptionQuery() { return settings::IsFirstSoundWordClear(); }

}  // namespace korvend::camera
