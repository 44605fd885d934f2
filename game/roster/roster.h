#pragma once
// The roster's accessors. Each finds task 31's work area on every call
// (never cached) and, when there is none, answers as for an absent roster:
// tests false, setters store nothing, copies leave the destination alone.
// An entry index outside the two entries is answered the same way (and
// logged once), as is an entry count beyond them in the walks over entries.
// Destinations may be null.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::roster {

// Record state. Without a roster: 0, and nothing stored.
uint32_t RosterStateOpen();     // byte +0 set and byte +1 clear
uint32_t RosterIsFinalPhase();  // ready count >= entry count, phase 3, +1376 set: byte +4
void RosterSetWorkByte(uint32_t value);
uint32_t RosterGetModeByte();
// The time-base float as an integer (saturating); 0 with a non-zero mode byte.
int32_t RosterGetTimeBase();
int32_t RosterGetStateWord();

// Flag words. A mask of 0 clears the whole word for the setters.
void RosterSetFlags(uint32_t mask);
void RosterClearFlags(uint32_t mask);
uint32_t RosterTestFlags(uint32_t mask);
void RosterSetAuxFlags(uint32_t mask);
void RosterClearAuxFlags(uint32_t mask);
void RosterSetExtraFlags(uint32_t mask);

// In the final phase, 1 when every entry but the local one (at least one)
// shares a bit with the mask in its flag word (+16) or auxiliary flag word
// (+380).
uint32_t RosterHasFlags(uint32_t mask);
uint32_t RosterHasAuxFlags(uint32_t mask);
// Final phase, neither 0x100000 nor 0x100 from every other entry, and 0x8.
uint32_t RosterCheckGate();
// Final phase, bit 0x8 of the flag word, and `RosterHasFlags`(8).
uint32_t RosterFlagGate();

// Deadline and counter; 1 when stored, 0 without a roster.
uint32_t RosterSetDeadline(int32_t value);
int32_t RosterGetDeadline();
uint32_t RosterAddToCounter(int32_t amount);
int32_t RosterGetCounterGain();

// Request and reply. `RosterResetTimer`(-1) clears the reply, any other id
// posts a request with a cleared value. `RosterMatchTimer` hands out the
// reply value when the id is -1 or the one the reply answers.
uint32_t RosterResetTimer(int32_t id);
uint32_t RosterMatchTimer(GuestPtr<be_i32> destination, int32_t id);
uint32_t RosterSetByteFlag(uint32_t value);
uint32_t RosterGetByteFlag();  // 1 without a roster
void RosterNotify(uint32_t value);

// The current entry (index +340).
uint32_t RosterEntryWord(uint32_t byte_offset);  // from entry +8; 0 outside the entry
uint32_t RosterEntryLowNibble();
uint32_t RosterEntryHighNibble();
int32_t RosterEntryByteA();
int32_t RosterEntryByteB();
int32_t RosterEntryByteC();  // -1 without a roster
int32_t RosterEntryByteD();
int32_t RosterEntryByteE();
int32_t RosterEntryPlayerId();  // `PlayerGetId` without a roster
uint32_t RosterEntryWordB();
uint32_t RosterEntryGetWord();
uint32_t RosterEntrySequence();
uint32_t RosterEntryStage();
// Kinds 6, 7 and 8 read the entry's three axes; the default float otherwise.
float RosterEntryFloatByKind(uint32_t unused, int32_t kind);
// No entry field is known to hold the event row: 0 with or without a
// roster; with one, each answer says so in the debug log.
uint32_t GetRosterEntryEventRow();

// Copies: 1 with a roster (also for a null destination), 0 without.
uint32_t RosterEntryCopyVectorA(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyVectorB(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyVectorC(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyVector(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyVectorE(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyAngles(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyStep(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyOffset(GuestPtr<be_f32> destination);
uint32_t RosterEntryCopyScalar(GuestPtr<be_f32> destination);
uint32_t RosterEntryGetFloat(GuestPtr<be_f32> destination);
uint32_t RosterEntryGetFloatA(GuestPtr<be_f32> destination);
uint32_t RosterEntryGetFloatB(GuestPtr<be_f32> destination);
uint32_t RosterCopyEntryName(GuestPtr<uint8_t> destination);  // 66 bytes

}  // namespace korvend::roster
