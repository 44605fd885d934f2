/*
 * Gathers shader texts from the image into one list, each with its stage and the shared entry
 * point, and hands the list to the ahead-of-time compiler. The start-up call takes the
 * framework's, the boot's and the screen effects' texts, the boot call only the boot's. Each call
 * builds its own list and moves it away, so nothing is shared between them.
 */
#include "game/stage/startup_programs_ahead.h"

#include "game/effects/image_constants_effects_batch.h"
#include "game/effects/sprite_batch_records.h"
#include "game/render/image_constants_programs.h"
#include "game/score/image_constants_shadows.h"
#include "game/screen_effects/image_constants_render_targets.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/shader_compiler/compile_ahead.h"

#include <cstring>
#include <string>
#include <vector>

namespace korvend::stage {
namespace {

using shader_compiler::AheadShader;
using shader_compiler::ShaderStage;

constexpr ShaderStage kVertex = ShaderStage::kVertex;
constexpr ShaderStage kPixel = ShaderStage::kPixel;

struct AheadList {
  // Read from guest memory once per list and copied into each entry.
  std::string entry_point{ReadGuestString(render::kShaderEntryPoint.address())};
  std::vector<AheadShader> shaders;

  void Add(uint32_t text, ShaderStage stage) {
    // An address of 0 marks an absent text, so callers can pass table entries unchecked.
    if (text != 0u) shaders.push_back({GuestRecord<const char>(text), entry_point, stage});
  }
};

// The framework's set-up shaders and built-in programs (text 2k vertex,
// 2k + 1 fragment).
void AddRenderPrograms(AheadList& list) {
  list.Add(render::kSetupVertexShaderText.address(), kVertex);
  list.Add(render::kSetupPixelShaderText.address(), kPixel);
  for (uint32_t i = 0; i < render::kBuiltinProgramTextCount; ++i) {
    // Even indices are vertex texts: 6 and 7 are the two halves of program 3.
    list.Add(render::BuiltinProgramTextAddress(i), i % 2 == 0 ? kVertex : kPixel);
  }
}

// The boot's own: the render targets' pair, the sprite batch's pairs (vertex
// texts first) and the shadow slot bank's four.
void AddBootPrograms(AheadList& list) {
  list.Add(screen_effects::kBuiltinVertexProgramText.address(), kVertex);
  list.Add(screen_effects::kBuiltinFragmentProgramText.address(), kPixel);
  for (uint32_t k = 0; k < effects::kSpriteBatchProgramPairs; ++k) {
    list.Add((*effects::kBatchProgramTexts)[k], kVertex);
    // The pixel texts follow all the vertex texts. If there were 4 pairs, pair 1 would use entries
    // 1 and 5.
    list.Add((*effects::kBatchProgramTexts)[effects::kSpriteBatchProgramPairs + k], kPixel);
  }
  list.Add(score::kPlaneVertexText.address(), kVertex);
  list.Add(score::kBlurVertexText.address(), kVertex);
  list.Add(score::kPlaneFragmentText.address(), kPixel);
  list.Add(score::kBlurFragmentText.address(), kPixel);
}

// The screen effect task's, which its first pass compiles.
void AddScreenEffectPrograms(AheadList& list) {
  for (const screen_effects::ScreenEffectKind& kind : *screen_effects::kScreenEffectKinds) {
    // One kind can have several fragment texts but has a single vertex text; empty places are
    // dropped by Add.
    for (uint32_t text : kind.fragment_texts) list.Add(text, kPixel);
    list.Add(kind.vertex_text, kVertex);
  }
}

}  // namespace

void CompileStartupProgramsAhead() {
  AheadList list;
  AddRenderPrograms(list);
  AddBootPrograms(list);
  AddScreenEffectPrograms(list);
  shader_compiler::CompileAhead(std::move(list.shaders));
}

void CompileBootProgramsAhead() {
  AheadList list;
  AddBootPrograms(list);
  shader_compiler::CompileAhead(std::move(list.shaders));
}

}  // namespace korvend::stage
