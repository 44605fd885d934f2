/*
 * Keeps the GL matrix stacks and carries out the matrix calls on whichever one is current. Set-up
 * gives each stack its storage and selects modelview; glMatrixMode then stores the guest address
 * of the chosen stack, and the other calls find their matrix through that address and the stack's
 * top. A call that writes or replaces the top matrix raises both changed flags, while a push
 * leaves them alone because the new top holds the same values. Set-up must come first, since the
 * calls do not test the stored address.
 */
#include "game/render/gl/gl_matrix_stack.h"

#include "game/render/gl/gl_matrix_scratch.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/render/gl/graphics_alloc.h"
#include "game/render/gl/matrix_multiply.h"
#include "platform/runtime/fatal.h"
#include "platform/runtime/guest_memory.h"

#include <cstring>

namespace korvend::render {
namespace {

be_f32* MatrixAt(uint32_t address) { return GuestRecord<be_f32>(address); }

void SetIdentity(be_f32* m) {
  for (int k = 0; k < 16; ++k) m[k] = (k % 5 == 0) ? 1.0f : 0.0f;
}

void MarkChanged(GlMatrixStack& stack) {
  stack.changed = 1;
  stack.changed_aux = 1;
}

GlMatrixStack* StackOfMode(GlDeviceState& state, uint32_t mode) {
  if (mode == kGlModelview) return &state.matrix_stacks[kGlModelviewStack];
  if (mode == kGlProjection) return &state.matrix_stacks[kGlProjectionStack];
  if (mode == kGlTexture) {
    // glActiveTexture keeps the unit in range; a word that says otherwise
    // would index past the texture stacks.
    uint32_t unit = static_cast<uint32_t>(TextureState().active_unit.get());
    return unit < kGlTextureUnitCount ? &state.matrix_stacks[kGlFirstTextureStack + unit] : nullptr;
  }
  // A mode below the first program matrix wraps to a large unsigned value, so one comparison
  // checks both ends: 0x88C2 gives index 2, 0x88BF gives 0xFFFFFFFF and is refused.
  if (mode - kGlMatrix0Arb < kGlProgramMatrixCount) {
    return &state.matrix_stacks[kGlFirstProgramMatrixStack + (mode - kGlMatrix0Arb)];
  }
  return nullptr;
}

void LoadMatrix(const be_f32* m) {
  GlMatrixStack& stack = CurrentMatrixStack();
  // The words are copied as they are, still big-endian. memmove allows a source that overlaps the
  // top, such as the current matrix itself.
  std::memmove(vela::GuestMemory::HostAddress(stack.top), static_cast<const void*>(m), kGlMatrixBytes);
  MarkChanged(stack);
}

void MultiplyCurrent(const be_f32* operand) {
  GlMatrixStack& stack = CurrentMatrixStack();
  be_f32* current = MatrixAt(stack.top);
  // The product replaces the left operand in place, so the multiply has to accept a destination
  // that is also an input.
  MultiplyMatrix4x4(current, operand, current);
  MarkChanged(stack);
}

}  // namespace

void InitGlMatrixStack(GlMatrixStack& stack, uint32_t capacity) {
  uint32_t bytes = capacity * kGlMatrixBytes;
  uint32_t entries = GraphicsAlloc(bytes);
  if (entries == 0) {
    vela::FatalError("GL set-up: allocating {} bytes for a matrix stack of {} matrices failed", bytes, capacity);
  }
  std::memset(vela::GuestMemory::HostAddress(entries), 0, bytes);
  for (uint32_t i = 0; i < capacity; ++i) SetIdentity(MatrixAt(entries + i * kGlMatrixBytes));
  // The changed flags are not written here; they are 0 only because the device block was zeroed
  // before.
  stack.capacity = capacity;
  stack.depth = 0;
  stack.entries = entries;
  // From here on top equals entries + depth * 64; push and pop move both together to keep that
  // true.
  stack.top = entries;
}

void InitGlMatrixStacks(GlDeviceState& state) {
  InitGlMatrixStack(state.matrix_stacks[kGlModelviewStack], kModelviewCapacity);
  InitGlMatrixStack(state.matrix_stacks[kGlProjectionStack], kProjectionCapacity);
  for (uint32_t unit = 0; unit < kGlTextureUnitCount; ++unit) {
    InitGlMatrixStack(state.matrix_stacks[kGlFirstTextureStack + unit], kTextureMatrixCapacity);
  }
  for (uint32_t index = 0; index < kGlProgramMatrixCount; ++index) {
    InitGlMatrixStack(state.matrix_stacks[kGlFirstProgramMatrixStack + index], kProgramMatrixCapacity);
  }
  state.matrix_mode = kGlModelview;
  state.current_stack = GuestPtrTo(&state.matrix_stacks[kGlModelviewStack]).address();
}

GlMatrixStack& CurrentMatrixStack() { return *GuestRecord<GlMatrixStack>(DeviceState().current_stack); }

// The pointer names the top at the time of the call. After a push, a pop or a mode change it may
// no longer be the current matrix, so fetch it again.
be_f32* CurrentMatrix() { return MatrixAt(CurrentMatrixStack().top); }

const be_f32* ModelviewMatrix() { return MatrixAt(DeviceState().matrix_stacks[kGlModelviewStack].top); }

void glMatrixMode(uint32_t mode) {
  GlDeviceState& state = DeviceState();
  GlMatrixStack* stack = StackOfMode(state, mode);
  // Leaving before either write keeps the stored mode and the stored stack in agreement.
  if (stack == nullptr) return;
  state.matrix_mode = mode;
  state.current_stack = GuestPtrTo(stack).address();
}

void glPushMatrix() {
  GlMatrixStack& stack = CurrentMatrixStack();
  // Depth counts the matrices below the top, so it ends at capacity - 1: a stack of 32 takes 31
  // pushes and ignores the next.
  if (stack.depth + 1 >= stack.capacity) return;
  uint32_t next = stack.top + kGlMatrixBytes;
  std::memcpy(vela::GuestMemory::HostAddress(next), vela::GuestMemory::HostAddress(stack.top), kGlMatrixBytes);
  stack.depth += 1;
  stack.top = next;
}

void glPopMatrix() {
  GlMatrixStack& stack = CurrentMatrixStack();
  // The bottom matrix cannot be popped, which keeps top from moving below entries.
  if (stack.depth == 0) return;
  stack.depth -= 1;
  // The popped matrix stays in storage until a later push copies over it.
  stack.top -= kGlMatrixBytes;
  MarkChanged(stack);
}

void glLoadIdentity() {
  GlMatrixStack& stack = CurrentMatrixStack();
  SetIdentity(MatrixAt(stack.top));
  MarkChanged(stack);
}

void glLoadMatrixf(GuestPtr<const be_f32> m) {
  if (m) LoadMatrix(m.get());
}

void LoadTransposedMatrix(const be_f32* m) {
  GlMatrixStack& stack = CurrentMatrixStack();
  be_f32* current = MatrixAt(stack.top);
  for (int r = 0; r < 4; ++r) {
    // m[3] goes to current[12], so a translation in the last column of a row-major matrix lands at
    // 12..14. Words are written while m is still being read, so an overlapping source would be
    // read after it had changed.
    for (int c = 0; c < 4; ++c) current[4 * c + r] = m[4 * r + c];
  }
  MarkChanged(stack);
}

void glMultMatrixf(GuestPtr<const be_f32> m) {
  if (m) MultiplyCurrent(m.get());
}

void glLoadTransposeMatrixf(GuestPtr<const be_f32> m) {
  if (!m) return;
  be_f32* scratch = gLoadTransposeScratch->data();
  TransposeMatrix4x4(scratch, m.get());
  // glLoadMatrixf takes a guest pointer; the scratch matrix lies in guest memory and can be passed
  // as one.
  glLoadMatrixf(GuestPtrTo<const be_f32>(scratch));
}

void glMultTransposeMatrixf(GuestPtr<const be_f32> m) {
  if (!m) return;
  be_f32* scratch = gMultTransposeScratch->data();
  TransposeMatrix4x4(scratch, m.get());
  MultiplyCurrent(scratch);
}

void glScalef(float x, float y, float z) {
  GlMatrixStack& stack = CurrentMatrixStack();
  be_f32* m = MatrixAt(stack.top);
  // Multiplying by a scale on the right scales whole columns: x takes words 0..3, y 4..7 and z
  // 8..11. The translation column 12..15 stays as it was.
  for (int r = 0; r < 4; ++r) {
    m[r] *= x;
    m[4 + r] *= y;
    m[8 + r] *= z;
  }
  MarkChanged(stack);
}

void glTranslatef(float x, float y, float z) {
  GlMatrixStack& stack = CurrentMatrixStack();
  MultiplyTranslation(MatrixAt(stack.top), x, y, z);
  MarkChanged(stack);
}

}  // namespace korvend::render
