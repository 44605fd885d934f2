#include "game/play/global_initialisers.h"

#include "game/controllers/controller_polling.h"
#include "game/memory/heap_set.h"
#include "game/core/job_workers.h"
#include "game/data/file_pool_global.h"
#include "game/draw/draw_module.h"
#include "game/flow/brightness_task.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/game_state.h"
#include "game/flow/ltet_records.h"
#include "game/math/matrix_stack.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_queue.h"
#include "game/text/text_map.h"

namespace korvend::play {
namespace {

// Table order is construction order. The heap set comes first so that it
// exists before any thread does; the modules that own services, screens,
// load requests and parameter sets add theirs as they are built.
constexpr void (*kGlobalInitialisers[])() = {
    core::PrimeHeapSet,
    core::ConstructJobSystem,
    core::ConstructGameControllerTable,
    data::ConstructFilePoolGlobals,
    flow::ConstructGameStateGlobal,
    flow::InitFlashImpulsePositions,
    flow::InitVertexParamBlocks,
    flow::ConstructLtetFloatDefaults,
    math::ConstructMatrixStack,
    draw::ConstructDrawLayerEntryPoolGlobal,
    draw::ConstructDrawAssetModuleGlobal,
    scene::ConstructSceneBankModuleGlobal,
    sprites::SpriteQueueInit,
    text::InitTextMapRecord,
    render::InitShaderGroupTableGlobal,
    render::InitProgramDataArchiveGlobal,
    render::InitPendingProgramListGlobal,
};

}  // namespace

void RunGlobalInitialisers() {
  for (auto initialiser : kGlobalInitialisers) initialiser();
}

}  // namespace korvend::play
