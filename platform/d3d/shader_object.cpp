/*
 * Builds shader records from microcode containers in guest memory and hands the stored bytes back
 * on request. The vertex and pixel entry points differ only in the stage, resource kind and call
 * name they pass to the shared CreateShader and GetFunction. Creation checks the container, makes
 * the record, attaches storage, copies the bytes in and tells the backend last. A query copies
 * from that storage, so it doesn't depend on the title's container staying in place.
 */
#include "platform/d3d/shader_object.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/device.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/shader_compiler/shader_microcode.h"

#include <cstring>
#include <span>
#include <string>

namespace korvend::d3d {
namespace {

using shader_compiler::CheckMicrocodeBody;
using shader_compiler::CheckMicrocodeHeader;
using shader_compiler::MicrocodeHeader;
using shader_compiler::ShaderStage;

// Why the container at `microcode` is refused; empty when it is sound.
std::string CheckMicrocode(uint32_t microcode, ShaderStage stage) {
  if (microcode == 0) return "null microcode";
  // The header must be known to be readable before its length field is used; the length then sets
  // the range for the second check below.
  if (!vela::GuestMemory::IsCommitted(microcode, sizeof(MicrocodeHeader))) {
    return "its header lies outside committed memory";
  }
  const MicrocodeHeader& header = *GuestRecord<MicrocodeHeader>(microcode);
  if (std::string reason = CheckMicrocodeHeader(header, stage); !reason.empty()) return reason;
  uint32_t length = header.length;
  if (!vela::GuestMemory::IsCommitted(microcode, length)) {
    return "its length " + std::to_string(length) + " runs past committed memory";
  }
  return CheckMicrocodeBody(std::span(GuestRecord<const uint8_t>(microcode), length));
}

uint32_t CreateShader(uint32_t microcode, ShaderStage stage, ResourceKind kind, const char* call) {
  if (std::string reason = CheckMicrocode(microcode, stage); !reason.empty()) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: microcode at 0x{:08X} refused: {}", call, microcode, reason);
    return 0;
  }
  uint32_t length = GuestRecord<MicrocodeHeader>(microcode)->length;
  uint32_t shader = CreateResourceRecord(kind, sizeof(D3DShader), call);
  if (shader == 0) return 0;
  if (!AttachResourceStorage(shader, length, call)) {
    // The record already exists at this point, so it is discarded rather than left behind without
    // storage.
    DiscardResourceRecord(shader);
    return 0;
  }
  D3DResourceHeader& header = GuestRecord<D3DShader>(shader)->header;
  std::memcpy(GuestRecord<uint8_t>(header.storage_address), GuestRecord<uint8_t>(microcode), length);
  // Announced only after the copy, so a backend that reads the storage during this call finds the
  // whole container.
  ResourceBackend().ResourceCreated(static_cast<uint32_t>(kind), shader);
  return shader;
}

int32_t GetFunction(uint32_t shader, uint32_t buffer, uint32_t out_size, ResourceKind kind, const char* call) {
  D3DShader* record = CheckRecord<D3DShader>(shader, kind, call);
  if (record == nullptr) return kD3DErrorInvalidCall;
  if (out_size == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "{}: no place for the size of shader 0x{:08X}", call, shader);
    return kD3DErrorInvalidCall;
  }
  be_u32& size = *GuestRecord<be_u32>(out_size);
  uint32_t length = record->header.storage_size;
  if (buffer != 0) {
    // The word at out_size is both input and output, so the capacity is read before the size
    // overwrites it. For a 512-byte shader, a capacity of 256 is refused and the word stays 256; a
    // capacity of 1024 copies 512 bytes and the word becomes 512.
    uint32_t capacity = size;
    if (capacity < length) {
      VELA_LOG("d3d", spdlog::level::warn, "{}: buffer of {} bytes too small for the {} of shader 0x{:08X}", call,
               capacity, length, shader);
      return kD3DErrorInvalidCall;
    }
    std::memcpy(GuestRecord<uint8_t>(buffer), GuestRecord<uint8_t>(record->header.storage_address), length);
  }
  size = length;
  return kD3DOk;
}

}  // namespace

uint32_t D3DCreateVertexShader(uint32_t microcode) {
  return CreateShader(microcode, ShaderStage::kVertex, ResourceKind::kVertexShader, "D3DCreateVertexShader");
}

uint32_t D3DCreatePixelShader(uint32_t microcode) {
  return CreateShader(microcode, ShaderStage::kPixel, ResourceKind::kPixelShader, "D3DCreatePixelShader");
}

int32_t D3DVertexShaderGetFunction(uint32_t shader, uint32_t buffer, uint32_t out_size) {
  return GetFunction(shader, buffer, out_size, ResourceKind::kVertexShader, "D3DVertexShaderGetFunction");
}

int32_t D3DPixelShaderGetFunction(uint32_t shader, uint32_t buffer, uint32_t out_size) {
  return GetFunction(shader, buffer, out_size, ResourceKind::kPixelShader, "D3DPixelShaderGetFunction");
}

}  // namespace korvend::d3d
