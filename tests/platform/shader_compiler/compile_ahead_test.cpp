/*
 * Checks that shaders handed to CompileAhead are later given to matching requests, and that the
 * result equals a direct compile. The modules wait in a store shared by the whole program;
 * TakeAheadModule takes one out, and CompileHlslToSpirv uses one too when it matches. Each test
 * therefore takes out all that it handed over, so that nothing is left to answer a later test.
 * CompileHlslToSpirvDirect leaves the store alone and gives the results to compare with.
 */
#include "platform/shader_compiler/compile_ahead.h"

#include "tests/platform/shader_compiler/shader_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::shader_compiler {
namespace {

using test::kEntryPoint;
using test::kPixelText;
using test::kVertexText;

// The vertex text with another tint register: a text the game changed after
// it was handed over.
std::string ChangedVertexText() {
  std::string text = kVertexText;
  // The new text has the same length as the old, so only its content tells them apart. If "c108"
  // were not in the text, replace would throw.
  text.replace(text.find("c108"), 4, "c109");
  return text;
}

TEST(CompileAheadTest, ARequestTakesTheAheadModuleOnceAndItIsTheDirectCompile) {
  CompileAhead({{kVertexText, kEntryPoint, ShaderStage::kVertex}, {kPixelText, kEntryPoint, ShaderStage::kPixel}});
  const SpirvModule direct = CompileHlslToSpirvDirect(kPixelText, kEntryPoint, ShaderStage::kPixel);
  ASSERT_TRUE(direct.compiled) << direct.log;

  std::optional<SpirvModule> pixel = TakeAheadModule(kPixelText, kEntryPoint, ShaderStage::kPixel);
  ASSERT_TRUE(pixel.has_value());
  EXPECT_TRUE(pixel->compiled);
  EXPECT_EQ(pixel->words, direct.words);
  EXPECT_EQ(pixel->log, direct.log);
  // Taking a module removes it, so a second request for the same shader finds nothing.
  EXPECT_FALSE(TakeAheadModule(kPixelText, kEntryPoint, ShaderStage::kPixel).has_value());

  EXPECT_TRUE(CompileHlslToSpirv(kVertexText, kEntryPoint, ShaderStage::kVertex).compiled);
  // The ordinary compile call took the vertex module as well; nothing of it is left to take.
  EXPECT_FALSE(TakeAheadModule(kVertexText, kEntryPoint, ShaderStage::kVertex).has_value());
}

TEST(CompileAheadTest, OnlyTheSameTextEntryPointAndStageTakeTheAheadModule) {
  const std::string changed = ChangedVertexText();
  struct Request {
    const char* what;
    std::string text;
    std::string entry_point;
    ShaderStage stage;
  };
  // Each request differs from what was handed over in just one of text, entry point and stage, so
  // each part is shown to count by itself.
  const Request others[] = {
      {"a changed text", changed, kEntryPoint, ShaderStage::kVertex},
      {"a shorter text", std::string(kVertexText).substr(1), kEntryPoint, ShaderStage::kVertex},
      {"another entry point", kVertexText, "main", ShaderStage::kVertex},
      {"another stage", kVertexText, kEntryPoint, ShaderStage::kPixel},
  };
  CompileAhead({{kVertexText, kEntryPoint, ShaderStage::kVertex}});
  for (const Request& other : others) {
    EXPECT_FALSE(TakeAheadModule(other.text, other.entry_point, other.stage).has_value()) << other.what;
  }
  // The module is still there: requests that did not match must not use it up.
  EXPECT_TRUE(TakeAheadModule(kVertexText, kEntryPoint, ShaderStage::kVertex).has_value());
}

TEST(CompileAheadTest, ATextChangedAfterItWasHandedOverCompilesAsChanged) {
  const std::string changed = ChangedVertexText();
  const SpirvModule original = CompileHlslToSpirvDirect(kVertexText, kEntryPoint, ShaderStage::kVertex);
  const SpirvModule expected = CompileHlslToSpirvDirect(changed, kEntryPoint, ShaderStage::kVertex);
  ASSERT_TRUE(expected.compiled) << expected.log;
  // If both texts gave the same words, the test could not tell a stale module from a fresh
  // compile.
  ASSERT_NE(expected.words, original.words);

  CompileAhead({{kVertexText, kEntryPoint, ShaderStage::kVertex}});
  // No module matches the changed text, so this call has to compile it; the module of the old text
  // must not be returned in its place.
  EXPECT_EQ(CompileHlslToSpirv(changed, kEntryPoint, ShaderStage::kVertex).words, expected.words);
  EXPECT_EQ(CompileHlslToSpirv(kVertexText, kEntryPoint, ShaderStage::kVertex).words, original.words);
}

TEST(CompileAheadTest, EachOfTwoHandedOverCopiesServesOneRequest) {
  // Equal entries are not merged: two copies serve two requests, and the third finds nothing.
  CompileAhead({{kPixelText, kEntryPoint, ShaderStage::kPixel}, {kPixelText, kEntryPoint, ShaderStage::kPixel}});
  EXPECT_TRUE(TakeAheadModule(kPixelText, kEntryPoint, ShaderStage::kPixel).has_value());
  EXPECT_TRUE(TakeAheadModule(kPixelText, kEntryPoint, ShaderStage::kPixel).has_value());
  EXPECT_FALSE(TakeAheadModule(kPixelText, kEntryPoint, ShaderStage::kPixel).has_value());
}

TEST(CompileAheadTest, AFailedCompileIsHandedOverAsTheFailure) {
  // The added words are no valid HLSL, so the compile is sure to fail.
  const std::string broken = std::string(kPixelText) + "this is not HLSL";
  const SpirvModule direct = CompileHlslToSpirvDirect(broken, kEntryPoint, ShaderStage::kPixel);
  ASSERT_FALSE(direct.compiled);
  CompileAhead({{broken, kEntryPoint, ShaderStage::kPixel}});
  std::optional<SpirvModule> ahead = TakeAheadModule(broken, kEntryPoint, ShaderStage::kPixel);
  // A failure is kept like any other module, with its log, so the request gets the same error text
  // as from a direct compile. An empty result would mean only that nothing was handed over.
  ASSERT_TRUE(ahead.has_value());
  EXPECT_FALSE(ahead->compiled);
  EXPECT_EQ(ahead->log, direct.log);
}

}  // namespace
}  // namespace korvend::shader_compiler
