/*
 * Records what the screen code asks of a test screen class and lets a test refuse single moves.
 * The suite set-up installs the handlers below next to the title's own functions, and each test
 * screen then gets a class table whose input slots lead to them. A handler logs its call in one
 * shared list, and the two move handlers also look the cursor up in a shared refusal set. These
 * containers outlive a single test, so the fixture's SetUp has to clear them.
 */
#include "tests/game/ui/ui_elements_fixture.h"

#include "game/ui/image_constants_ui.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "tests/support/idle_service.h"
#include "tools/text_table_writer.h"

namespace korvend::ui::test {
namespace {

// The test class's move operations: refused rows and values answer 0.
uint32_t TestVertical(UiScreenPtr screen, int32_t direction) {
  // The row is logged as it stands at the moment of the call: direction -1 with the cursor on row
  // 2 gives "v-1@2".
  ScreenCalls().push_back(std::string("v") + (direction < 0 ? "-1" : "+1") + "@" +
                          std::to_string(screen->vertical_cursor.get()));
  return RefusedRows().count(screen->vertical_cursor) ? 0u : 1u;
}

uint32_t TestHorizontal(UiScreenPtr screen, int32_t direction) {
  ScreenCalls().push_back(std::string("h") + (direction < 0 ? "-1" : "+1") + "@" +
                          std::to_string(screen->horizontal_cursor.get()));
  return RefusedValues().count(screen->horizontal_cursor) ? 0u : 1u;
}

void TestCancel(UiScreenPtr /*screen*/, int32_t controller) {
  ScreenCalls().push_back("cancel" + std::to_string(controller));
}

void TestConfirm(UiScreenPtr /*screen*/, int32_t controller) {
  ScreenCalls().push_back("confirm" + std::to_string(controller));
}

void TestElementDestructor(uint32_t element) { ScreenCalls().push_back("destroy" + std::to_string(element)); }

// A handler that goes into a class slot needs its entry here too, since this list is what gets
// installed with the title's functions.
constexpr GuestFunctionDef kTestScreenFunctions[] = {
    GUEST_FUNCTION(TestElementDestructor),
    GUEST_FUNCTION(TestVertical),
    GUEST_FUNCTION(TestHorizontal),
    GUEST_FUNCTION(TestCancel),
    GUEST_FUNCTION(TestConfirm),
    GUEST_FUNCTION(korvend::test::IdleServiceRun),
};


}  // namespace

uint32_t TestElementDestructorAddress() { return GuestAddressOf<&TestElementDestructor>(); }

std::vector<std::string>& ScreenCalls() {
  static std::vector<std::string> calls;
  return calls;
}
std::set<int32_t>& RefusedRows() {
  static std::set<int32_t> rows;
  return rows;
}
std::set<int32_t>& RefusedValues() {
  static std::set<int32_t> values;
  return values;
}

void InstallTestScreenFunctions() {
  LoadTitleImage();
  // Static, so the table outlives this call and is built once, however many suites install it.
  static const GuestFunctionTable table = TitleFunctionsWith(kTestScreenFunctions);
  InstallGuestFunctionTable(table);
}

// The base screen's table with the test class's input slots; built on the
// heap of each test.
uint32_t TestScreenClass() {
  const uint32_t table = core::OperatorNew(4 * kScreenClassSlotCount);
  be_u32* slots = GuestRecord<be_u32>(table);
  // The base slots are copied first and four are then replaced; the rest keep the base screen's
  // behaviour.
  for (uint32_t i = 0; i < kScreenClassSlotCount; ++i) slots[i] = (*kUiScreenClass)[i];
  slots[kScreenVerticalSlot] = GuestAddressOf<&TestVertical>();
  slots[kScreenHorizontalSlot] = GuestAddressOf<&TestHorizontal>();
  slots[kScreenCancelSlot] = GuestAddressOf<&TestCancel>();
  slots[kScreenConfirmSlot] = GuestAddressOf<&TestConfirm>();
  return table;
}

std::vector<uint8_t> UiElementsFixture::BuildTexts(const std::map<uint32_t, std::string>& texts) {
  return tools::BuildTextTable(core::kTextEntryCount, texts);
}

}  // namespace korvend::ui::test
