#include "game/play/stage_tasks.h"

#include "game/object_pool/ground/key_registry.h"
#include "game/object_pool/ground/pool_task.h"
#include "game/score/sdcl_task.h"

namespace korvend::play {

uint32_t CreateLargePoolTask(uint32_t options) {
  uint32_t made = object_pool::CreateKeyRegistryTask(options);
  made &= object_pool::CreateGroundPoolTask(options);
  made &= score::CreateSdclTask(options);
  return made;
}

}  // namespace korvend::play
