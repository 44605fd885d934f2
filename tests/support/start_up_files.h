#pragma once
// The data files the title loads as it starts, beside its image: without
// them the loader halts and the program ends. Tests that run the whole title
// write them into its data folder.

#include "tools/name_directory_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace korvend::test {

// The sprite name directory (empty) under `game_data_root`.
inline void WriteStartUpFiles(const std::filesystem::path& game_data_root) {
  tools::BuiltDirectory directory = tools::BuildNameDirectory({});
  ASSERT_EQ(directory.error, "");
  std::filesystem::create_directories(game_data_root / "sprite");
  std::ofstream out(game_data_root / "sprite" / "names.dir", std::ios::binary);
  out.write(reinterpret_cast<const char*>(directory.bytes.data()), static_cast<std::streamsize>(directory.bytes.size()));
  ASSERT_TRUE(out) << "could not write " << (game_data_root / "sprite" / "names.dir");
}

}  // namespace korvend::test
