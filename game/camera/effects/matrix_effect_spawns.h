#pragma once
// What the actor pool asks of the effect spawns: an effect group of a kind
// placed by a matrix (the spawn with its last word -1).
//
// Built only as far as that caller needs: the group spawns are not built
// yet, so a spawn hands out a stand-in object of the effect manager's pool
// (0 without a manager or when refused) and is kept (the last 256, with the
// matrix it was given) for the tests to read.

#include <array>
#include <cstdint>
#include <vector>

namespace korvend::camera {

// position, rotation and matrix are guest addresses (0 = the defaults).
uint32_t SpawnEffectGroupWithMatrixDefault(int32_t kind, uint32_t position, uint32_t rotation, uint32_t matrix);

struct MatrixEffectSpawn {
  int32_t kind;
  uint32_t position;
  uint32_t rotation;
  std::array<float, 16> matrix;  // zeros for a null matrix
  uint32_t object;
};
const std::vector<MatrixEffectSpawn>& MatrixEffectSpawns();
void ClearMatrixEffectSpawns();

}  // namespace korvend::camera
