#pragma once
// The records' life: their construction before main with the exit-time
// destructor, and their set-up at boot.

#include "game/player/player_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::player {

inline constexpr uint32_t kPlayerRecordsRow = 0x824FBB68;
inline constexpr uint32_t kPlayerRecordsExitStub = 0x82501450;

// Zero floats and matrix, the sprite-animation handle reset, the slots'
// handles cleared and the history entries' vectors and floats zeroed.
void ConstructPlayerRecord(GuestPtr<PlayerRecord> record);
// Destroys the scene objects of the three roster slots, then the thirteen
// display parts, then the reticle.
void DestroyPlayerRecord(GuestPtr<PlayerRecord> record);
// The initialiser row: both records constructed, the exit stub registered.
void ConstructPlayerRecordsRow();
// The exit stub: record 1 destroyed, then record 0.
void DestroyPlayerRecordsStub();

// Boot: both records cleared and stamped; the selector (-1 reads the saved
// player index) picks the record made current, which gets the local flag.
// Returns its index.
int32_t InitPlayerRecords(int32_t selector);

}  // namespace korvend::player
