/*
 * Checks how shader objects are created from compiled microcode and how that microcode is read
 * back. Shader texts are compiled in guest memory, copied out, and placed so that their last byte
 * is the last committed byte of a page, with uncommitted memory after it. A creation call that
 * read past the container's end would therefore leave committed memory. Good containers must come
 * back byte for byte, and damaged ones must be refused with a single warning naming the reason.
 */
#include "platform/d3d/shader_object.h"

#include "platform/kernel/virtual_memory.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_microcode.h"
#include "platform/shader_compiler/shader_profiles.h"
#include "platform/xapi/virtual_memory.h"
#include "tests/platform/d3d/d3d_test_support.h"
#include "tests/platform/shader_compiler/shader_texts.h"
#include "tests/support/log_recorder.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace korvend::d3d::test {
namespace {

namespace sc = shader_compiler;
using testing::ElementsAre;
using testing::EndsWith;

// Offsets into the scratch area, spaced so that the pieces do not overlap: the text has 0x2000
// bytes before the entry name, and the name 0x100 before the two output words.
constexpr uint32_t kTextAt = 0x1000, kEntryAt = 0x3000, kCodeOut = 0x3100, kSizeOut = 0x3104, kCopyAt = 0x4000;

// One committed page at the start of a reserved region: the page after it
// was never handed out. Placed well away from the scratch area.
constexpr uint32_t kEdgeRegion = 0x4F000000;
// Also the largest container AtPageEnd can place, since a longer one would start before the
// region.
constexpr uint32_t kPage = 0x1000;

class ShaderObjectTest : public D3DTest {
 protected:
  void TearDown() override {
    // A size of zero with the release flag gives back the whole reservation. The flag member keeps
    // tests that never placed anything there from releasing a region they did not reserve.
    if (edge_committed_) xapi::VirtualFree(kEdgeRegion, 0, kernel::kMemRelease);
    D3DTest::TearDown();
  }

  // The microcode of `text` for `profile`, copied out of the code buffer.
  std::vector<uint8_t> Microcode(std::string_view text, uint32_t profile) {
    // The text is copied without a terminator because its length is passed to the compiler. The
    // entry name has no length argument, so it is copied with its terminating zero.
    std::memcpy(GuestRecord<char>(Scratch(kTextAt)), text.data(), text.size());
    std::strcpy(GuestRecord<char>(Scratch(kEntryAt)), korvend::test::kEntryPoint);
    int32_t result = sc::D3DXCompileShader(Scratch(kTextAt), static_cast<uint32_t>(text.size()), 0, 0,
                                           Scratch(kEntryAt), profile, 0, Scratch(kCodeOut), 0, 0);
    EXPECT_EQ(result, sc::kCompileOk);
    uint32_t code = GuestRecord<be_u32>(Scratch(kCodeOut))->get();
    const uint8_t* data = GuestRecord<uint8_t>(sc::D3DXGetBufferPointer(code));
    // Copied before the buffer is released, since the data pointer belongs to that buffer.
    std::vector<uint8_t> bytes(data, data + sc::D3DXGetBufferSize(code));
    sc::D3DXReleaseBuffer(code);
    return bytes;
  }
  std::vector<uint8_t> VertexMicrocode() {
    return Microcode(korvend::test::kVertexText, sc::D3DXGetVertexShaderProfile(device_));
  }

  // `bytes` placed so that they end at the last byte of the committed page.
  uint32_t AtPageEnd(const std::vector<uint8_t>& bytes) {
    if (!edge_committed_) {
      // Sixteen pages are reserved but just the first is committed. The rest stays reserved, so
      // the page after the edge cannot be handed out to another allocation during the test.
      EXPECT_EQ(xapi::VirtualAlloc(kEdgeRegion, 0x10000, kernel::kMemReserve, kernel::kPageReadWrite), kEdgeRegion);
      EXPECT_EQ(xapi::VirtualAlloc(kEdgeRegion, kPage, kernel::kMemCommit, kernel::kPageReadWrite), kEdgeRegion);
      edge_committed_ = true;
    }
    // For example, 64 bytes go to 0x4F000FC0 and end at 0x4F000FFF. Each call writes into the same
    // page, so an earlier container may be overwritten.
    uint32_t at = kEdgeRegion + kPage - static_cast<uint32_t>(bytes.size());
    std::memcpy(GuestRecord<uint8_t>(at), bytes.data(), bytes.size());
    return at;
  }

