#pragma once
// The accessors of the game's frame record (game/flow/game_frame_record.h),
// each through the record's pointer at 0x82515370.

#include <cstdint>

namespace korvend::render {

// Raises the exit request: the frame update then installs the shutdown.
void SetFrameRecordFlag();
// The elapsed time times kRunTimeScale, truncated toward zero to 64 bits
// (saturating, NaN the smallest); its low 32 bits.
uint32_t GetScaledRunTime();
int32_t GetFrameRecordHoldWord();
// 1 when the hold word is non-zero, else whether the application mode is 9.
uint32_t TestFrameRecordOrAppMode();
void SetFrameRecordSaveByte(int32_t value);
// The language flag.
int32_t GetFrameRecordWord();
void SetFrameRecordLanguageFlag(int32_t value);
// 1 when the language flag is 0.
uint32_t IsFrameRecordWordZero();
// Code 0 clears the forced mode and its companion; then a forced mode of 0
// takes the code, so the first non-zero code holds until the next reset.
// Returns the forced mode.
int32_t LatchForcedModeRequest(int32_t code);
int32_t GetForcedModeRequest();
int32_t GetForcedModeRequestAux();
void ShutdownLoaderForward();

}  // namespace korvend::render
