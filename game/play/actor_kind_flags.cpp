/*
 * Answers a kind's flag word from the placed table, clamped so that the read stays inside it.
 */
#include "game/play/actor_kind_flags.h"

#include <algorithm>

namespace korvend::play {

GuestGlobal<std::array<ActorKindEntry, kActorKindCount>> gActorKindTable{"ActorKindTable"};

uint32_t GetActorKindFlags(int32_t kind) {
  return (*gActorKindTable)[std::clamp(kind, 0, kActorKindCount - 1)].flags;
}

}  // namespace korvend::play
