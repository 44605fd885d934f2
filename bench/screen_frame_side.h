#pragma once
// What a screen task's frame benchmark stands on: the heaps, the matrix
// stack, a cleared text draw state, a fresh task manager at 60 frames a
// second, the draw layers and asset module, and an empty scene-bank module
// for the caller to install its bank into; a front-end screen's benchmark
// adds the element models in bank 2, a fresh service manager and the input
// map, and the demo front end's texts where it draws them.

#include "game/controllers/controller_polling.h"
#include "game/core/service_manager.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/scene/scene_bank.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_state.h"
#include "generated/default/function_table.h"
#include "tests/support/installed_scene_banks.h"
#include "game/core/localized_text.h"
#include "game/memory/memory_api.h"
#include "tools/demo_front_end_models.h"
#include "tools/demo_front_end_texts.h"
#include "tools/text_table_writer.h"

#include <cstring>

namespace korvend {

inline void PrepareScreenFrame() {
  core::InitHeapSet();
  math::ConstructMatrixStack();
  std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, 2 * sizeof(text::DrawState));
  *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  tasks::gFrameTimer->step_factor = 60.0f;
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
}

inline void PrepareFrontEndScreenFrame(test::InstalledSceneBanks& banks) {
  PrepareScreenFrame();
  tools::ScenePackageSpec bank;
  tools::AddFrontEndElementModels(bank);
  banks.Install(2, bank);
  *core::gServiceManagerRefs = 0;
  *core::gServiceManager = GuestPtr<core::ServiceManager>();
  core::CreateServiceManager();
  core::ConstructControllerTable(GuestPtrTo(&tasks::gInputMap->controllers));
  tasks::InitInputMap();
}

// The demo front end's texts as the loaded text table, each printable
// character mapped to itself.
inline void InstallDemoFrontEndTexts() {
  for (uint16_t c = 0x20; c < 0x7F; ++c) text::gTextMapRecord->text_map[c] = c;
  const std::vector<uint8_t> bytes = tools::BuildTextTable(core::kTextEntryCount, tools::DemoFrontEndTexts());
  const uint32_t block = core::OperatorNew(static_cast<uint32_t>(bytes.size()));
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  core::RelocateTextFile(block, static_cast<uint32_t>(bytes.size()));
  *core::gTextTable = block;
}

}  // namespace korvend
