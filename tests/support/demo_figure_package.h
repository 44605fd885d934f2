#pragma once
// The demo figure kind's sprite package (the slot its kind word names) in a
// test's data folder, with the sprite name directory that the package table
// asks for, and the sprite queue and package table set up to load it.

#include "game/figures/sprite_rigs/sprite_rigs.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "tests/support/game_data_folder.h"
#include "tools/demo_sprite_packages.h"
#include "tools/name_directory_writer.h"
#include "tools/sprite_package_writer.h"

#include <string>
#include <vector>

namespace korvend::test {

inline void WriteDemoFigurePackage(GameDataFolder& folder) {
  const uint32_t slot = static_cast<uint32_t>(figures::GetSpriteRigKindWord(0));
  const std::string base = "sprite/pkg" + std::to_string(slot);
  const tools::SpriteModelSpec model = tools::DemoPackageModel(slot);
  std::vector<tools::DirectoryName> names;
  for (uint32_t i = 0; i < model.elements.size(); ++i) {
    names.push_back({model.elements[i].name, static_cast<int32_t>(slot << 16 | i)});
  }
  folder.Write("sprite/names.dir", tools::BuildNameDirectory(names).bytes);
  folder.Write(base + ".spm", tools::BuildSpriteModel(model).bytes);
  folder.Write(base + ".spt", tools::BuildSpritePack(0, {}, false));
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  sprites::InitSpritePackageTable();
}

}  // namespace korvend::test
