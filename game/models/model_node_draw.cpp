#include "game/models/model_node_draw.h"

#include "game/models/model_records.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::models {
namespace {

void NotDrawn(const char* routine, uint32_t part) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  VELA_LOG("models", spdlog::level::warn, "{}: part 0x{:08X} not drawn: model drawing is not built yet", routine, part);
}

}  // namespace

void ModelRegistryDraw(uint32_t work) { GuestRecord<ModelRegistry>(work)->shader_records_used = 0; }

void DrawModelNodeSprite(uint32_t part, float) { NotDrawn("DrawModelNodeSprite", part); }
void DrawModelNodeSpriteList(uint32_t part, float) { NotDrawn("DrawModelNodeSpriteList", part); }
void DrawModelNodeSpriteRandom(uint32_t part, float) { NotDrawn("DrawModelNodeSpriteRandom", part); }
void DrawModelNodeSpriteParams(uint32_t part, float) { NotDrawn("DrawModelNodeSpriteParams", part); }
void DrawModelNodeSpriteFrame(uint32_t part, float) { NotDrawn("DrawModelNodeSpriteFrame", part); }

}  // namespace korvend::models
