#pragma once
// The scene benchmarks' layer start: a writer-built scene copied into game
// memory, checked and converted, the layer's task made, and the scene
// started as an image-held block (kind 3) in the given mode with one step.

#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_walk.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "tools/scene_layer_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvend::stage {

inline LayerWorkPtr StartBenchSceneLayer(const tools::SceneLayerSpec& spec, int32_t mode) {
  const std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
  const uint32_t block = ui::AllocGameMemory(static_cast<int32_t>(bytes.size()), 0);
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  if (!CheckSceneLayerFile(GuestRecord<uint8_t>(block), static_cast<uint32_t>(bytes.size())).ok) {
    std::fprintf(stderr, "scene layer bench: the written scene was refused\n");
    std::abort();
  }
  ConvertSceneLayerFile(block);
  CreateSceneLayerTask(0);
  const LayerWorkPtr work = FindSceneLayerWork();
  SceneModeTable->modes[mode] = SceneModeEntry{};
  SceneModeTable->modes[mode].kind = 3;
  SceneModeTable->modes[mode].data = block;
  SetSceneLayerMode(mode);
  StepSceneLayer(work);
  return work;
}

}  // namespace korvend::stage
