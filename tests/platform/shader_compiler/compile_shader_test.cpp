/*
 * Compiles small HLSL texts through D3DXCompileShader, with the arguments placed in guest memory,
 * and checks what comes back through the guest out-words: a code buffer or an error text. A code
 * buffer is unpacked into header fields and SPIR-V words, and the words are walked for the
 * offsets, bindings and semantics that the source's register annotations should produce. The
 * fixture keeps the out-words and the argument texts in one physical block, and its TearDown
 * releases the buffers those words still name. The last test compiles on two threads and compares
 * their containers with one made beforehand.
 */
#include "platform/shader_compiler/compile_shader.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/kernel/physical_memory.h"
#include "platform/runtime/guest_memory.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_microcode.h"
#include "platform/shader_compiler/shader_profiles.h"
#include "tests/platform/shader_compiler/shader_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace korvend::shader_compiler {
namespace {

using testing::HasSubstr;

// What a module keeps of the renderer's contract, read back from its words.
struct ModuleFacts {
  std::map<std::string, uint32_t> member_offsets;  // "$Global" member name -> Offset
  std::map<std::string, uint32_t> bindings;        // variable name -> Binding
  std::vector<std::string> semantics;              // UserSemantic strings in order
};

// SPIR-V packs a literal string into words with the first character in the lowest byte and a
// terminating zero, so on a little-endian host it can be read in place as a C string.
std::string SpirvString(const uint32_t* words) { return reinterpret_cast<const char*>(words); }

// Gathers names and decorations by id in one pass and joins them only after the walk, so it
// doesn't matter which of the two comes first in the module. Members are keyed by struct id and
// index while walking, but by name alone in the result.
ModuleFacts ReadModuleFacts(const std::vector<uint32_t>& words) {
  constexpr uint32_t kOpName = 5, kOpMemberName = 6, kOpDecorate = 71, kOpMemberDecorate = 72;
  constexpr uint32_t kOpDecorateString = 5632, kDecorationBinding = 33, kDecorationOffset = 35;
  constexpr uint32_t kDecorationUserSemantic = 5635;
  std::map<uint32_t, std::string> names;
  std::map<std::pair<uint32_t, uint32_t>, std::string> member_names;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> offsets;
  std::map<uint32_t, uint32_t> bindings;
  ModuleFacts facts;
  // A SPIR-V header takes five words; the first instruction starts at word 5.
  for (size_t at = 5; at < words.size();) {
    // An instruction's first word has its length in words in the high half and its opcode in the
    // low half: 0x00040047 is opcode 71, OpDecorate, four words long.
    uint32_t opcode = words[at] & 0xFFFF, count = words[at] >> 16;
    const uint32_t* op = &words[at];
    if (opcode == kOpName) names[op[1]] = SpirvString(op + 2);
    if (opcode == kOpMemberName) member_names[{op[1], op[2]}] = SpirvString(op + 3);
    if (opcode == kOpMemberDecorate && op[3] == kDecorationOffset) offsets[{op[1], op[2]}] = op[4];
    if (opcode == kOpDecorate && op[2] == kDecorationBinding) bindings[op[1]] = op[3];
    if (opcode == kOpDecorateString && op[2] == kDecorationUserSemantic) facts.semantics.push_back(SpirvString(op + 3));
    // A zero length would keep the walk on the same word forever, so it jumps past the end
    // instead.
    at += count ? count : words.size();
  }
  for (const auto& [member, offset] : offsets) facts.member_offsets[member_names[member]] = offset;
  for (const auto& [id, binding] : bindings) facts.bindings[names[id]] = binding;
  return facts;
}

class CompileShaderTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { vela::GuestMemory::Reserve(); }

  void SetUp() override {
    scratch_ = kernel::MmAllocatePhysicalMemoryEx(0, kScratchSize, kernel::kProtectReadWriteLargePages, 0, 0, 0);
    ASSERT_NE(scratch_, 0u);
    next_ = scratch_ + kOutWords;
  }
  // The buffers go before the block, because their addresses are read from its words. A test that
  // releases one of these buffers itself has to zero its word, or it would be released again here.
  void TearDown() override {
    for (uint32_t buffer : {Word(kCodeOut), Word(kErrorsOut)}) {
      if (buffer != 0) D3DXReleaseBuffer(buffer);
    }
    kernel::MmFreePhysicalMemory(0, scratch_);
  }

  // Copies the text with a closing zero to the next free place and returns its guest address. The
  // step is a multiple of 16 that always has room for the zero: 15 characters advance by 16, 16
  // characters by 32. Nothing is handed back before TearDown, so all texts of one test together
  // must fit in the block.
  uint32_t Text(std::string_view text) {
    uint32_t at = next_;
    std::memcpy(vela::GuestMemory::HostAddress(at), text.data(), text.size());
    vela::GuestMemory::HostAddress(at)[text.size()] = 0;
    next_ += static_cast<uint32_t>(text.size() + 16) & ~15u;
    return at;
  }
  uint32_t Out(uint32_t index) const { return scratch_ + 4 * index; }
  uint32_t Word(uint32_t index) const { return *GuestRecord<be_u32>(Out(index)); }

