/*
 * Fits the shared name-keyed table code to program entries and group entries, and builds and
 * destroys the nested levels. Elements are passed around as guest addresses, called positions,
 * which ProgramEntryAt and ShaderGroupEntryAt check against the table before turning them into
 * pointers. Appending constructs the tables or arrays inside the new element in place, and
 * destruction works from the innermost tables outwards.
 */
#include "game/render/shader_record/sorted_name_tables.h"

#include "game/scene/name_keyed_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/ppc_trap.h"

namespace korvend::render {
namespace {

template <typename Record>
Record* ElementAt(SortedNameTable& table, uint32_t position, const char* what) {
  const uint32_t begin = table.records.begin;
  // The first test keeps the subtraction from wrapping. With 8-byte entries in 0x1000..0x1010,
  // 0x1008 passes, 0x100C is not on an element boundary, and the end 0x1010 is refused.
  if (position >= begin && position < table.records.end && (position - begin) % sizeof(Record) == 0) {
    return GuestRecord<Record>(position);
  }
  ReportShaderTableRange(fmt::format("{}: position 0x{:08X} is not an element of 0x{:08X}..0x{:08X}", what, position,
                                     begin, uint32_t{table.records.end}));
  return nullptr;
}

void ConstructRecordTables(ShaderRecord& record) {
  scene::ConstructScenePartTable(GuestPtrTo(&record.vertex_programs));
  scene::ConstructScenePartTable(GuestPtrTo(&record.fragment_programs));
}

void DestroyProgramTable(SortedNameTable& table) {
  scene::keyed::Release<ProgramEntry>(table);
  core::OperatorDelete(table.records.owner);
  table.records.owner = 0;
}

}  // namespace

uint32_t FindProgramEntry(SortedNameTable& table, std::string_view key) {
  return scene::keyed::Lookup<ProgramEntry>(table, key);
}

uint32_t FindShaderGroupEntry(SortedNameTable& table, std::string_view key) {
  return scene::keyed::Lookup<ShaderGroupEntry>(table, key);
}

// One past the last element: fit for comparing with a position, but ProgramEntryAt and
// ShaderGroupEntryAt report it and return null.
uint32_t TableEnd(const SortedNameTable& table) { return table.records.end; }

void SortProgramTable(SortedNameTable& table) { scene::keyed::Sort<ProgramEntry>(table); }

void SortShaderGroupTable(SortedNameTable& table) { scene::keyed::Sort<ShaderGroupEntry>(table); }

void ReserveProgramTable(SortedNameTable& table, uint32_t count) {
  scene::keyed::Reserve<ProgramEntry>(table, count);
}

void AppendProgramEntry(SortedNameTable& table, const ProgramEntry& entry) {
  scene::keyed::Append<ProgramEntry>(table, entry);
}

void ReserveShaderGroupTable(SortedNameTable& table, uint32_t count) {
  scene::keyed::Reserve<ShaderGroupEntry>(table, count);
}

uint32_t AppendShaderGroupEntry(SortedNameTable& table, uint32_t key) {
  ShaderGroupEntry entry{};
  entry.name = key;
  scene::keyed::Append<ShaderGroupEntry>(table, entry);
  // The new element is the last 60 bytes before the end, so the end must be read after the append.
  // The arrays are constructed there because they need a guest address, and entry is a host local.
  const uint32_t last = table.records.end - static_cast<uint32_t>(sizeof(ShaderGroupEntry));
  ShaderGroupEntry& appended = *GuestRecord<ShaderGroupEntry>(last);
  data::ConstructGrowableArray(GuestPtrTo(&appended.group.records).address());
  data::ConstructGrowableArray(GuestPtrTo(&appended.group.param_slots).address());
  return last;
}

uint32_t AppendShaderRecord(ShaderGroup& group) {
  const uint32_t address = data::AppendGrowableArray(GuestPtrTo(&group.records).address(), sizeof(ShaderRecord));
  // Only the two program tables are set up here; the id and both limit addresses are the caller's
  // to fill in.
  ConstructRecordTables(*GuestRecord<ShaderRecord>(address));
  return address;
}

uint32_t ShaderRecordCount(const ShaderGroup& group) {
  // 3132 bytes of 1044-byte records give 3, and equal begin and end give 0.
  return (group.records.end - group.records.begin) / static_cast<uint32_t>(sizeof(ShaderRecord));
}

ShaderRecord& ShaderRecordAt(const ShaderGroup& group, uint32_t index) {
  // The index must be below ShaderRecordCount.
  return GuestRecord<ShaderRecord>(group.records.begin)[index];
}

ProgramEntry* ProgramEntryAt(SortedNameTable& table, uint32_t position) {
  return ElementAt<ProgramEntry>(table, position, "program table");
}

ShaderGroupEntry* ShaderGroupEntryAt(SortedNameTable& table, uint32_t position) {
  return ElementAt<ShaderGroupEntry>(table, position, "shader group table");
}

void DestroyShaderGroupRange(uint32_t first, uint32_t end, uint32_t /*allocator*/) {
  for (uint32_t at = first; at < end; at += sizeof(ShaderGroupEntry)) {
    ShaderGroup& group = GuestRecord<ShaderGroupEntry>(at)->group;
    // The records lie in the storage of group.records, so their tables must go before that array
    // does. The storage of the entries themselves is left to the caller.
    for (uint32_t i = 0, count = ShaderRecordCount(group); i < count; ++i) {
      ShaderRecord& record = ShaderRecordAt(group, i);
      DestroyProgramTable(record.vertex_programs);
      DestroyProgramTable(record.fragment_programs);
    }
    data::DestroyGrowableArray(GuestPtrTo(&group.records).address());
    data::DestroyGrowableArray(GuestPtrTo(&group.param_slots).address());
  }
}

void ReportShaderTableRange(std::string_view what) {
  ppc_trap(CurrentGuestThread().state(), vela::GuestMemory::Base(), kTrapAssert);
  VELA_LOG("render", spdlog::level::warn, "shader record table: {}", what);
}

}  // namespace korvend::render
