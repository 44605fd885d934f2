/*
 * Follows function addresses into guest memory by two routes: as the slots of a class table and as
 * fields of a record that a routine builds. Both tests build and install a function table over the
 * same two functions, then place one global, load it and read the addresses back. The first test
 * also calls through the slots, with an object whose first word points to the class table.
 */
#include "generated/default/guest_class.h"
#include "generated/default/guest_global_registry.h"
#include "generated/default/record_layout.h"

#include <gtest/gtest.h>

namespace korvend {
namespace {

// A guest object of a class with three slots: slot 1 adds to its counter,
// slot 2 is left empty.
struct Tally {
  be_u32 class_table;
  be_i32 total;
};
KORVEND_RECORD_SIZE(Tally, 8);

// Stores the sum as well as returning it, so later calls see the new total.
int32_t TallyAdd(GuestPtr<Tally> self, int32_t amount) { return self->total += amount; }
float TallyHalf(GuestPtr<Tally> self) { return static_cast<float>(self->total) / 2; }

constexpr GuestFunctionDef kFunctions[] = {GUEST_FUNCTION(TallyAdd), GUEST_FUNCTION(TallyHalf)};
constexpr uint32_t kObjectAddress = 0x40100000;

TEST(GuestClassTable, SlotsHoldFunctionAddressesAndCallVirtualReachesThem) {
  vela::GuestMemory::Reserve();
  const std::span<const GuestFunctionDef> lists[] = {kFunctions};
  auto built = GuestFunctionTable::Build(lists);
  ASSERT_EQ(built.error, "");
  InstallGuestFunctionTable(built.table);

  // The slots run in the opposite order to kFunctions, so a slot number mistaken for a list
  // position calls the wrong function.
  GuestClassTable<3> tally_class("TallyClass", {GuestSlot<&TallyHalf>(), GuestSlot<&TallyAdd>(), nullptr});
  GuestGlobalBase* const globals[] = {&tally_class};
  const std::span<GuestGlobalBase* const> global_lists[] = {globals};
  GuestGlobalRegistry registry;
  ASSERT_EQ(registry.Place(global_lists), "");
  registry.Load();

  EXPECT_EQ(uint32_t{(*tally_class)[0]}, GuestAddressOf<&TallyHalf>());
  EXPECT_EQ(uint32_t{(*tally_class)[1]}, GuestAddressOf<&TallyAdd>());
  EXPECT_EQ(uint32_t{(*tally_class)[2]}, 0u);

  vela::GuestMemory::Commit(kObjectAddress, sizeof(Tally), "tally");
  Tally* tally = GuestRecord<Tally>(kObjectAddress);
  // CallVirtual gets only the object's address and a slot number, so this word is its way to the
  // class table.
  tally->class_table = tally_class.address();
  tally->total = 10;

  GuestThreadContext thread;
  EXPECT_EQ(CallVirtual<int32_t>(kObjectAddress, 1, 5), 15);
  // Depends on the call above having stored 15: 15 / 2 is 7.5, while the initial 10 would give 5.
  EXPECT_EQ(CallVirtual<float>(kObjectAddress, 0), 7.5f);
  EXPECT_EQ(GuestVirtualSlot(kObjectAddress, 2), 0u);
}

// A table whose entries name functions, as a layout table names its
// set-up routines.
struct RoutineTable {
  be_u32 count;
  be_u32 routines[2];
};
KORVEND_RECORD_SIZE(RoutineTable, 12);

RoutineTable BuildRoutineTable() {
  return RoutineTable{be_u32{2}, {be_u32{GuestAddressOf<&TallyAdd>()}, be_u32{GuestAddressOf<&TallyHalf>()}}};
}

TEST(LinkedImageConstant, TheImageLoadWritesTheBuiltAddressesAndValueBuildsThemAgain) {
  vela::GuestMemory::Reserve();
  const std::span<const GuestFunctionDef> lists[] = {kFunctions};
  auto built = GuestFunctionTable::Build(lists);
  ASSERT_EQ(built.error, "");
  InstallGuestFunctionTable(built.table);

  LinkedImageConstant<RoutineTable> table("RoutineTable", &BuildRoutineTable);
  GuestGlobalBase* const globals[] = {&table};
  const std::span<GuestGlobalBase* const> global_lists[] = {globals};
  GuestGlobalRegistry registry;
  ASSERT_EQ(registry.Place(global_lists), "");
  registry.Load();

  EXPECT_EQ(table->count.get(), 2u);
  EXPECT_EQ(table->routines[0].get(), GuestAddressOf<&TallyAdd>());
  EXPECT_EQ(table->routines[1].get(), GuestAddressOf<&TallyHalf>());
  // Wiping one entry makes the last check pass only if value() builds the address afresh instead
  // of reading it from guest memory.
  table->routines[0] = 0u;
  *table = table.value();
  EXPECT_EQ(table->routines[0].get(), GuestAddressOf<&TallyAdd>());
}

}  // namespace
}  // namespace korvend
