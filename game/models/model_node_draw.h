#pragma once
// The draw side of task 14 and the part draw routines, as far as the
// registry's pose and track code name them.
//
// Built only as far as today's callers need: model drawing is not built yet,
// so the draw handler only starts the frame's shader-record count again and
// draws nothing, and each part routine logs once that it drew nothing.

#include <cstdint>

namespace korvend::models {

void ModelRegistryDraw(uint32_t work);

void DrawModelNodeSprite(uint32_t part, float alpha);
void DrawModelNodeSpriteList(uint32_t part, float alpha);
void DrawModelNodeSpriteRandom(uint32_t part, float alpha);
void DrawModelNodeSpriteParams(uint32_t part, float alpha);
void DrawModelNodeSpriteFrame(uint32_t part, float alpha);

}  // namespace korvend::models
