#include "game/render/shader_record_table.h"

#include "game/render/shader_options.h"
#include "platform/runtime/logging.h"

namespace korvend::render {

void ResetProgramBindings() {
  *gShaderOptions = ShaderOptionBlock{};
  *gShaderOptionsUsed = 0;
}

void BuildShaderRecordTable() {
  VELA_LOG("render", spdlog::level::debug, "BuildShaderRecordTable: no shader records exist yet, none built");
}

}  // namespace korvend::render