  // The length passed leaves out the closing zero that Text() adds. Results are read afterwards
  // through Word(kCodeOut) and Word(kErrorsOut).
  int32_t Compile(std::string_view text, uint32_t profile, std::string_view entry = test::kEntryPoint) {
    return D3DXCompileShader(Text(text), static_cast<uint32_t>(text.size()), 0, 0, Text(entry), profile, 0,
                             Out(kCodeOut), Out(kErrorsOut), 0);
  }

  // Returns a copy, so the bytes stay usable after the buffer is released.
  std::vector<uint8_t> BufferBytes(uint32_t buffer) const {
    const uint8_t* data = vela::GuestMemory::HostAddress(D3DXGetBufferPointer(buffer));
    return {data, data + D3DXGetBufferSize(buffer)};
  }
  // The buffer's size counts the closing zero, which is checked and then cut off. ADD_FAILURE is
  // used because a fatal assertion can't return from a function that yields a string.
  std::string ErrorText() const {
    std::vector<uint8_t> bytes = BufferBytes(Word(kErrorsOut));
    if (bytes.empty() || bytes.back() != 0) {
      ADD_FAILURE() << "no zero-terminated error text";
      return {};
    }
    return std::string(bytes.begin(), bytes.end() - 1);
  }

  static constexpr uint32_t kScratchSize = 0x10000;
  // The first two are word indexes for Out(), while kOutWords is a byte offset: 16 bytes hold the
  // four words Out(0) to Out(3), and the texts begin right behind them.
  static constexpr uint32_t kCodeOut = 0, kErrorsOut = 1, kOutWords = 16;
  uint32_t scratch_ = 0;
  uint32_t next_ = 0;
};

// The container's header and SPIR-V words, back in host order.
struct Unpacked {
  uint32_t magic, length, stage;
  std::vector<uint32_t> words;
};

// Every word is stored big-endian, the SPIR-V ones included, and be_u32 turns it to host order;
// memcpy spares the byte vector any alignment demand. The container must hold at least the three
// header words read here.
Unpacked Unpack(const std::vector<uint8_t>& container) {
  auto word = [&](size_t at) {
    be_u32 value;
    std::memcpy(&value, container.data() + at, 4);
    return uint32_t{value};
  };
  Unpacked unpacked{word(0), word(4), word(8), {}};
  for (size_t at = kMicrocodeHeaderSize; at + 4 <= container.size(); at += 4) unpacked.words.push_back(word(at));
  return unpacked;
}

TEST_F(CompileShaderTest, ProfilesAreGuestTextsThatNameTheirStage) {
  EXPECT_EQ(ReadGuestString(D3DXGetVertexShaderProfile(0)), "vs_korvend");
  EXPECT_EQ(ReadGuestString(D3DXGetPixelShaderProfile(0)), "ps_korvend");
  // Compares guest addresses, not texts: both calls must return the same string.
  EXPECT_EQ(D3DXGetVertexShaderProfile(0), D3DXGetVertexShaderProfile(0x40000000)) << "the device changes nothing";
  EXPECT_EQ(StageOfProfile("vs_korvend"), ShaderStage::kVertex);
  EXPECT_EQ(StageOfProfile("ps_korvend"), ShaderStage::kPixel);
  EXPECT_EQ(StageOfProfile("vs_3_0"), std::nullopt);
}

TEST_F(CompileShaderTest, VertexTextKeepsRegistersAndSemantics) {
  ASSERT_EQ(Compile(test::kVertexText, D3DXGetVertexShaderProfile(0)), kCompileOk);
  EXPECT_EQ(Word(kErrorsOut), 0u);
  std::vector<uint8_t> container = BufferBytes(Word(kCodeOut));
  Unpacked unpacked = Unpack(container);
  EXPECT_EQ(unpacked.magic, kMicrocodeMagic);
  // The length field counts the header too, not just the SPIR-V words.
  EXPECT_EQ(unpacked.length, container.size());
  EXPECT_EQ(unpacked.stage, static_cast<uint32_t>(ShaderStage::kVertex));
  ASSERT_GE(unpacked.words.size(), 5u);
  EXPECT_EQ(unpacked.words[0], kSpirvMagic);

  ModuleFacts facts = ReadModuleFacts(unpacked.words);
  // A constant register is four floats, 16 bytes, so c72 lies at byte 1152 and c108 at byte 1728.
  EXPECT_EQ(facts.member_offsets["worldViewProj"], 72u * 16);
  EXPECT_EQ(facts.member_offsets["tint"], 108u * 16);
  // Inputs and outputs may repeat a semantic and their order is left open, so only their presence
  // is checked.
  EXPECT_THAT(facts.semantics, testing::IsSupersetOf({"POSITION", "COLOR0", "TEXCOORD0"}));
}

