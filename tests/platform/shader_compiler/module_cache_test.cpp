// The module cache on disk: a module is taken from it only for the very text
// it was compiled from, and a damaged or foreign file is compiled afresh and
// written again.

#include "platform/shader_compiler/hlsl_to_spirv.h"
#include "platform/shader_compiler/module_cache.h"
#include "tests/platform/shader_compiler/shader_texts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace korvend::shader_compiler {
namespace {

namespace fs = std::filesystem;
using test::kEntryPoint;

// The pixel text with another constant register: other code.
const std::string kChangedPixelText = [] {
  // Only the register number changes, which moves the constant from byte 448 to 464 and leaves the
  // text's length as it was. The text must contain "c28", or replace() throws.
  std::string text = test::kPixelText;
  text.replace(text.find("c28"), 3, "c29");
  return text;
}();

// A file that can't be opened reads as an empty string, which is why callers check for emptiness
// or compare with known content.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// the next call reads it.
void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ModuleCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    folder_ = fs::temp_directory_path() / ("korvend-module-cache-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    // What glslang makes of each text, with no cache in the way.
    UseModuleCache({});
    fresh_ = CompileHlslToSpirv(test::kPixelText, kEntryPoint, ShaderStage::kPixel);
    changed_ = CompileHlslToSpirv(kChangedPixelText, kEntryPoint, ShaderStage::kPixel);
    ASSERT_TRUE(fresh_.compiled && changed_.compiled);
    // If both texts gave the same words, no test could tell which module it was served.
    ASSERT_NE(fresh_.words, changed_.words);
    // The cache is switched on only after both reference modules are made, so they can't come from
    // a file.
    UseModuleCache(folder_);
  }
  void TearDown() override {
    // The cache setting outlives the fixture, so it is cleared before the folder it points to is
    // deleted.
    UseModuleCache({});
    fs::remove_all(folder_);
  }

  fs::path PixelFile(const std::string& text) const {
    return CachedModulePath(folder_, text, kEntryPoint, ShaderStage::kPixel);
  }

  fs::path folder_;
  SpirvModule fresh_;
  SpirvModule changed_;
};

TEST_F(ModuleCacheTest, AModuleComesFromItsFileOnlyForTheTextItWasCompiledFrom) {
  // The folder is still empty, so this compile writes the file; the same call further down finds
  // it in place.
  EXPECT_EQ(CompileHlslToSpirv(test::kPixelText, kEntryPoint, ShaderStage::kPixel).words, fresh_.words);
  ASSERT_TRUE(fs::exists(PixelFile(test::kPixelText)));
  std::optional<CachedModule> cached = LoadCachedModule(folder_, test::kPixelText, kEntryPoint, ShaderStage::kPixel);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->words, fresh_.words);
  EXPECT_EQ(CompileHlslToSpirv(test::kPixelText, kEntryPoint, ShaderStage::kPixel).words, fresh_.words);

  // The changed text, even where its file is the old text's, gets its own code.
  fs::copy_file(PixelFile(test::kPixelText), PixelFile(kChangedPixelText));
  // Serving the copied file would return fresh_.words. Getting changed_.words shows that a file in
  // the right place isn't enough: its content must belong to the text.
  EXPECT_EQ(CompileHlslToSpirv(kChangedPixelText, kEntryPoint, ShaderStage::kPixel).words, changed_.words);
  EXPECT_FALSE(LoadCachedModule(folder_, test::kPixelText, "OtherMain", ShaderStage::kPixel)) << "another entry";
  EXPECT_FALSE(LoadCachedModule(folder_, test::kPixelText, kEntryPoint, ShaderStage::kVertex)) << "another stage";
  for (const auto& file : fs::directory_iterator(PixelFile(test::kPixelText).parent_path())) {
    EXPECT_EQ(file.path().extension(), ".spv") << "no temporary file left: " << file.path();
  }
}

TEST_F(ModuleCacheTest, ADamagedOrForeignFileIsCompiledAfreshAndWrittenAgain) {
  CompileHlslToSpirv(test::kPixelText, kEntryPoint, ShaderStage::kPixel);
  // Keeps the intact bytes, both as the input for each kind of damage and as the measure of the
  // rewritten file.
  const std::string good = ReadAll(PixelFile(test::kPixelText));
  ASSERT_FALSE(good.empty());
  struct Case {
    const char* name;
    std::function<std::string(std::string)> damage;
  };
  // Each case turns the good bytes into what the file will hold. Some keep the length, such as the
  // flipped word or the other magic, so a size check alone wouldn't notice them; the last ignores
  // its input and supplies an intact file that belongs to another text.
  const Case cases[] = {
      {"empty", [](std::string) { return std::string(); }},
      {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"a word flipped", [](std::string s) { return s[s.size() - 20] ^= 0x40, s; }},
      {"another magic", [](std::string s) { return s[0] ^= 1, s; }},
      {"another compiler named",
       [](std::string s) {
         // The replacement is as long as the identity, so nothing behind it shifts and only the
         // name differs.
         std::string identity(CompilerIdentity());
         s.replace(s.find(identity), identity.size(), std::string(identity.size(), 'x'));
         return s;
       }},
      {"the changed text's file", [&](std::string) {
         CompileHlslToSpirv(kChangedPixelText, kEntryPoint, ShaderStage::kPixel);
         return ReadAll(PixelFile(kChangedPixelText));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(PixelFile(test::kPixelText), c.damage(good));
    SpirvModule module = CompileHlslToSpirv(test::kPixelText, kEntryPoint, ShaderStage::kPixel);
    EXPECT_TRUE(module.compiled);
    EXPECT_EQ(module.words, fresh_.words);
    // Byte-for-byte equality also means that the file may hold nothing that varies between writes,
    // such as a time.
    EXPECT_EQ(ReadAll(PixelFile(test::kPixelText)), good) << "written again";
  }
}

TEST(ModuleCacheFolderTest, IsTheXdgCacheFolderElseTheHomesCache) {
  // The values are copied into strings because a later setenv may invalidate the pointers getenv
  // returned. The flag tells an empty variable from one that isn't set.
  std::string xdg = getenv("XDG_CACHE_HOME") ? getenv("XDG_CACHE_HOME") : "";
  bool had_xdg = getenv("XDG_CACHE_HOME") != nullptr;
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CACHE_HOME", "/var/cache/player", 1);
  EXPECT_EQ(DefaultCacheFolder(), fs::path("/var/cache/player/korvend"));
  setenv("XDG_CACHE_HOME", "", 1);
  EXPECT_EQ(DefaultCacheFolder(), fs::path("/home/player/.cache/korvend")) << "empty: not set";
  unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(DefaultCacheFolder(), fs::path("/home/player/.cache/korvend"));
  setenv("HOME", home.c_str(), 1);
  // The variable is unset at this point, so it needs work only if it was set before.
  if (had_xdg) setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
}

}  // namespace
}  // namespace korvend::shader_compiler
