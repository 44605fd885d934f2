#pragma once
// Moving whole settings blocks between memory and a user's saved content,
// which user owns which block, finishing a load, and each user's award bits.
// Also two byte-order helpers for records loaded in little-endian order.

#include <cstdint>

namespace korvend::settings {

// The payload of every save and load: one whole settings block.
constexpr uint32_t kSettingsPayloadSize = 16868;

// `user` negative: the active user. Writes the block `user` owns; for block
// A with `flag` set only while saving is enabled; a saved block B is
// released.
void SaveUserSettings(uint8_t flag, int32_t user);
// Reads the user's saved block: into A for its owner, else the user takes
// block B (reset to defaults) and it is read there.
void LoadUserSettings(uint8_t option, uint8_t flag, int32_t user);
// Completion routines of a load into block A and into block B.
void ApplyLoadedSettings(uint8_t ok, uint8_t publish);
void OnSecondBlockLoaded(uint8_t ok, uint8_t publish);
// Records award `bit` (0..31; 32..63 set nothing) for `user` (-1: the active
// user) in the block that user owns, publishing it the first time.
void AwardUserBit(uint32_t bit, int32_t user);
// Saves block A for the active user through the save-content task.
void RequestGameDataSave();
bool IsSettingsContentIdle();
// The content's result filter: 1 when `second` is 4.
uint32_t IsArgumentFour(uint32_t first, uint32_t second);

// Reverses the bytes of the two words at `address`.
void SwapWordPairBytes(uint32_t address);
// `header` is {i32 count, u32 first record}: reverses the bytes of each of
// the four words of every 16-byte record; nothing for a count of 0 or less.
void ConvertRecordArray(uint32_t header);

}  // namespace korvend::settings
