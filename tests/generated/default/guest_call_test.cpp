/*
 * Checks calls made through guest code addresses, from building the table that assigns them to the
 * registers that carry arguments and results. The fixture's table is built once and installed
 * before each test; a call then looks up the address, loads the guest registers and enters a thunk
 * or a raw function. Raw functions expose the caller's half of the convention, and typed ones run
 * both halves together. Further tests cover scratch space on the guest stack, calls that must end
 * the process, and the rules for placing functions in a table.
 */
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "generated/default/record_layout.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korvend {
namespace {

using testing::HasSubstr;

// A record as guest data holds one: its handler is a guest code address.
struct Counter {
  // The handler is a 32-bit guest address and not a host pointer, so it must be resolved through
  // the installed table before it can be called.
  be_u32 handler;
  be_i32 count;
  be_f32 scale;
};
KORVEND_RECORD_SIZE(Counter, 12);

constexpr uint32_t kCounterAddress = 0x40000000;
constexpr uint32_t kPinnedAddress = 0x82140000;
// Code slots are 4 bytes apart, so the last one starts 4 bytes before the end of the range:
// 0x8250238C - 4 = 0x82502388.
constexpr uint32_t kLastCodeSlot = kCodeBase + kCodeSize - 4;

// Changes the record through its guest pointer and also returns the new count, so a test can check
// both the memory and the result.
int32_t StepCounter(GuestPtr<Counter> counter, int32_t delta, float factor) {
  counter->count += delta;
  counter->scale *= factor;
  return counter->count;
}

enum class Phase : uint16_t { kIdle = 1, kRunning = 0xA0B0 };

// What TakeMixed was called with.
struct MixedArguments {
  int8_t small;
  double x;
  uint32_t word;
  float y;
  int64_t wide;
  int16_t half;
  double z;
  uint64_t mask;
  GuestPtr<Counter> counter;
  bool flag;
  Phase phase;
};
// The function is entered through a thunk, so its arguments are kept here for the test to read
// after the call.
MixedArguments g_mixed;

// Integers and floats are interleaved on purpose of the check: a thunk that counted both kinds
// with one index would hand over wrong values. The sum depends on all three floating-point
// arguments.
double TakeMixed(int8_t small, double x, uint32_t word, float y, int64_t wide, int16_t half, double z, uint64_t mask,
                 GuestPtr<Counter> counter, bool flag, Phase phase) {
  g_mixed = {small, x, word, y, wide, half, z, mask, counter, flag, phase};
  return x + y + z;
}

int32_t g_pinned_value = 0;
void RecordPinned(int32_t value) { g_pinned_value = value; }

int16_t NegativeShort() { return -300; }
uint32_t AllOnes() { return 0xFFFFFFFF; }
float Quarter() { return 0.25f; }
void StoreDoubled(GuestPtr<be_f32> out, float value) { *out = value * 2; }

// Raw functions that see the registers themselves, to check CallGuest's side
// of the convention apart from the thunks'.
GuestCpuState g_snapshot;
void SnapshotRegisters(GuestCpuState& state, uint8_t* /*base*/) { g_snapshot = state; }
// Sets both result registers at once, so one function can be read back as any result type. The
// integer is -7 across the full 64 bits.
void ReturnRaw(GuestCpuState& state, uint8_t* /*base*/) {
  state.r[3] = 0xFFFFFFFFFFFFFFF9;
  state.f[1] = 0.75;
}

const GuestFunctionDef kTaskFunctions[] = {
    GUEST_FUNCTION(StepCounter),
    GUEST_FUNCTION(TakeMixed),
    GUEST_FUNCTION_AT(kPinnedAddress, RecordPinned),
    GUEST_FUNCTION(StoreDoubled),
};
// An address of 0 means the function is not pinned, and building the table gives it a free slot.
// The first two entries name raw functions directly, with no thunk in between.
const GuestFunctionDef kProbeFunctions[] = {
    {"SnapshotRegisters", 0, &SnapshotRegisters},
    {"ReturnRaw", 0, &ReturnRaw},
    GUEST_FUNCTION(NegativeShort),
    GUEST_FUNCTION(AllOnes),
    GUEST_FUNCTION(Quarter),
};

const GuestFunctionTable& FixtureTable() {
  // The table is built on first use and lives until the program ends, so it outlasts each test
  // that installs it. A build error is reported but does not stop the test.
  static const GuestFunctionTable table = [] {
    const std::span<const GuestFunctionDef> lists[] = {kTaskFunctions, kProbeFunctions};
    auto built = GuestFunctionTable::Build(lists);
    EXPECT_EQ(built.error, "");
    return std::move(built.table);
  }();
  return table;
}

class GuestCallTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }
  void SetUp() override {
    // Installed again for each test because one of them replaces the table with an empty one.
    InstallGuestFunctionTable(FixtureTable());
    vela::GuestMemory::Commit(kCounterAddress, sizeof(Counter), "test counter");
  }
  void TearDown() override { vela::GuestMemory::Decommit(kCounterAddress, 0x1000); }

  // Gives the test's own thread the guest registers and stack. Calls and scratch buffers need it,
  // and a thread without one cannot make a guest call.
  GuestThreadContext thread_;
};
using GuestCallDeathTest = GuestCallTest;

