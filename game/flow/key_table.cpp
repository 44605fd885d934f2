#include "game/flow/key_table.h"

#include "game/flow/image_constants_lights.h"
#include "game/render/frame_record_access.h"

namespace korvend::flow {
namespace {

constexpr uint32_t kFixedReplacementId = 0x70002;

}  // namespace

uint32_t LookupKeyTable(uint32_t id) {
  if (render::IsFrameRecordWordZero() != 0) return id;
  const KeyReplacement* pair = KeyReplacementTable->data();
  // The first pair always answers id 0x70002; the scan starts after it.
  if (id == kFixedReplacementId) return pair->replacement;
  for (++pair; pair->id != kKeyReplacementEnd; ++pair) {
    if (pair->id == id) return pair->replacement;
  }
  return id;
}

}  // namespace korvend::flow
