/*
 * Rebuilds the game matrix and its inverse on demand from point_b and the second component of
 * point_d. Setters elsewhere only raise matrices_stale; the getters here do the work at most once
 * per change.
 */
#include "game/flow/game_state.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/math/matrix_inverse.h"

#include <cstring>

namespace korvend::flow {
namespace {

GuestPtr<be_f32> FloatsAt(be_f32* host) { return GuestPtrTo(host); }

uint32_t CopyMatrixOut(GameMatrix& matrix, GuestPtr<be_f32> out) {
  // A null `out` skips the copy, yet the caller still gets the matrix's address.
  if (out) std::memcpy(out.get(), matrix.data(), sizeof(GameMatrix));
  return GuestPtrTo(&matrix).address();
}

}  // namespace

void UpdateGameMatrices(GuestPtr<GameState> state_ptr) {
  GameState& state = *state_ptr;
  if (state.matrices_stale == 0) return;
  state.matrices_stale = 0;
  state.matrix = *math::IdentityMatrix;
  math::ApplyTranslation(FloatsAt(state.matrix.data()), FloatsAt(state.point_b.data()));
  math::ApplyRotationY(FloatsAt(state.matrix.data()), state.point_d[1].get());
  // Inversion works in place, so the finished matrix is copied first and itself stays intact.
  state.inverse_matrix = state.matrix;
  math::InvertMatrix4x4(FloatsAt(state.inverse_matrix.data()));
}

uint32_t GetGameMatrix(GuestPtr<be_f32> out) {
  UpdateGameMatrices(GuestPtrTo(gGameState.get()));
  return CopyMatrixOut(gGameState->matrix, out);
}

uint32_t GetGameInverseMatrix(GuestPtr<be_f32> out) {
  UpdateGameMatrices(GuestPtrTo(gGameState.get()));
  return CopyMatrixOut(gGameState->inverse_matrix, out);
}

void ApplyGamePointCopies() {
  GameState& state = *gGameState;
  // Both points are copied before the update, so a pending rebuild uses the new values; the
  // copying itself does not raise matrices_stale.
  state.point_b = state.point_b_copy;
  state.point_d = state.point_c;
  UpdateGameMatrices(GuestPtrTo(&state));
}

}  // namespace korvend::flow