TEST_F(GuestCallTest, HandlerStoredInAGuestRecordIsCalledThroughItsAddress) {
  Counter* counter = GuestRecord<Counter>(kCounterAddress);
  counter->handler = GuestAddressOf<&StepCounter>();
  counter->count = 10;
  counter->scale = 1.5f;

  // The count goes 10 - 15 = -5 and the scale 1.5 * 4 = 6. The target address is read from the
  // record itself, as guest code would do it.
  int32_t result = CallGuest<int32_t>(counter->handler.get(), GuestPtrTo(counter), -15, 4.0f);

  EXPECT_EQ(result, -5);
  EXPECT_EQ(counter->count.get(), -5);
  EXPECT_EQ(counter->scale.get(), 6.0f);
}

TEST_F(GuestCallTest, IntegersAndFloatsTakeTheirOwnRegistersInArgumentOrder) {
  // Eight integer-like arguments fill r3 to r10, and three floats fill f1 to f3. Each kind counts
  // separately: the first uint32_t is the third argument but the second integer, so it lands in
  // r4.
  CallGuest(GuestAddressOf(&SnapshotRegisters), int8_t{-1}, 0.5, uint32_t{0xFFFFFFFF}, -1.25f,
            int64_t{-0x123456789}, int16_t{-2}, 3.0, uint64_t{0xFEDCBA9876543210},
            GuestPtr<Counter>(kCounterAddress), true, Phase::kRunning);

  const GuestCpuState& s = g_snapshot;
  EXPECT_EQ(s.r[3], 0xFFFFFFFFFFFFFFFFu);  // signed values are sign-extended
  EXPECT_EQ(s.r[4], 0x00000000FFFFFFFFu);  // unsigned ones are not
  // The value needs more than 32 bits, so a register cut to one word would show.
  EXPECT_EQ(s.r[5], static_cast<uint64_t>(int64_t{-0x123456789}));
  EXPECT_EQ(s.r[6], 0xFFFFFFFFFFFFFFFEu);
  EXPECT_EQ(s.r[7], 0xFEDCBA9876543210u);
  EXPECT_EQ(s.r[8], kCounterAddress);
  EXPECT_EQ(s.r[9], 1u);
  EXPECT_EQ(s.r[10], 0xA0B0u);
  EXPECT_EQ(s.f[1], 0.5);
  // The float argument is widened, as a floating-point register holds a double.
  EXPECT_EQ(s.f[2], -1.25);
  EXPECT_EQ(s.f[3], 3.0);
}

