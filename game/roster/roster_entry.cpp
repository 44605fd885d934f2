// The accessors of the roster's current entry.

#include "game/math/image_constants_math.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/roster/roster_lookup.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::roster {
namespace {

// Field deduces to the whole member type, so sizeof(Field) is 12 for a be_f32[3] member such as
// vector_a and 4 for a single be_f32 such as scalar. The destination needs room for that many
// bytes, although its pointer type names one float.
template <typename Field>
uint32_t CopyField(GuestPtr<be_f32> destination, Field RosterEntry::*field) {
  const RosterEntry* entry = CurrentRosterEntry();
  if (!entry) return 0;
  // A null destination skips the copy but still answers 1, so a caller can probe for a current
  // entry without a buffer. The bytes go over unconverted, in the representation they have in the
  // record.
  if (destination) std::memcpy(static_cast<void*>(destination.get()), &(entry->*field), sizeof(Field));
  return 1;
}

}  // namespace

uint32_t RosterEntryWord(uint32_t byte_offset) {
  const RosterEntry* entry = CurrentRosterEntry();
  if (!entry) return 0;
  // The limit is 512 - 8 - 4 = 500: offset 500 reads entry bytes 508 to 511, the last word, and
  // 501 is refused. Testing the offset before the base is added keeps a huge value from wrapping
  // past the check.
  if (byte_offset > sizeof(RosterEntry) - kRosterEntryWordBase - sizeof(be_u32)) {
    VELA_LOG("roster", spdlog::level::warn, "roster entry word at offset {} lies outside the entry", byte_offset);
    return 0;
  }
  // Copying into a local word allows offsets that are not multiples of four. Offset 8 lands on
  // entry byte 16, the flags word.
  be_u32 word;
  std::memcpy(&word, reinterpret_cast<const uint8_t*>(entry) + kRosterEntryWordBase + byte_offset, sizeof(word));
  return word;
}

// One byte packs two values: 0xA3 answers 3 here and 10 from RosterEntryHighNibble.
uint32_t RosterEntryLowNibble() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? entry->nibbles & 0xFu : 0u;
}

uint32_t RosterEntryHighNibble() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? static_cast<uint32_t>(entry->nibbles >> 4) : 0u;
}

int32_t RosterEntryByteA() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? int32_t{entry->branch} : 0;
}

int32_t RosterEntryByteB() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? int32_t{entry->byte_b} : 0;
}

// Absence answers -1 here, where RosterEntryByteA and RosterEntryByteB answer 0; a stored -1 looks
// the same to the caller.
int32_t RosterEntryByteC() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? int32_t{entry->byte_c} : -1;
}

int32_t RosterEntryByteD() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? int32_t{entry->byte_d} : 0;
}

int32_t RosterEntryByteE() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? int32_t{entry->byte_e} : 0;
}

// Without a current entry the id comes from the player module rather than a fixed default, so the
// result does not tell whether an entry exists.
int32_t RosterEntryPlayerId() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? int32_t{entry->player_id} : player::PlayerGetId();
}

uint32_t RosterEntryWordB() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? uint32_t{entry->word_b} : 0u;
}

uint32_t RosterEntryGetWord() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? uint32_t{entry->word} : 0u;
}

uint32_t RosterEntrySequence() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? uint32_t{entry->sequence} : 0u;
}

uint32_t RosterEntryStage() {
  const RosterEntry* entry = CurrentRosterEntry();
  return entry ? entry->stage : 0u;
}

float RosterEntryFloatByKind(uint32_t /*unused*/, int32_t kind) {
  const RosterEntry* entry = CurrentRosterEntry();
  // Kinds 6, 7 and 8 pick axes[0], axes[1] and axes[2]. The range test has to come first, since
  // kind 5 would index axes[-1].
  if (!entry || kind < 6 || kind > 8) return *math::kZero;
  return entry->axes[kind - 6];
}

uint32_t GetRosterEntryEventRow() {
  if (CurrentRosterEntry() == nullptr) return 0;
  VELA_LOG("roster", spdlog::level::debug,
           "GetRosterEntryEventRow: no entry field is known to hold the event row; answering row 0");
  return 0;
}

uint32_t RosterEntryCopyVectorA(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::vector_a); }
uint32_t RosterEntryCopyVectorB(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::vector_b); }
uint32_t RosterEntryCopyVectorC(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::vector_c); }
uint32_t RosterEntryCopyVector(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::vector); }
uint32_t RosterEntryCopyVectorE(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::vector_e); }
uint32_t RosterEntryCopyAngles(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::angles); }
uint32_t RosterEntryCopyStep(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::step); }
uint32_t RosterEntryCopyOffset(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::offset); }
uint32_t RosterEntryCopyScalar(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::scalar); }
uint32_t RosterEntryGetFloat(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::float_value); }
uint32_t RosterEntryGetFloatA(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::float_a); }
uint32_t RosterEntryGetFloatB(GuestPtr<be_f32> destination) { return CopyField(destination, &RosterEntry::float_b); }

uint32_t RosterCopyEntryName(GuestPtr<uint8_t> destination) {
  const RosterEntry* entry = CurrentRosterEntry();
  if (!entry) return 0;
  // All 66 bytes are copied whatever the name's length, so the destination must hold 66.
  if (destination) std::memcpy(destination.get(), entry->name, sizeof(entry->name));
  return 1;
}

}  // namespace korvend::roster
