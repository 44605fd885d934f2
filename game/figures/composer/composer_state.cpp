/*
 * Answers whether the scene layer wants depth clamping, and saves or restores the matrices around
 * a change of view.
 */
#include "game/figures/composer/composer_state.h"

#include "game/render/gl/gl_matrix_stack.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"

namespace korvend::figures {

bool SceneLayerClampsBatches() { return stage::IsSceneLayerFlagSet() != 0u && stage::GetSceneLayerCueByte() != 0u; }

void SaveOrRestoreMatrices(bool save) {
  // GL keeps a stack per matrix mode, so push and pop can use the same order; modelview comes last
  // to stay selected.
  for (uint32_t mode : {render::kGlProjection, render::kGlModelview}) {
    render::glMatrixMode(mode);
    if (save) {
      render::glPushMatrix();
    } else {
      render::glPopMatrix();
    }
  }
}

}  // namespace korvend::figures
