/*
 * Reads single fields of the kind table through one shared clamp, so an index out of range yields
 * an end entry instead of an error.
 */
#include "game/actors/actor_kind_flags.h"

#include "game/actors/image_constants_actor_kinds.h"

#include <algorithm>

namespace korvend::actors {
namespace {

const ActorKindEntry& ClampedKind(int32_t index) {
  return ActorKindTableEntry(std::clamp(index, 0, kActorKindCount - 1));
}

}  // namespace

int32_t GetActorKindInfo(int32_t index) { return ClampedKind(index).base_value; }
uint32_t GetActorKindFlags(int32_t index) { return ClampedKind(index).kind_flags; }

}  // namespace korvend::actors
