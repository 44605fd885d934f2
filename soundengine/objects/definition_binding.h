#pragma once
// Binding a sound instance to a sound definition (a BankSoundHandle of
// objects/bank_sound_handles.h): by the definition's name or alternate key
// over the context's table sets (newest first) or in one given set, by row
// number, or by handing over a definition the caller already holds. Every
// new binding takes a new binding serial and clears the instance's started
// word; binding the same row of the same set, or the same definition, again
// changes nothing.
//
// resultOut (a s32, may be 0) is set to 0 first; an unknown key, a failed
// creation and a refused definition give -1 after a kind-0 report, a
// missing table -2.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

void BindDefinitionByName(uint32_t instance, uint32_t name, uint32_t resultOut);
void BindDefinitionByNameFromTable(uint32_t instance, uint32_t name, uint32_t table, uint32_t resultOut);
void BindDefinitionByAltKey(uint32_t instance, uint32_t key, uint32_t resultOut);
void BindDefinitionByAltKeyFromTable(uint32_t instance, uint32_t key, uint32_t table, uint32_t resultOut);
// Only the context's first set; a context without sets does nothing.
void BindDefinitionByRowIndex(uint32_t instance, uint32_t index, uint32_t resultOut);
void BindDefinitionByRowIndexFromTable(uint32_t instance, uint32_t index, uint32_t table, uint32_t resultOut);
// The definition gains a use; one without a source table is refused.
void BindDefinitionObject(uint32_t instance, uint32_t definition, uint32_t resultOut);
// Slot 9: prunes the variables and drops the definition's use, releasing
// it at 0.
void UnbindDefinition(uint32_t instance, uint32_t resultOut);

// Binds the definition of the row record (RowRecord) that a lookup in the
// table filled.
void BindDefinitionFromRow(uint32_t instance, uint32_t record, uint32_t table, uint32_t resultOut);
// Stores and registers the definition; the variables neither pinned nor
// active go.
void BindDefinition(uint32_t instance, uint32_t definition);
// Forgets every variable's value and drops the definition's use.
void ReleaseDefinition(uint32_t instance);

std::span<const GuestFunctionDef> DefinitionBindingGuestFunctions();

}  // namespace korvend::soundengine
