/*
 * Registers guest functions with atexit and reads the order in which RunExitHandlers calls them
 * from the letters they append to one shared string. The function table that lists the handlers is
 * installed, and a guest thread context created, before the first registration.
 */
#include "platform/crt/exit_handlers.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

namespace korvend::crt {
namespace {

std::string g_order;

void HandlerA() { g_order += 'A'; }
void HandlerB() { g_order += 'B'; }
void HandlerC() { g_order += 'C'; }
void HandlerD() { g_order += 'D'; }
// Registers D while the handlers run.
void HandlerLate() {
  g_order += 'L';
  atexit(GuestAddressOf<&HandlerD>());
}

const GuestFunctionDef kHandlers[] = {
    GUEST_FUNCTION(HandlerA), GUEST_FUNCTION(HandlerB), GUEST_FUNCTION(HandlerC),
    GUEST_FUNCTION(HandlerD), GUEST_FUNCTION(HandlerLate),
};

TEST(ExitHandlersTest, RunLastRegisteredFirstEachOnce) {
  vela::GuestMemory::Reserve();
  static const GuestFunctionTable table = [] {
    const std::span<const GuestFunctionDef> lists[] = {kHandlers};
    auto built = GuestFunctionTable::Build(lists);
    EXPECT_EQ(built.error, "");
    return std::move(built.table);
  }();
  InstallGuestFunctionTable(table);
  GuestThreadContext thread;

  // Address 0 is refused and leaves no entry, so the run below sees just the four real ones.
  EXPECT_EQ(atexit(0), -1);
  EXPECT_EQ(atexit(GuestAddressOf<&HandlerA>()), 0);
  EXPECT_EQ(atexit(GuestAddressOf<&HandlerLate>()), 0);
  EXPECT_EQ(atexit(GuestAddressOf<&HandlerB>()), 0);
  EXPECT_EQ(atexit(GuestAddressOf<&HandlerC>()), 0);

  // The list holds A, L, B, C. The run takes C, B and L from the end; L appends D behind A, so D
  // goes before A.
  RunExitHandlers();
  EXPECT_EQ(g_order, "CBLDA") << "one registered during the run runs next";

  // The first run used up its entries, D included, so nothing is left to call.
  g_order.clear();
  RunExitHandlers();
  EXPECT_EQ(g_order, "");
}

}  // namespace
}  // namespace korvend::crt
