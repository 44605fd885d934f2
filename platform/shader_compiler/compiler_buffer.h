#pragma once
// The compiler's result buffers (compiled microcode, or an error text): guest
// records that own their bytes until they are released. The caller reads the
// bytes through the buffer-pointer and size operations.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::shader_compiler {

// The record heads one guest block and its bytes follow it at +16.
struct CompilerBuffer {
  be_u32 size;
  GuestPtr<uint8_t> data;
  uint8_t pad_08[8];
};
KORVEND_RECORD_SIZE(CompilerBuffer, 16);
KORVEND_FIELD_AT(CompilerBuffer, size, 0);
KORVEND_FIELD_AT(CompilerBuffer, data, 4);

// A buffer holding a copy of `bytes`, or 0 when guest memory ran out.
uint32_t CreateCompilerBuffer(std::span<const uint8_t> bytes);

// Guest address of the bytes; 0 for a buffer that is not live.
uint32_t D3DXGetBufferPointer(uint32_t buffer);
// Size in bytes; 0 for a buffer that is not live.
uint32_t D3DXGetBufferSize(uint32_t buffer);
// Frees the buffer; returns the references left, always 0. A null buffer, or
// one that is not live (never made or already released), is logged and
// ignored, never freed twice.
uint32_t D3DXReleaseBuffer(uint32_t buffer);

}  // namespace korvend::shader_compiler
