/*
 * Answers and switches for the game sequence, decided by the current application and front-end
 * modes.
 */
#include "game/ui/front_end_flags.h"

#include "game/app_modes/app_mode_record.h"
#include "game/scene/scene_object.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/shared_overlay_object.h"

namespace korvend::ui {
namespace {

constexpr int32_t kPlayMode = 7;

}  // namespace

// 0x825B32B5 is also where save_pending lies in the manager (0x825B3264 + 81), the byte
// FrontEndManagerOpen checks before saving settings.
GuestGlobal<uint8_t> gFrontEndArmByte{"FrontEndArmByte", PinnedAt{0x825B32B5}};

void FrontEndArmFlag() {
  if (GetFrontEndMode() == 0) *gFrontEndArmByte = 1;
}

uint32_t FrontEndIsInactive() { return app_modes::GetAppMode() == kPlayMode && GetFrontEndMode() == 0 ? 1u : 0u; }

void ResetFrontEndSceneObject() { scene::ResetSceneObject(GuestPtrTo(gSharedOverlayObject.get())); }

}  // namespace korvend::ui