TEST_F(GuestCallTest, TypedHandlerReceivesMixedArgumentsAndReturnsThroughF1) {
  double result = CallGuest<double>(GuestAddressOf<&TakeMixed>(), int8_t{-1}, 0.5, uint32_t{0xFFFFFFFF}, -1.25f,
                                    int64_t{-0x123456789}, int16_t{-2}, 3.0, uint64_t{0xFEDCBA9876543210},
                                    GuestPtr<Counter>(kCounterAddress), true, Phase::kRunning);

  // 0.5 - 1.25 + 3.0 = 2.25, a sum that is exact in binary and can be compared without a
  // tolerance.
  EXPECT_EQ(result, 2.25);
  EXPECT_EQ(thread_.state().f[1], 2.25);
  EXPECT_EQ(g_mixed.small, -1);
  EXPECT_EQ(g_mixed.x, 0.5);
  EXPECT_EQ(g_mixed.word, 0xFFFFFFFFu);
  EXPECT_EQ(g_mixed.y, -1.25f);
  EXPECT_EQ(g_mixed.wide, -0x123456789);
  EXPECT_EQ(g_mixed.half, -2);
  EXPECT_EQ(g_mixed.z, 3.0);
  EXPECT_EQ(g_mixed.mask, 0xFEDCBA9876543210u);
  EXPECT_EQ(g_mixed.counter.address(), kCounterAddress);
  EXPECT_TRUE(g_mixed.flag);
  EXPECT_EQ(g_mixed.phase, Phase::kRunning);
}

TEST_F(GuestCallTest, ResultsComeBackThroughR3AndF1) {
  const GuestCpuState& s = thread_.state();
  EXPECT_EQ(CallGuest<int16_t>(GuestAddressOf<&NegativeShort>()), -300);
  // -300 comes back as 0xFFFFFFFFFFFFFED4: the narrow signed result fills the whole register with
  // its sign, while the unsigned one below leaves the upper half zero.
  EXPECT_EQ(s.r[3], static_cast<uint64_t>(int64_t{-300}));
  EXPECT_EQ(CallGuest<uint32_t>(GuestAddressOf<&AllOnes>()), 0xFFFFFFFFu);
  EXPECT_EQ(s.r[3], 0x00000000FFFFFFFFu);
  EXPECT_EQ(CallGuest<float>(GuestAddressOf<&Quarter>()), 0.25f);
  EXPECT_EQ(s.f[1], 0.25);

  // One raw value is read at several widths. The low 32 bits of 0xFFFFFFFFFFFFFFF9 are -7, the low
  // 16 are 0xFFF9, and bool is true for a nonzero value. The float result ignores r3 and comes
  // from f1.
  uint32_t raw = GuestAddressOf(&ReturnRaw);
  EXPECT_EQ(CallGuest<int32_t>(raw), -7);
  EXPECT_EQ(CallGuest<int64_t>(raw), -7);
  EXPECT_EQ(CallGuest<uint16_t>(raw), 0xFFF9);
  EXPECT_TRUE(CallGuest<bool>(raw));
  EXPECT_EQ(CallGuest<float>(raw), 0.75f);
}

TEST_F(GuestCallTest, PinnedFunctionSitsAtItsAddressInTheIndirectTable) {
  PPCFunc* thunk = &GuestThunk<&RecordPinned>;
  EXPECT_EQ(GuestAddressOf<&RecordPinned>(), kPinnedAddress);

  PPCFunc* slot = nullptr;
  // The table has one 8-byte host pointer for each 4-byte code slot, so the offset from the code
  // base is doubled: code base + 4 maps to byte 8.
  std::memcpy(&slot, vela::GuestMemory::HostAddress(kIndirectTableBase + (kPinnedAddress - kCodeBase) * 2),
              sizeof(slot));
  EXPECT_EQ(slot, thunk);
  EXPECT_EQ(ResolveIndirectFunction(kPinnedAddress), thunk);

  CallGuest(kPinnedAddress, int32_t{-42});
  EXPECT_EQ(g_pinned_value, -42);
}

TEST_F(GuestCallTest, AddressesWithoutAFunctionResolveToNull) {
  // In order: a free slot, an address between two slots, the slots just outside either end of the
  // range, null, and a data address. Each must give null and not a neighbour's entry.
  for (uint32_t address : {kPinnedAddress + 4, kPinnedAddress + 2, kCodeBase - 4, kCodeBase + kCodeSize, 0u,
                           kCounterAddress}) {
    EXPECT_EQ(ResolveIndirectFunction(address), nullptr) << fmt::format("at 0x{:08X}", address);
  }
}

TEST_F(GuestCallTest, InstallingAnotherTableDropsTheOldOnesEntries) {
  static const GuestFunctionTable empty = GuestFunctionTable::Build({}).table;
  // The slot is read from guest memory as well, because installing has to clear the old pointers
  // there and not just swap the table that lookups use.
  InstallGuestFunctionTable(empty);

  PPCFunc* slot = nullptr;
  std::memcpy(&slot, vela::GuestMemory::HostAddress(kIndirectTableBase + (kPinnedAddress - kCodeBase) * 2),
              sizeof(slot));
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(ResolveIndirectFunction(kPinnedAddress), nullptr);
}