  // The shader's microcode through the get-function call: size, then copy.
  std::vector<uint8_t> Function(uint32_t shader, bool vertex) {
    auto get = vertex ? D3DVertexShaderGetFunction : D3DPixelShaderGetFunction;
    // A null destination asks for the size alone. The second call passes that size back as the
    // room available and must leave it unchanged.
    EXPECT_EQ(get(shader, 0, Scratch(kSizeOut)), kD3DOk);
    uint32_t size = GuestRecord<be_u32>(Scratch(kSizeOut))->get();
    EXPECT_EQ(get(shader, Scratch(kCopyAt), Scratch(kSizeOut)), kD3DOk);
    EXPECT_EQ(GuestRecord<be_u32>(Scratch(kSizeOut))->get(), size);
    const uint8_t* copy = GuestRecord<uint8_t>(Scratch(kCopyAt));
    return {copy, copy + size};
  }

  // Set once the page is committed, so that further placements in the same test skip the
  // reservation and tear-down knows to release it.
  bool edge_committed_ = false;
};

TEST_F(ShaderObjectTest, CompiledTextsRoundTripThroughCreateAndGetFunction) {
  // Pairs each stage's text with its own profile and creation calls, so that both stages go
  // through the same steps.
  struct Case {
    bool vertex;
    std::string_view text;
    uint32_t (*profile)(uint32_t);
    uint32_t (*create)(uint32_t);
    ResourceKind kind;
  };
  const Case cases[] = {
      {true, korvend::test::kVertexText, sc::D3DXGetVertexShaderProfile, D3DCreateVertexShader,
       ResourceKind::kVertexShader},
      {false, korvend::test::kPixelText, sc::D3DXGetPixelShaderProfile, D3DCreatePixelShader,
       ResourceKind::kPixelShader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ResourceKindName(c.kind));
    std::vector<uint8_t> microcode = Microcode(c.text, c.profile(device_));
    uint32_t shader = c.create(AtPageEnd(microcode));
    ASSERT_NE(shader, 0u);
    EXPECT_EQ(FindResource(shader)->kind(), c.kind);
    // The source may go: the shader keeps its own copy.
    std::memset(GuestRecord<uint8_t>(kEdgeRegion), 0xCD, kPage);
    EXPECT_EQ(Function(shader, c.vertex), microcode);
    EXPECT_EQ(D3DResourceRelease(shader), 0u);
  }
}

TEST_F(ShaderObjectTest, AShaderOfTheOtherStageIsRefused) {
  std::vector<uint8_t> vertex = VertexMicrocode();
  korvend::test::LogRecorder log;
  // The container names its own stage, 1 for vertex and 2 for pixel, and each creation call
  // accepts just its own.
  EXPECT_EQ(D3DCreatePixelShader(AtPageEnd(vertex)), 0u);
  EXPECT_THAT(log.Texts("d3d", spdlog::level::warn), ElementsAre(EndsWith("refused: stage 1 is not 2 (pixel)")));

  uint32_t shader = D3DCreateVertexShader(AtPageEnd(vertex));
  ASSERT_NE(shader, 0u);
  // The stage is checked on reading too: a live vertex shader is not a valid handle for the pixel
  // call.
  EXPECT_EQ(D3DPixelShaderGetFunction(shader, 0, Scratch(kSizeOut)), kD3DErrorInvalidCall);
  D3DResourceRelease(shader);
}

// Big-endian word `index` of a container.
void PutWord(std::vector<uint8_t>& bytes, size_t index, uint32_t value) {
  // Converted to big-endian first and then copied as bytes, so the word lands in guest order
  // whatever the host's order is.
  be_u32 word = value;
  std::memcpy(bytes.data() + 4 * index, &word, 4);
}

TEST_F(ShaderObjectTest, BadContainersAreRefusedWithoutReadingPastTheirLength) {
  const std::vector<uint8_t> good = VertexMicrocode();
  // The cases below keep up to 40 bytes of this container and claim a length of a full page, so it
  // has to be longer than the one and shorter than the other.
  ASSERT_GT(good.size(), 64u);
  ASSERT_LT(good.size(), kPage);
  struct Case {
    const char* reason;
    std::vector<uint8_t> bytes;
  };
  // Changes one word of a good container, so a single check is put to the test. A non-zero keep
  // also cuts the container to that many bytes, which must still include the changed word.
  auto with_word = [&](size_t index, uint32_t value, size_t keep = 0) {
    std::vector<uint8_t> bytes(good.begin(), good.begin() + (keep ? keep : good.size()));
    PutWord(bytes, index, value);
    return bytes;
  };
  // Length 34 is above the 32 header bytes and within the 40 kept, so the word rule alone refuses
  // it. Length 12 is cut to 12 real bytes, so the length must be judged before the later headers
  // are read. A length of 4096 from a start inside the page runs past its end, and the 8 zero
  // bytes end before a header does.
  const Case cases[] = {
      {"magic 0x12345678 is not 0x4B565348", with_word(0, 0x12345678)},
      {"stage 3 is not 1 (vertex)", with_word(2, 3)},
      {"length 12 is below the 32 bytes of its headers", with_word(1, 12, 12)},
      {"length 1048580 is above 1048576", with_word(1, (1u << 20) + 4)},
      {"length 34 is not a whole number of words", with_word(1, 34, 40)},
      {"SPIR-V magic 0x03022307 is not 0x07230203", with_word(3, 0x03022307)},
      {"its length 4096 runs past committed memory", with_word(1, kPage)},
      {"its header lies outside committed memory", std::vector<uint8_t>(8, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    korvend::test::LogRecorder log;
    uint32_t at = AtPageEnd(c.bytes);
    EXPECT_EQ(D3DCreateVertexShader(at), 0u);
    // Exactly one warning is expected, so checking stops at the first reason found.
    EXPECT_THAT(log.Texts("d3d", spdlog::level::warn),
                ElementsAre(fmt::format("D3DCreateVertexShader: microcode at 0x{:08X} refused: {}", at, c.reason)));
  }
  EXPECT_EQ(D3DCreateVertexShader(0), 0u);
}

TEST_F(ShaderObjectTest, GetFunctionCopiesOnlyIntoABufferLargeEnough) {
  uint32_t shader = D3DCreateVertexShader(AtPageEnd(VertexMicrocode()));
  ASSERT_NE(shader, 0u);
  // The stored size is the microcode length, so four bytes less makes the buffer one word too
  // short.
  uint32_t length = FindResource(shader)->storage_size.get();
  std::memset(GuestRecord<uint8_t>(Scratch(kCopyAt)), 0xAB, length);
  *GuestRecord<be_u32>(Scratch(kSizeOut)) = length - 4;

  EXPECT_EQ(D3DVertexShaderGetFunction(shader, Scratch(kCopyAt), Scratch(kSizeOut)), kD3DErrorInvalidCall);
  // The microcode starts with 0x4B, the top byte of its magic, so finding 0xAB here shows that the
  // copy did not begin.
  EXPECT_EQ(*GuestRecord<uint8_t>(Scratch(kCopyAt)), 0xAB) << "nothing copied";
  // The size address is required even when no copy is asked for.
  EXPECT_EQ(D3DVertexShaderGetFunction(shader, 0, 0), kD3DErrorInvalidCall);
  D3DResourceRelease(shader);
}

}  // namespace
}  // namespace korvend::d3d::test
