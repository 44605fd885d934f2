#pragma once
// Readers of the score records. The entry readers answer 0 without the
// score board or the player's entry; the record readers read the player's
// score block directly (PlayerGetBlock) and need no score board.

#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::score {

// Through the entry.
int32_t GetScoreBoardScoreTens(int32_t player);  // run score, rounded down to tens
int32_t GetScoreBoardStatA(int32_t player);      // run tally
int32_t GetScoreBoardStatB(int32_t player);      // total tally
int32_t GetScoreBoardStatC(int32_t player);      // best chain
int32_t GetRecordPairARun(int32_t player);       // run count A (GetScoreBoardStatD)

// Direct.
int32_t GetScoreBoardValueE(int32_t player);  // run peak level (GetRunPeakLevel)
int32_t GetPlayerBlockTens(int32_t player);   // total score, rounded down to tens
int32_t GetPlayerBlockValue(int32_t player);  // place in the saved table
int32_t GetResultScoreTens(int32_t player);   // result score, rounded down to tens
int32_t GetPlayerBlockWordC(int32_t player);  // result tally (GetResultTallyTotal)
int32_t GetPlayerBlockFlag(int32_t player);   // result mode (GetResultPlayerMode)
// Copies the eight title bytes into `buffer` and answers the title count
// (GetResultTitles); a null buffer copies nothing and answers 0.
uint32_t CopyPlayerBlockBytes(int32_t player, GuestPtr<uint8_t> buffer);

}  // namespace korvend::score
