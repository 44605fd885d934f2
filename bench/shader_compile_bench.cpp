// Run-time compilation of a vertex text the size of the renderer's built-in
// programs: about 40 lines over a 128-register constant array, compiled and
// its code buffer released each iteration.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/kernel/physical_memory.h"
#include "platform/runtime/guest_memory.h"
#include "platform/shader_compiler/compile_shader.h"
#include "platform/shader_compiler/compiler_buffer.h"
#include "platform/shader_compiler/shader_profiles.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string_view>

namespace korvend::shader_compiler {
namespace {

// The entry point ShaderMain must keep the name that the benchmark writes to guest memory.
// Transform reads four consecutive registers, so base 72 takes constants 72 to 75 and base 76
// takes 76 to 79; the highest index used is 120, inside the 128 declared.
constexpr std::string_view kBuiltinSizedText = R"(
float4 constants[128] : register(c0);

struct VsIn {
  float4 position : POSITION;
  float3 normal : NORMAL;
  float4 color : COLOR0;
  float2 uv0 : TEXCOORD0;
  float2 uv1 : TEXCOORD1;
};

struct VsOut {
  float4 position : POSITION;
  float4 color : COLOR0;
  float4 specular : COLOR1;
  float2 uv0 : TEXCOORD0;
  float2 uv1 : TEXCOORD1;
  float fog : FOG;
};

float4 Transform(float4 v, int base) {
  return float4(dot(v, constants[base]), dot(v, constants[base + 1]),
                dot(v, constants[base + 2]), dot(v, constants[base + 3]));
}

VsOut ShaderMain(VsIn input) {
  VsOut output;
  output.position = Transform(input.position, 72);
  float4 eye = Transform(input.position, 76);
  float3 n = normalize(mul(input.normal, (float3x3)float4x4(constants[76], constants[77], constants[78], constants[79])));
  float3 toLight = normalize(constants[100].xyz - eye.xyz);
  float diffuse = saturate(dot(n, toLight));
  float specular = pow(saturate(dot(reflect(-toLight, n), normalize(-eye.xyz))), constants[120].w);
  output.color = input.color * (constants[116] + constants[108] * diffuse);
  output.specular = constants[109] * specular;
  output.uv0 = float2(dot(float4(input.uv0, 0, 1), constants[100]), dot(float4(input.uv0, 0, 1), constants[101]));
  output.uv1 = float2(dot(float4(input.uv1, 0, 1), constants[102]), dot(float4(input.uv1, 0, 1), constants[103]));
  float4 fog = constants[114];
  output.fog = saturate((fog.z - length(eye.xyz)) * fog.w);
  return output;
}
)";

void BM_CompileBuiltinSizedVertexText(benchmark::State& bench) {
  vela::GuestMemory::Reserve();
  // One 0x4000-byte block serves all the guest-side arguments: the text from offset 0, the entry
  // name at 0x3000 and the output words at 0x3100. The text may therefore grow to 0x3000 (12,288)
  // bytes before it runs into the name.
  uint32_t scratch = kernel::MmAllocatePhysicalMemoryEx(0, 0x4000, kernel::kProtectReadWriteLargePages, 0, 0, 0);
  uint32_t text = scratch, entry = scratch + 0x3000, out = scratch + 0x3100;
  // Copies no terminator; the compile call gets the length instead. The entry name has no length
  // argument, so it is copied with its terminating zero.
  std::memcpy(vela::GuestMemory::HostAddress(text), kBuiltinSizedText.data(), kBuiltinSizedText.size());
  std::strcpy(reinterpret_cast<char*>(vela::GuestMemory::HostAddress(entry)), "ShaderMain");
  uint32_t profile = D3DXGetVertexShaderProfile(0);
  for (auto _ : bench) {
    int32_t result = D3DXCompileShader(text, static_cast<uint32_t>(kBuiltinSizedText.size()), 0, 0, entry, profile, 0,
                                       out, out + 4, 0);
    // SkipWithError does not leave the loop by itself, hence the break, which still reaches the
    // free of the scratch block.
    if (result != kCompileOk) {
      bench.SkipWithError("the text did not compile");
      break;
    }
    // The compiler stores the code buffer's guest address big-endian at out. Each pass overwrites
    // that word, so the buffer has to be released before the next compile or its address is lost.
    D3DXReleaseBuffer(*GuestRecord<be_u32>(out));
  }
  // Text, name and output words all lie in this block, so it goes only after the last compile.
  kernel::MmFreePhysicalMemory(0, scratch);
}
BENCHMARK(BM_CompileBuiltinSizedVertexText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::shader_compiler