TEST_F(GuestCallDeathTest, CallToAnAddressWithoutAFunctionNamesItAndTheCallSite) {
  for (uint32_t address : {kPinnedAddress + 4, kPinnedAddress + 2, kCounterAddress}) {
    // The pattern accepts any directory and line number, so moving this test does not break it,
    // but the message must name this file as the caller.
    EXPECT_DEATH(CallGuest(address, int32_t{1}),
                 fmt::format("call to guest address 0x{:08X}, where no function is registered, from "
                             ".*guest_call_test\\.cpp:[0-9]+",
                             address));
  }
}

TEST_F(GuestCallDeathTest, CallOnAThreadWithoutAGuestContextIsFatal) {
  // The fixture's context belongs to the test's thread, so a new thread starts without one even
  // though the table is installed for the process.
  EXPECT_DEATH(std::thread([] { CallGuest(kPinnedAddress, int32_t{1}); }).join(), "no guest thread context");
}

TEST_F(GuestCallTest, StackScratchLiesBelowR1AndGivesItBackInNestingOrder) {
  GuestCpuState& state = thread_.state();
  // With r1 off its alignment, the scratch has to round down as well as subtract its size. The
  // rounding depends on r1, so adding the size back would not restore it.
  state.r[1] -= 4;  // a caller's r1 need not be 16-byte aligned
  const uint64_t r1 = state.r[1];
  {
    GuestStackScratch outer(20);
    EXPECT_EQ(outer.address() % 16, 0u);
    // The whole buffer must end at or below the caller's r1, or a callee writing to it would
    // overwrite the caller's frame.
    EXPECT_LE(outer.address() + 20u, r1);
    EXPECT_GE(outer.address(), thread_.stack().limit);
    EXPECT_EQ(state.r[1], outer.address());
    {
      GuestStackScratch inner(sizeof(be_f32));
      EXPECT_LE(inner.address() + sizeof(be_f32), outer.address());
      // While a scratch is alive r1 points at it, so further scratches and callees take their
      // space below it.
      EXPECT_EQ(state.r[1], inner.address());
      // The use it exists for: a callee writes a result to a guest address.
      CallGuest(GuestAddressOf<&StoreDoubled>(), GuestPtr<be_f32>(inner.address()), 1.25f);
      EXPECT_EQ(inner.as<be_f32>()->get(), 2.5f);
    }
    EXPECT_EQ(state.r[1], outer.address());
  }
  // Each scratch restores the r1 it found, so they must end in reverse order of creation; block
  // scope ensures that here.
  EXPECT_EQ(state.r[1], r1);
}

TEST_F(GuestCallDeathTest, StackScratchPastTheStackLimitIsFatal) {
  // Asking for the full default stack size leaves no room under the current r1.
  EXPECT_DEATH(GuestStackScratch scratch(vela::kDefaultGuestStackSize), "guest stack overflow");
}

// Functions for table building; only their thunks' identities matter.
int32_t Alpha(int32_t v) { return v + 1; }
// The bodies differ by their constants. A linker that folds identical functions could otherwise
// give two of them the same address.
int32_t Beta(int32_t v) { return v + 2; }
int32_t Gamma(int32_t v) { return v + 3; }
int32_t Delta(int32_t v) { return v + 4; }
int32_t Epsilon(int32_t v) { return v + 5; }
int32_t Omega(int32_t v) { return v + 6; }

// Turns the rows into pairs that compare and print easily. The closing row of zero and null is
// kept, so the test sees the terminator too.
std::vector<std::pair<uint64_t, PPCFunc*>> RowsOf(const GuestFunctionTable& table) {
  std::vector<std::pair<uint64_t, PPCFunc*>> rows;
  for (const vela::PPCFuncMapping& row : table.entries()) rows.emplace_back(row.guest_address, row.host_function);
  return rows;
}

