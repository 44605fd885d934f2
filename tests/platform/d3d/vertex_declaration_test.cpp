/*
 * Checks that D3DCreateVertexDeclaration copies a guest list of vertex elements up to its end
 * element. A list may hold 64 elements and the end, 65 entries in all. Lists that are too long or
 * hold an unknown type or stream give 0 and one warning that says what was refused.
 */
#include "platform/d3d/vertex_declaration.h"

#include "platform/d3d/vertex_format.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/support/log_recorder.h"

#include <vector>

namespace korvend::d3d::test {
namespace {

using VertexDeclarationTest = D3DTest;

// `count` float3 elements on stream 0, one after the other.
std::vector<D3DVertexElement> Float3Run(uint32_t count) {
  std::vector<D3DVertexElement> run;
  // A float3 takes 12 bytes, so the offsets run 0, 12, 24. The usage index wraps at 16: element 17
  // gets index 1.
  for (uint32_t i = 0; i < count; ++i) run.push_back({0, i * 12, kElementFloat3, 0, kUsageTexCoord, i % 16});
  return run;
}

// Writes the elements one by one, 12 bytes apart, each without an end of its own. With `end` set,
// the end follows the last one: after 64 elements it lies at 0x1000 + 768 = 0x1300.
uint32_t WriteRun(const std::vector<D3DVertexElement>& run, bool end) {
  for (size_t i = 0; i < run.size(); ++i) {
    WriteElements(0x1000 + static_cast<uint32_t>(i) * 12, {run[i]}, false);
  }
  if (end) WriteElements(0x1000 + static_cast<uint32_t>(run.size()) * 12, {}, true);
  return Scratch(0x1000);
}

TEST_F(VertexDeclarationTest, CopiesTheElementsUpToTheEnd) {
  uint32_t list = WriteElements(0, {{0, 0, kElementFloat3, 0, kUsagePosition, 0},
                                    {1, 4, kElementUbyte4N, 0, kUsageColor, 0},
                                    {8, 0, kElementFloat2, 0, kUsageTexCoord, 0}});
  uint32_t declaration = D3DCreateVertexDeclaration(list);
  ASSERT_NE(declaration, 0u);
  std::vector<D3DVertexElement> elements = DeclarationElements(*GuestRecord<D3DVertexDeclaration>(declaration));
  EXPECT_EQ(elements, (std::vector<D3DVertexElement>{{0, 0, kElementFloat3, 0, kUsagePosition, 0},
                                                     {1, 4, kElementUbyte4N, 0, kUsageColor, 0},
                                                     {8, 0, kElementFloat2, 0, kUsageTexCoord, 0}}));
}

TEST_F(VertexDeclarationTest, SixtyFourElementsAndTheEndAreAccepted) {
  // The longest list accepted: the end is the 65th entry.
  EXPECT_NE(D3DCreateVertexDeclaration(WriteRun(Float3Run(64), true)), 0u);
}

TEST_F(VertexDeclarationTest, BadListsAreRefused) {
  struct Case {
    const char* what;
    uint32_t list;
    const char* log;
  };
  korvend::test::LogRecorder log;
  const Case cases[] = {
      {"no end within 65", WriteRun(Float3Run(65), true), "has no end within 65 elements"},
      {"no end at all", WriteRun(Float3Run(70), false), "has no end within 65 elements"},
      {"unknown type", WriteElements(0x2000, {{0, 0, 0x123456, 0, 0, 0}}), "element 0 of 0x40012000 refused"},
      {"stream 16", WriteElements(0x2100, {{0, 0, kElementFloat3, 0, 0, 0}, {16, 0, kElementFloat1, 0, 0, 0}}),
       "element 1 of 0x40012100 refused"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the single line found belongs to this case.
    log.Clear();
    EXPECT_EQ(D3DCreateVertexDeclaration(c.list), 0u) << c.what;
    std::vector<std::string> lines = log.Texts("d3d", spdlog::level::warn);
    ASSERT_EQ(lines.size(), 1u) << c.what;
    // Only part of the line is compared. For the stream 16 list it names element 1, since element
    // 0 is valid and passes.
    EXPECT_NE(lines[0].find(c.log), std::string::npos) << lines[0];
  }
  EXPECT_EQ(D3DCreateVertexDeclaration(0), 0u);
}

}  // namespace
}  // namespace korvend::d3d::test
