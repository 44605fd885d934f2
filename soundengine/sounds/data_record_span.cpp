/*
 * Passes its three guest addresses unchanged to GetNameAndId and returns that answer, so record
 * has to be a table set's address.
 */
#include "soundengine/sounds/data_record_span.h"

#include "soundengine/sounds/table_set.h"

namespace korvend::soundengine {

uint32_t GetDataRecordSpan(uint32_t record, uint32_t first, uint32_t second) {
  return GetNameAndId(record, first, second);
}

std::span<const GuestFunctionDef> DataRecordSpanGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(GetDataRecordSpan)};
  return functions;
}

}  // namespace korvend::soundengine
