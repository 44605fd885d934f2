#pragma once
// The actor kinds' flag words, as far as model instances read them. The
// actor pool does not exist yet: its kind table is a placed global of 15
// entries that nothing fills in the running program (tests write it).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::play {

struct ActorKindEntry {
  uint8_t pad_0[52];
  be_u32 flags;
};
KORVEND_RECORD_SIZE(ActorKindEntry, 56);
KORVEND_FIELD_AT(ActorKindEntry, flags, 52);

inline constexpr int32_t kActorKindCount = 15;
extern GuestGlobal<std::array<ActorKindEntry, kActorKindCount>> gActorKindTable;

// A negative kind reads entry 0, a kind above 13 entry 14.
uint32_t GetActorKindFlags(int32_t kind);

}  // namespace korvend::play
