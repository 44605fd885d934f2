#pragma once
// The name-keyed tables of the shader record table: the group table and each
// record's two program tables. A position is the guest address of an
// element, or the table's end (one past the last element) for a key that is
// absent. Lookups answer from the 12-entry name cache first; only found keys
// under 32 characters enter it. Sorting empties the cache.

#include "game/render/shader_record/shader_record_types.h"

#include <cstdint>
#include <string_view>

namespace korvend::render {

uint32_t FindProgramEntry(SortedNameTable& table, std::string_view key);
uint32_t FindShaderGroupEntry(SortedNameTable& table, std::string_view key);
uint32_t TableEnd(const SortedNameTable& table);

void SortProgramTable(SortedNameTable& table);
void SortShaderGroupTable(SortedNameTable& table);

void ReserveProgramTable(SortedNameTable& table, uint32_t count);
void AppendProgramEntry(SortedNameTable& table, const ProgramEntry& entry);
void ReserveShaderGroupTable(SortedNameTable& table, uint32_t count);
// Appends a group with no name, records, slots or selector (its arrays
// constructed empty) under `key`; answers the new entry's address.
uint32_t AppendShaderGroupEntry(SortedNameTable& table, uint32_t key);

// Appends a record with two empty program tables; answers its address.
uint32_t AppendShaderRecord(ShaderGroup& group);
uint32_t ShaderRecordCount(const ShaderGroup& group);
ShaderRecord& ShaderRecordAt(const ShaderGroup& group, uint32_t index);

// The element at a position of `table`; null (reported through the trap hook)
// when the position is the end or not an element of the table.
ProgramEntry* ProgramEntryAt(SortedNameTable& table, uint32_t position);
ShaderGroupEntry* ShaderGroupEntryAt(SortedNameTable& table, uint32_t position);

// Destroys the group entries [first, end): each record's program tables, then
// the group's two arrays. `allocator` is the table's allocator word, unused.
void DestroyShaderGroupRange(uint32_t first, uint32_t end, uint32_t allocator);

// A range violation: the trap hook with code 22, then `what` logged.
void ReportShaderTableRange(std::string_view what);

}  // namespace korvend::render
