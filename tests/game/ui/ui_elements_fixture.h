#pragma once
// The element library over the modules it draws and steps with: fresh heaps,
// task manager, draw layers and matrix stack, the demo's element models in
// scene bank 2, a live service manager, the input map over four controllers
// (none pressing), the first draw state current with a 1280 x 720 view, and
// a text table with the front end's demo texts. A test screen class records
// its move, cancel and confirm calls and refuses the rows a test names.

#include "game/controllers/controller_polling.h"
#include "game/core/app_state.h"
#include "game/core/localized_text.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/score/view_settings.h"
#include "game/render/frame_record_access.h"
#include "game/scene/scene_object.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/input_map.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "game/text/text_font.h"
#include "game/text/text_map.h"
#include "game/ui/ui_screen.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/screen_task_modules.h"
#include "tools/demo_front_end_models.h"
#include "tools/demo_front_end_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvend::ui::test {

// What the test screen class's slots 6-9 were called with, in order:
// "v-1", "h+1", "cancel0", "confirm1".
std::vector<std::string>& ScreenCalls();
// Rows (vertical) and values (horizontal) the test class refuses.
std::set<int32_t>& RefusedRows();
std::set<int32_t>& RefusedValues();
// A guest element destructor that records "destroy<address>".
uint32_t TestElementDestructorAddress();
// The test screen class's table, built by InstallTestScreenFunctions.
uint32_t TestScreenClass();
void InstallTestScreenFunctions();

class UiElementsFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallTestScreenFunctions(); }

  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    korvend::test::ResetScreenTaskModules();
    tools::ScenePackageSpec bank;
    tools::AddFrontEndElementModels(bank);
    banks_.Install(2, bank);
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
    core::CreateServiceManager();
    *core::gActivePadIndex = core::kNoActivePad;
    core::gSystemState->layout_flag = 0;
    core::gAppState->watched_mask = 0u;
    core::ConstructControllerTable(GuestPtrTo(&tasks::gInputMap->controllers));
    tasks::InitInputMap();
    std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, 2 * sizeof(text::DrawState));
    *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
    score::SetViewSize(1280.0f, 720.0f);
    render::SetFrameRecordLanguageFlag(0);
    text::DrawSelectFont(0);
    InstallTexts();
    ScreenCalls().clear();
    RefusedRows().clear();
    RefusedValues().clear();
  }

  void TearDown() override {
    *core::gTextTable = 0u;
    tasks::DestroyAllTasks();
  }

  // A zeroed guest record of T.
  template <typename T>
  static GuestPtr<T> New() {
    const uint32_t block = core::OperatorNew(sizeof(T));
    std::memset(GuestRecord<uint8_t>(block), 0, sizeof(T));
    return GuestPtr<T>(block);
  }

  // Controller `pad` this poll: edges, repeat events and held buttons.
  static void Press(int pad, uint32_t pressed, uint32_t repeat_events = 0, uint32_t held = 0) {
    core::ControllerState& c = tasks::gInputMap->controllers.controllers[pad];
    c.connected = 1;
    c.pressed = pressed;
    c.repeat_events = repeat_events;
    c.buttons = held;
  }
  static void Release(int pad) { Press(pad, 0, 0, 0); }

  // A constructed screen of the test class.
  static UiScreenPtr NewTestScreen() {
    const UiScreenPtr screen = New<UiScreen>();
    UiScreenConstruct(screen);
    screen->base.class_table = TestScreenClass();
    return screen;
  }

  // The text the last DrawTextFormat formatted.
  static std::string LastDrawnText() { return std::string(text::CurrentDrawState().narrow_text); }
  static void ForgetDrawnText() { text::CurrentDrawState().narrow_text[0] = 0; }
  static std::string Text(uint32_t address) { return address ? std::string(ReadGuestString(address)) : std::string(); }

  static std::string NodeName(scene::SceneHandlePtr handle) { return korvend::test::SelectedSceneNodeName(handle); }
  static std::string StartLabel(scene::SceneHandlePtr handle) {
    if (!*handle || !(*handle)->start_label) return {};
    return Text((*handle)->start_label->name);
  }

  // Nodes of the object with the hide flag, and all of its nodes.
  static int32_t HiddenNodes(scene::SceneHandlePtr handle) {
    if (!*handle) return 0;
    const scene::SceneObject& object = **handle;
    int32_t hidden = 0;
    for (int32_t i = 0; i < object.node_count; ++i) {
      if (object.node_buffer.get()[i].flags & scene::kSceneNodeHidden) ++hidden;
    }
    return hidden;
  }
  static int32_t Nodes(scene::SceneHandlePtr handle) { return *handle ? (*handle)->node_count.get() : 0; }
  static bool AllHidden(scene::SceneHandlePtr handle) {
    return Nodes(handle) > 0 && HiddenNodes(handle) == Nodes(handle);
  }

  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;

 private:
  static void InstallTexts() {
    std::map<uint32_t, std::string> texts = tools::DemoFrontEndTexts();
    texts[45] = "Hint";  // ids below 39 read their layout variant
    texts[40] = "Main text";
    const std::vector<uint8_t> bytes = BuildTexts(texts);
    const uint32_t block = core::OperatorNew(static_cast<uint32_t>(bytes.size()));
    std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    ASSERT_EQ(core::RelocateTextFile(block, static_cast<uint32_t>(bytes.size())), "");
    *core::gTextTable = block;
  }
  static std::vector<uint8_t> BuildTexts(const std::map<uint32_t, std::string>& texts);
};

}  // namespace korvend::ui::test