TEST(GuestFunctionTableTest, PinnedFunctionsKeepTheirAddressesAndTheOthersFillFreeSlotsInListOrder) {
  const GuestFunctionDef first[] = {GUEST_FUNCTION(Alpha), GUEST_FUNCTION_AT(kCodeBase + 4, Beta),
                                    GUEST_FUNCTION(Gamma)};
  const GuestFunctionDef second[] = {GUEST_FUNCTION_AT(kCodeBase, Delta), GUEST_FUNCTION(Epsilon),
                                     GUEST_FUNCTION_AT(kLastCodeSlot, Omega)};
  // Pins from all lists are placed before the rest: Delta and Beta in the second and first list
  // take the first two slots. Alpha, Gamma and Epsilon then get the next three, at 0x8, 0xC and
  // 0x10.
  const std::span<const GuestFunctionDef> lists[] = {first, second};

  auto built = GuestFunctionTable::Build(lists);

  ASSERT_EQ(built.error, "");
  const std::vector<std::pair<uint64_t, PPCFunc*>> expected = {
      {kCodeBase, &GuestThunk<&Delta>},         {kCodeBase + 0x4, &GuestThunk<&Beta>},
      {kCodeBase + 0x8, &GuestThunk<&Alpha>},   {kCodeBase + 0xC, &GuestThunk<&Gamma>},
      {kCodeBase + 0x10, &GuestThunk<&Epsilon>}, {kLastCodeSlot, &GuestThunk<&Omega>},
      {0, nullptr},
  };
  EXPECT_EQ(RowsOf(built.table), expected);
  // The bound leaves out the terminator row, which is not a function.
  for (size_t i = 0; i + 1 < expected.size(); ++i) {
    auto [address, thunk] = expected[i];
    EXPECT_EQ(built.table.Find(static_cast<uint32_t>(address)), thunk);
    EXPECT_EQ(built.table.AddressOf(thunk), address);
  }
  EXPECT_EQ(built.table.Find(kCodeBase + 0x14), nullptr);
  // A thunk the table does not know gives 0, which is never the address of a slot.
  EXPECT_EQ(built.table.AddressOf(&GuestThunk<&StepCounter>), 0u);
}

TEST(GuestFunctionTableTest, BuildRefusesCollisionsAndBadPinsNamingThem) {
  struct Case {
    const char* what;
    std::vector<std::vector<GuestFunctionDef>> lists;
    std::vector<std::string> mentions;
  };
  // The cases cover both ends of the code range, an address between slots, and duplicates by
  // address and by function. The last pair shares one thunk under two names, which AddressOf could
  // not map to a single address.
  const Case cases[] = {
      {"two functions pinned at one address",
       {{GUEST_FUNCTION(Gamma), GUEST_FUNCTION_AT(kPinnedAddress, Alpha)}, {GUEST_FUNCTION_AT(kPinnedAddress, Beta)}},
       {"Alpha", "Beta", "0x82140000"}},
      {"pinned below the code range", {{GUEST_FUNCTION(Alpha), GUEST_FUNCTION_AT(0x8212FFFC, Beta)}}, {"Beta", "0x8212FFFC"}},
      {"pinned just past the code range", {{GUEST_FUNCTION_AT(kCodeBase + kCodeSize, Beta)}}, {"Beta", "0x8250238C"}},
      {"pinned off a code slot", {{GUEST_FUNCTION_AT(kPinnedAddress + 2, Gamma)}}, {"Gamma", "0x82140002"}},
      {"one function in two lists",
       {{GUEST_FUNCTION(Alpha), GUEST_FUNCTION(Beta)}, {GUEST_FUNCTION_AT(kPinnedAddress, Alpha)}},
       {"Alpha", "twice"}},
      {"one function under two names",
       {{{"AlphaHandler", 0, &GuestThunk<&Alpha>}, {"AlphaAlias", 0, &GuestThunk<&Alpha>}}},
       {"AlphaHandler", "AlphaAlias"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The spans only point into the case's vectors, which stay alive for the whole loop.
    std::vector<std::span<const GuestFunctionDef>> lists(c.lists.begin(), c.lists.end());
    auto built = GuestFunctionTable::Build(lists);
    EXPECT_NE(built.error, "");
    // The message must name each party to the conflict, so that the entry at fault can be found in
    // long lists.
    for (const std::string& mention : c.mentions) EXPECT_THAT(built.error, HasSubstr(mention));
  }
}

}  // namespace
}  // namespace korvend
