/*
 * Makes one plain effect object per request and logs the request, with the matrix copied by value
 * while position and rotation stay as addresses.
 */
#include "game/camera/effects/matrix_effect_spawns.h"

#include "game/effects/effect_calls.h"

#include <cstddef>

namespace korvend::camera {
namespace {

constexpr size_t kKeptCalls = 256;
constexpr uint32_t kPlainLayout = 0;

std::vector<MatrixEffectSpawn> gSpawns;

}  // namespace

uint32_t SpawnEffectGroupWithMatrixDefault(int32_t kind, uint32_t position, uint32_t rotation, uint32_t matrix) {
  MatrixEffectSpawn spawn{kind, position, rotation, {}, effects::NewEffectObject(kPlainLayout)};
  effects::CopyMatrix(spawn.matrix, matrix);
  // At 256 entries the oldest goes, so call 257 drops call 1 and the log stays in call order.
  if (gSpawns.size() == kKeptCalls) gSpawns.erase(gSpawns.begin());
  gSpawns.push_back(spawn);
  return spawn.object;
}

const std::vector<MatrixEffectSpawn>& MatrixEffectSpawns() { return gSpawns; }
void ClearMatrixEffectSpawns() { gSpawns.clear(); }

}  // namespace korvend::camera
