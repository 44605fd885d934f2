#include "game/play/guest_lists.h"

#include "game/object_pool/pool_transition_calls.h"
#include "game/play/stage_sprite_packages.h"
#include "game/play/stage_tasks.h"
#include "game/play/task11_calls.h"
#include "game/play/task47_entries.h"
#include "game/play/step_signal_tasks.h"

namespace korvend::play {

using object_pool::GetTask11StateByte;

std::span<const GuestFunctionDef> PlayGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82220E38, CreateLargePoolTask),
      GUEST_FUNCTION_AT(0x82231800, CreateObjectHolderTask),
      GUEST_FUNCTION_AT(0x82219F88, GetTask11StateByte),
      GUEST_FUNCTION_AT(0x8221A128, LoadStageSpritePackages),
      GUEST_FUNCTION_AT(0x8221A198, SwitchStageSpritePackages),
      GUEST_FUNCTION_AT(0x8221A2A8, ReleaseStageSpritePackages),
      GUEST_FUNCTION_AT(0x8220DA78, StartTask47Entry),
      GUEST_FUNCTION_AT(0x8220DB70, MarkTask47Entry),
      GUEST_FUNCTION_AT(0x82227AE8, CreateMselTask),
      GUEST_FUNCTION_AT(0x8220CAF8, CreateVariantDisplayTask),
      GUEST_FUNCTION(StepSignalTaskUpdate),
      // The scene layer's accessors and what its modes ask of task 11.
      GUEST_FUNCTION_AT(0x8221D628, PushPoolLayout),
      GUEST_FUNCTION_AT(0x8221D6F8, PopPoolLayout),
      GUEST_FUNCTION_AT(0x8221A090, SetTask11ActiveFlag),
  };
  return functions;
}

std::span<GuestGlobalBase* const> PlayGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gStageSpritePackages,
      &kStageSpritePackageSlots,
  };
  return globals;
}

}  // namespace korvend::play
