/*
 * Records calls made through guest addresses in one shared list, so that tests can compare their
 * order. The suite set-up installs the title's functions together with the recording ones, which
 * must happen before a table or an exit handler can reach them. One flag ties the walk to the exit
 * run: walking sets it, and running the exit handlers clears it so that the next request walks
 * again.
 */
#include "tests/game/globals/globals_fixture.h"

#include "game/globals/initialiser_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::globals::test {
namespace {

bool gWalked = false;

const GuestFunctionDef kRecordingFunctions[] = {
    GUEST_FUNCTION(RecordA),           GUEST_FUNCTION(RecordB),           GUEST_FUNCTION(RecordStubA),
    GUEST_FUNCTION(RecordStubB),       GUEST_FUNCTION(InitRecordingRowA), GUEST_FUNCTION(InitRecordingRowB),
    GUEST_FUNCTION(RecordAbort),
};

}  // namespace

std::vector<uint32_t>& RecordedCalls() {
  static std::vector<uint32_t> calls;
  return calls;
}

void RecordA() { RecordedCalls().push_back(kTagA); }
void RecordB() { RecordedCalls().push_back(kTagB); }
void RecordStubA() { RecordedCalls().push_back(kTagStubA); }
void RecordStubB() { RecordedCalls().push_back(kTagStubB); }

void InitRecordingRowA() {
  RecordA();
  crt::atexit(GuestAddressOf<&RecordStubA>());
}

void InitRecordingRowB() {
  RecordB();
  crt::atexit(GuestAddressOf<&RecordStubB>());
}

void RecordAbort(uint32_t /*data*/, uint32_t context) { RecordedCalls().push_back(context); }

void GlobalsTest::SetUpTestSuite() {
  LoadTitleImage();
  // Static, so the table is built once for all suites on this fixture and lives as long as the
  // process.
  static const GuestFunctionTable table = TitleFunctionsWith(kRecordingFunctions);
  InstallGuestFunctionTable(table);
}

void GlobalsTest::EnsureWalked() {
  if (gWalked) return;
  RunGlobalInitialisers();
  gWalked = true;
}

void GlobalsTest::RunExit() {
  crt::RunExitHandlers();
  gWalked = false;
}

}  // namespace korvend::globals::test
