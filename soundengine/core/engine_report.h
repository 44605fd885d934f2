#pragma once
// The sound engine's one funnel for reports: every failed check, bad
// argument and exhausted resource is counted and handed to the report hook
// with its text and up to three values. The engine never stops on a report.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Result codes of the engine's operations (0 is success).
inline constexpr int32_t kEngineErrorState = -1;
inline constexpr int32_t kEngineErrorArgument = -2;
inline constexpr int32_t kEngineErrorMemory = -3;
inline constexpr int32_t kEngineErrorBusy = -4;

inline constexpr int32_t kReportError = 0;
inline constexpr int32_t kReportWarning = 1;
// Room for the text of a coded report, without its terminator.
inline constexpr uint32_t kCodedReportCapacity = 256;

struct EngineReportState {
  be_u32 hook;    // guest function (text, value1, value2, value3), 0: only count
  be_u32 mute;    // 1: warnings (kind 1) are counted, not passed on
  be_u32 passed;  // reports not muted, with or without a hook
  be_u32 muted;   // warnings swallowed while muted
};
KORVEND_RECORD_SIZE(EngineReportState, 16);

// One pair of the result-code name table; the table ends at a null text.
struct ResultCodeName {
  be_i32 code;
  be_u32 text;
};
KORVEND_RECORD_SIZE(ResultCodeName, 8);
inline constexpr size_t kResultCodeNameCount = 6;  // with the closing pair
using ResultCodeNameTable = std::array<ResultCodeName, kResultCodeNameCount>;

extern GuestGlobal<EngineReportState> gEngineReportState;
extern GuestGlobal<ResultCodeNameTable>& gResultCodeNames;

uint32_t DispatchEngineReport(int32_t kind, uint32_t text, uint32_t value1, uint32_t value2, uint32_t value3);
void ReportEngineError(int32_t kind, uint32_t text);
void ReportEngineErrorWithValue(int32_t kind, uint32_t text, uint32_t value1);
void ReportEngineErrorWithTwoValues(int32_t kind, uint32_t text, uint32_t value1, uint32_t value2);
// "prefix<separator><name of code>", built in the calling thread's own
// buffer, so that two threads reporting at once keep their texts apart.
void ReportEngineErrorByCode(int32_t kind, uint32_t prefix, int32_t code);
// The text constant naming a result code (the default name when absent).
uint32_t ResultCodeNameOf(int32_t code);

// An error report of `text` with the code's name, answering the code.
inline int32_t ReportErrorCode(const GuestGlobalBase& text, int32_t code) {
  ReportEngineErrorByCode(kReportError, text.address(), code);
  return code;
}
// An error report of `text`, answering the state error.
inline int32_t ReportStateError(const GuestGlobalBase& text) {
  ReportEngineError(kReportError, text.address());
  return kEngineErrorState;
}

// Copies source with its terminator when it is shorter than capacity;
// answers destination, or 0 leaving destination untouched.
uint32_t CopyTextIfFits(uint32_t destination, uint32_t capacity, uint32_t source);
// Appends source when both lengths together are at most capacity; answers
// destination, or 0 changing nothing.
uint32_t AppendTextIfFits(uint32_t destination, uint32_t capacity, uint32_t source);
// strncpy of count bytes when count is at most capacity; answers
// destination, or 0 writing nothing.
uint32_t CopyStringBounded(uint32_t destination, uint32_t capacity, uint32_t source, uint32_t count);

// The hook the first engine core start installs: logs text and values in
// category "sound" at warning level.
uint32_t LogEngineReport(uint32_t text, uint32_t value1, uint32_t value2, uint32_t value3);
void InstallEngineReportLog();

std::span<const GuestFunctionDef> EngineReportGuestFunctions();
std::span<GuestGlobalBase* const> EngineReportGuestGlobals();

}  // namespace korvend::soundengine