TEST_F(CompileShaderTest, PixelTextKeepsSamplerBindingAndConstantOffset) {
  ASSERT_EQ(Compile(test::kPixelText, D3DXGetPixelShaderProfile(0)), kCompileOk);
  Unpacked unpacked = Unpack(BufferBytes(Word(kCodeOut)));
  EXPECT_EQ(unpacked.stage, static_cast<uint32_t>(ShaderStage::kPixel));
  ModuleFacts facts = ReadModuleFacts(unpacked.words);
  // Sampler register s1 becomes binding 1, and c28 becomes byte offset 448.
  EXPECT_EQ(facts.bindings["baseMap"], 1u);
  EXPECT_EQ(facts.member_offsets["fogColor"], 28u * 16);
  EXPECT_THAT(facts.semantics, testing::IsSupersetOf({"COLOR0", "TEXCOORD0"}));
}

TEST_F(CompileShaderTest, BrokenTextGivesGlslangsMessage) {
  std::string broken = "float4 ShaderMain() : COLOR0 { return undeclaredThing; }";
  EXPECT_EQ(Compile(broken, D3DXGetPixelShaderProfile(0)), kCompileFailed);
  EXPECT_EQ(Word(kCodeOut), 0u);
  std::string errors = ErrorText();
  EXPECT_THAT(errors, HasSubstr("ERROR"));
  EXPECT_THAT(errors, HasSubstr("undeclaredThing"));
}

TEST_F(CompileShaderTest, TheEntryPointNameIsHonoured) {
  // The text defines ShaderMain and no main, so this succeeds only if the requested name is
  // ignored.
  EXPECT_EQ(Compile(test::kPixelText, D3DXGetPixelShaderProfile(0), "main"), kCompileFailed);
  EXPECT_THAT(ErrorText(), HasSubstr("Entry point not found"));
}

TEST_F(CompileShaderTest, ArgumentsThatCannotCompileAreNamed) {
  struct Case {
    const char* what;
    bool code_out;
    uint32_t defines, include_handler;
    std::string_view profile;
    const char* reason;
  };
  // Each case spoils one argument of an otherwise valid call, so the reason can only concern that
  // argument.
  const Case cases[] = {
      {"no code out-parameter", false, 0, 0, "vs_korvend", "no place for the code buffer"},
      {"unknown profile", true, 0, 0, "vs_3_0", "unknown profile \"vs_3_0\""},
      {"defines", true, 0x40001000, 0, "vs_korvend", "defines at 0x40001000 are not supported"},
      {"include handler", true, 0, 0x40002000, "vs_korvend", "include handler 0x40002000 is not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t text = Text(test::kVertexText);
    EXPECT_EQ(D3DXCompileShader(text, sizeof(test::kVertexText) - 1, c.defines, c.include_handler,
                                Text(test::kEntryPoint), Text(c.profile), 0, c.code_out ? Out(kCodeOut) : 0,
                                Out(kErrorsOut), 0),
              kCompileInvalidArgument);
    EXPECT_EQ(Word(kCodeOut), 0u);
    EXPECT_EQ(ErrorText(), c.reason);
    // Releasing and zeroing the word gives the next case a clean start and keeps TearDown from
    // releasing the same buffer again.
    D3DXReleaseBuffer(Word(kErrorsOut));
    *GuestRecord<be_u32>(Out(kErrorsOut)) = 0;
  }
}

TEST_F(CompileShaderTest, CompilesFromTwoThreadsAtOnceGiveTheSameCode) {
  ASSERT_EQ(Compile(test::kVertexText, D3DXGetVertexShaderProfile(0)), kCompileOk);
  std::vector<uint8_t> expected = BufferBytes(Word(kCodeOut));

  // The arguments are written before the threads start, since Text() moves next_ without a lock;
  // the threads then share them for reading.
  uint32_t text = Text(test::kVertexText), entry = Text(test::kEntryPoint);
  uint32_t profile = D3DXGetVertexShaderProfile(0);
  auto compile_many = [&](uint32_t out) {
    for (int i = 0; i < 4; ++i) {
      int32_t result = D3DXCompileShader(text, sizeof(test::kVertexText) - 1, 0, 0, entry, profile, 0, out, 0, 0);
      EXPECT_EQ(result, kCompileOk);
      uint32_t code = *GuestRecord<be_u32>(out);
      EXPECT_EQ(BufferBytes(code), expected);
      D3DXReleaseBuffer(code);
    }
  };
  // Each thread gets an out-word of its own. TearDown doesn't look at these two, so the lambda
  // releases each buffer it receives.
  std::thread first(compile_many, Out(2));
  std::thread second(compile_many, Out(3));
  first.join();
  second.join();
}

}  // namespace
}  // namespace korvend::shader_compiler
