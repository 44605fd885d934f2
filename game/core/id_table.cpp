/*
 * Puts an id table into its empty state.
 */
#include "game/core/id_table.h"

#include "generated/default/guest_pointer.h"

#include <cstring>

namespace korvend::core {
namespace {

constexpr uint32_t kNoKey = 0xFFFFFFFF;

}  // namespace

void ConstructIdTable(uint32_t table) {
  // Has to come first, as it would wipe the -1 keys written below; entry data and the spare record
  // stay zero.
  std::memset(GuestRecord<uint8_t>(table), 0, sizeof(IdTable));
  IdTable& record = *GuestRecord<IdTable>(table);
  record.key = kNoKey;
  record.half_4 = 0;
  record.half_6 = 0xFFFF;
  for (IdTableEntry& entry : record.entries) {
    entry.key = kNoKey;
    entry.id = 0;
  }
  record.end_key = kNoKey;
}

}  // namespace korvend::core
