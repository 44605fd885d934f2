#pragma once
// The data files the title loads as it starts, beside its image: without
// them the loader halts and the program ends. Tests that run the whole title
// write them into its data folder: what the start-up load task asks for
// (image banks 2, 3, 7 and 10 with their directory, the scene data banks,
// the localised text files, the character map, the sprite name directory,
// the twelve sprite packages, the stage model file, the sprite-animation file,
// the node data file, the figure data files, the cue banks with the sound
// data file and the shader programs), built as the demo
// data folder's.

#include "tools/char_map_writer.h"
#include "tools/collision_group_writer.h"
#include "tools/cue_bank_writer.h"
#include "tools/demo_sound_banks.h"
#include "tools/demo_sprite_packages.h"
#include "tools/draw_data_writer.h"
#include "tools/model_package_writer.h"
#include "tools/sprite_anim_writer.h"
#include "tools/name_directory_writer.h"
#include "tools/node_data_writer.h"
#include "tools/program_archive_writer.h"
#include "tools/rig_data_writer.h"
#include "tools/scene_package_writer.h"
#include "tools/sprite_package_writer.h"
#include "tools/text_table_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvend::test {

inline void WriteStartUpFile(const std::filesystem::path& game_data_root, const std::string& relative,
                             const std::vector<uint8_t>& bytes) {
  const std::filesystem::path file = game_data_root / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out) << "could not write " << file;
}

inline void WriteStartUpFiles(const std::filesystem::path& game_data_root) {
  std::vector<tools::DirectoryName> banks;
  for (uint32_t bank : {2u, 3u, 7u, 10u}) {
    char name[16];
    std::snprintf(name, sizeof(name), "bank%02u", bank);
    banks.push_back({name, static_cast<int32_t>(bank)});
    WriteStartUpFile(game_data_root, std::string("image/") + name + ".bnk", tools::BuildDemoBank(bank));
  }
  tools::BuiltDirectory bank_names = tools::BuildNameDirectory(banks);
  ASSERT_EQ(bank_names.error, "");
  WriteStartUpFile(game_data_root, "image/names.dir", bank_names.bytes);

  for (const auto& [name, spec] : tools::DemoSceneBanks()) {
    WriteStartUpFile(game_data_root, name, tools::BuildScenePackage(spec).bytes);
  }
  const std::vector<uint8_t> text = tools::BuildTextTable(818, {});
  WriteStartUpFile(game_data_root, "text/message_ja.bin", text);
  WriteStartUpFile(game_data_root, "text/message_en.bin", text);
  std::vector<tools::CharMapPair> ascii;
  for (uint16_t c = 0x20; c < 0x7F; ++c) ascii.push_back({c, c});
  WriteStartUpFile(game_data_root, "font/charmap.bin", tools::BuildCharMap(ascii));

  std::vector<tools::DirectoryName> elements;
  for (uint32_t slot : {3u, 4u, 5u, 10u, 15u, 20u, 21u, 22u, 24u, 36u, 39u, 42u}) {
    char base[8];
    std::snprintf(base, sizeof(base), "pkg%02u", slot);
    tools::SpriteModelSpec model = tools::DemoPackageModel(slot);
    for (uint32_t i = 0; i < model.elements.size(); ++i) {
      elements.push_back({model.elements[i].name, static_cast<int32_t>(slot << 16 | i)});
    }
    WriteStartUpFile(game_data_root, std::string("sprite/") + base + ".spm", tools::BuildSpriteModel(model).bytes);
    WriteStartUpFile(game_data_root, std::string("sprite/") + base + ".spt",
                     tools::BuildSpritePack(2, {0x03000000 | slot << 16, 0x03000001 | slot << 16}, slot == 5));
  }
  for (const tools::DemoSpriteAlias& alias : tools::DemoSpriteListAliases()) elements.push_back({alias.name, alias.id});
  tools::BuiltDirectory sprite_names = tools::BuildNameDirectory(elements);
  ASSERT_EQ(sprite_names.error, "");
  WriteStartUpFile(game_data_root, "sprite/names.dir", sprite_names.bytes);

  WriteStartUpFile(game_data_root, "model/stage.mdl", tools::BuildModelPackage(tools::DemoModelPackage()).bytes);
  WriteStartUpFile(game_data_root, "model/sprite.anm", tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable()));
  WriteStartUpFile(game_data_root, "stage/node.bin", tools::BuildNodeData(tools::DemoNodeData()).bytes);
  WriteStartUpFile(game_data_root, "collision/group07.col", tools::WriteCollisionGroup(tools::DemoCollisionGroup(7)));
  WriteStartUpFile(game_data_root, "rig/desc.bin", tools::BuildRigDescFile({tools::DemoRigDescription()}));
  WriteStartUpFile(game_data_root, "rig/anim00.bin", tools::BuildRigAnimFile(tools::DemoRigAnimations()));
  const tools::DirectoryName rig_animations[] = {{"rig_idle", 0}, {"rig_walk", 1}, {"rig_wave", 2}};
  tools::BuiltDirectory rig_names = tools::BuildNameDirectory(rig_animations);
  ASSERT_EQ(rig_names.error, "");
  WriteStartUpFile(game_data_root, "rig/anim.dir", rig_names.bytes);
  for (uint32_t bank : {0u, 1u}) {
    WriteStartUpFile(game_data_root, "scene/snd" + std::to_string(bank) + ".scb",
                     tools::WriteSoundBank(tools::DemoSoundBank(bank)));
  }
  WriteStartUpFile(game_data_root, "sound/cues.dir", tools::BuildNameDirectory(tools::DemoSoundDataNames()).bytes);
  static const tools::BuiltArchive programs = tools::BuildProgramArchive();
  ASSERT_EQ(programs.error, "");
  WriteStartUpFile(game_data_root, "shader/programs.arc", programs.bytes);
}

}  // namespace korvend::test
