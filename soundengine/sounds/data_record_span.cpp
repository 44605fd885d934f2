#include "soundengine/sounds/data_record_span.h"

#include "generated/default/be.h"

namespace korvend::soundengine {
namespace {

constexpr uint32_t kRequestWordOffset = 64;
constexpr uint32_t kDirectoryTextOffset = 68;

}  // namespace

uint32_t GetDataRecordSpan(uint32_t record, uint32_t first, uint32_t second) {
  *GuestRecord<be_u32>(first) = record + kDirectoryTextOffset;
  *GuestRecord<be_u32>(second) = 0u;
  return *GuestRecord<be_u32>(record + kRequestWordOffset);
}

std::span<const GuestFunctionDef> DataRecordSpanGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(GetDataRecordSpan)};
  return functions;
}

}  // namespace korvend::soundengine
