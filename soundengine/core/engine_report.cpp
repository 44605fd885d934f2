/*
 * Routes reports through one dispatcher, which counts them and calls a replaceable guest hook. The
 * thin report functions fill unused values with 0 and drop the hook's answer, while the coded
 * report first composes a text from a prefix, a separator and the name found for a result code.
 * Counters, mute flag and hook sit in one shared state record that is accessed atomically, so
 * threads can report at the same time without a lock.
 */
#include "soundengine/core/engine_report.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/engine_texts.h"

#include <array>
#include <cstring>

namespace korvend::soundengine {
namespace {

// The result codes' names: one image text per code, closed by a null text.
struct CodeNameTexts {
  // WriteInitialValue finds these texts by offset, so their order and their size of 32 bytes are
  // part of the table's layout. The longest text has 27 characters and fits with its terminator.
  ImageText<32> ok, state, argument, memory, busy;
};
ImageConstant<CodeNameTexts> kResultCodeTexts{
    "kResultCodeTexts",
    CodeNameTexts{MakeImageText<32>("no error"), MakeImageText<32>("wrong state or failure"),
                  MakeImageText<32>("invalid or missing argument"), MakeImageText<32>("memory missing or too small"),
                  MakeImageText<32>("object busy")}};

class ResultCodeNameGlobal final : public GuestGlobal<ResultCodeNameTable> {
 public:
  ResultCodeNameGlobal() : GuestGlobal<ResultCodeNameTable>("gResultCodeNames") {}
  // The table stores guest addresses, so it is put together from the address of the text record.
  // Code -2, for example, gets texts + 64, the third text. The closing pair repeats code 0, and
  // only its null text marks it as the end.
  void WriteInitialValue(uint8_t* host) const override {
    const uint32_t texts = kResultCodeTexts.address();
    const ResultCodeNameTable table{{{be_i32{0}, be_u32{texts}},
                                     {be_i32{-1}, be_u32{texts + 32}},
                                     {be_i32{-2}, be_u32{texts + 64}},
                                     {be_i32{-3}, be_u32{texts + 96}},
                                     {be_i32{-4}, be_u32{texts + 128}},
                                     {be_i32{0}, be_u32{0u}}}};
    std::memcpy(host, &table, sizeof(table));
  }
};
ResultCodeNameGlobal gResultCodeNameTable;

char* HostText(uint32_t address) { return reinterpret_cast<char*>(vela::GuestMemory::HostAddress(address)); }

// Adds one without losing counts from other threads. The empty loop body depends on a failed
// exchange putting the current value into seen, so that the next try adds to a fresh number.
void CountOne(be_u32& word) {
  uint32_t seen = AtomicLoad(word);
  while (!AtomicCompareExchange(word, seen, seen + 1)) {
  }
}

}  // namespace

GuestGlobal<EngineReportState> gEngineReportState{"gEngineReportState"};
GuestGlobal<ResultCodeNameTable>& gResultCodeNames = gResultCodeNameTable;

uint32_t DispatchEngineReport(int32_t kind, uint32_t text, uint32_t value1, uint32_t value2, uint32_t value3) {
  EngineReportState& state = *gEngineReportState;
  // Muting holds back warnings only; a report of another kind reaches the hook even while mute is
  // 1.
  if (AtomicLoad(state.mute) == 1u && kind == kReportWarning) {
    CountOne(state.muted);
    return 0;
  }
  CountOne(state.passed);
  // Loaded once, so a hook replaced or removed by another thread cannot change between the test
  // and the call.
  const uint32_t hook = AtomicLoad(state.hook);
  return hook != 0u ? CallGuest<uint32_t>(hook, text, value1, value2, value3) : 0u;
}

void ReportEngineError(int32_t kind, uint32_t text) { DispatchEngineReport(kind, text, 0, 0, 0); }

void ReportEngineErrorWithValue(int32_t kind, uint32_t text, uint32_t value1) {
  DispatchEngineReport(kind, text, value1, 0, 0);
}

void ReportEngineErrorWithTwoValues(int32_t kind, uint32_t text, uint32_t value1, uint32_t value2) {
  DispatchEngineReport(kind, text, value1, value2, 0);
}

uint32_t ResultCodeNameOf(int32_t code) {
  const ResultCodeNameTable& table = *gResultCodeNames;
  for (const ResultCodeName& pair : table) {
    // Must come before the comparison: the closing pair also carries code 0 and would otherwise
    // count as a match with a null text.
    if (pair.text == 0u) break;
    if (pair.code == code) return pair.text;
  }
  return kTextCodeDefaultName.address();
}

void ReportEngineErrorByCode(int32_t kind, uint32_t prefix, int32_t code) {
  // Each thread keeps its own message: a step that does not fit leaves what
  // this thread's previous coded report left, never another thread's text.
  thread_local std::array<char, kCodedReportCapacity + 1> last_message{};
  // The hook takes a guest address, so the text is built in guest memory and not in the
  // thread-local host array. The extra byte is needed because AppendTextIfFits can fill all 256
  // characters and then write the terminator. The scratch is local to this call, so a hook must
  // not keep the address.
  GuestStackScratch message(kCodedReportCapacity + 1);
  std::memcpy(message.as<char>(), last_message.data(), last_message.size());
  const uint32_t buffer = message.address();
  CopyTextIfFits(buffer, kCodedReportCapacity, prefix);
  AppendTextIfFits(buffer, kCodedReportCapacity, kTextCodeSeparator.address());
  // Each step stands alone: after a prefix of 250 characters a name of 27 no longer fits and is
  // left out, but the report still goes out with the text so far.
  AppendTextIfFits(buffer, kCodedReportCapacity, ResultCodeNameOf(code));
  std::memcpy(last_message.data(), message.as<char>(), last_message.size());
  DispatchEngineReport(kind, buffer, 0, 0, 0);
}

uint32_t CopyTextIfFits(uint32_t destination, uint32_t capacity, uint32_t source) {
  const size_t length = std::strlen(HostText(source));
  // The terminator counts here: with a capacity of 256 the longest text copied has 255 characters.
  if (length >= capacity) return 0;
  std::memcpy(HostText(destination), HostText(source), length + 1);
  return destination;
}

uint32_t AppendTextIfFits(uint32_t destination, uint32_t capacity, uint32_t source) {
  const size_t have = std::strlen(HostText(destination));
  const size_t add = std::strlen(HostText(source));
  // Here the terminator does not count. With a capacity of 256, 200 + 56 characters are accepted
  // and the terminator becomes byte 257, so the destination needs capacity + 1 bytes.
  if (have + add > capacity) return 0;
  std::memcpy(HostText(destination) + have, HostText(source), add + 1);
  return destination;
}

uint32_t CopyStringBounded(uint32_t destination, uint32_t capacity, uint32_t source, uint32_t count) {
  if (count > capacity) return 0;
  char* out = HostText(destination);
  const char* in = HostText(source);
  uint32_t copied = 0;
  for (; copied < count && in[copied] != '\0'; ++copied) out[copied] = in[copied];
  // Fills the rest of count with zeros: "ab" with a count of 4 becomes a, b, 0, 0. A source of 4
  // or more characters fills all four bytes and gets no terminator.
  std::memset(out + copied, 0, count - copied);
  return destination;
}

uint32_t LogEngineReport(uint32_t text, uint32_t value1, uint32_t value2, uint32_t value3) {
  VELA_LOG("sound", spdlog::level::warn, "{} (0x{:08X} 0x{:08X} 0x{:08X})", EngineTextAt(text), value1, value2,
           value3);
  return 0;
}

// Replaces whatever hook was set before. Later reports then reach LogEngineReport through its
// guest address.
void InstallEngineReportLog() { AtomicStore(gEngineReportState->hook, GuestAddressOf<&LogEngineReport>()); }

std::span<const GuestFunctionDef> EngineReportGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(DispatchEngineReport),
      GUEST_FUNCTION_AT(0x824B6630, ReportEngineError),
      GUEST_FUNCTION(ReportEngineErrorWithValue),
      GUEST_FUNCTION(ReportEngineErrorWithTwoValues),
      GUEST_FUNCTION(ReportEngineErrorByCode),
      GUEST_FUNCTION(CopyTextIfFits),
      GUEST_FUNCTION(AppendTextIfFits),
      GUEST_FUNCTION(CopyStringBounded),
      GUEST_FUNCTION(LogEngineReport),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineReportGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gEngineReportState, &kResultCodeTexts, &gResultCodeNameTable};
  return globals;
}

}  // namespace korvend::soundengine
