/*
 * Draws sprite batch commands through OpenGL, one per call, and changes render state only where
 * the material differs between neighbours. The first draw of a set not yet uploaded copies its
 * vertex streams into buffer objects. SetUp binds those with the material's textures, blending and
 * programs, Draw checks the command's range and issues quads, and TearDown puts the state back.
 * SetUp pushes the attribute stack and TearDown pops it, so a caller must pass commands in order
 * with their real neighbours. The frame of the last logged refusal is kept between calls.
 */
#include "game/effects/sprite_batch_issue.h"

#include "game/effects/image_constants_effects_batch.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/effects/vector_normalise.h"
#include "game/flow/ltet_pool.h"
#include "game/math/image_constants_math.h"
#include "game/screen_effects/render_targets.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_attrib_stack.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_pending_flush.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/views/view_values.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

namespace korvend::effects {
namespace {

using namespace render;
using screen_effects::GetRenderTargetEntry;
using screen_effects::RenderTargetEntry;

constexpr uint32_t kGlStaticDraw = 0x88E4;
constexpr uint32_t kGlQuads = 7;
constexpr uint32_t kSetupAttribs = 0x6000;  // enable and colour-buffer groups
// Units 0 and 1 belong to the two texture slots, so the captured screen takes the next one. The
// entry number below is equal by value but indexes the render targets.
constexpr uint32_t kCaptureUnit = 2;
constexpr uint32_t kCapturedScreenEntry = 2;
constexpr uint32_t kAttributeIndex = 6;
constexpr uint32_t kLightEntry = 4;
constexpr uint32_t kTextureSlots = 2;
// Byte offsets into a texture's record, read through Word.
constexpr uint32_t kPackTextureName = 12;
constexpr uint32_t kPackTextureTarget = 16;

// The frame whose refused command was logged last; one message a frame.
constexpr uint32_t kNoLoggedFrame = 0xFFFFFFFFu;
uint32_t gLoggedRefusalFrame = kNoLoggedFrame;

// A host copy of the material's flags and texture addresses, read once per issued command. A slot
// of 0 has no texture and is passed over by both SetUp and TearDown.
struct Material {
  uint32_t flags;
  uint32_t slots[kTextureSlots];
  bool Has(uint32_t bit) const { return (flags & bit) != 0u; }
};

Material ReadMaterial(uint32_t address) {
  const EffectEntryValue& value = *GuestRecord<EffectEntryValue>(address);
  return {value.flags, {value.texture_slots[0], value.texture_slots[1]}};
}

// Answers 0 for a missing command as well as for one without a material, so neighbours can be
// compared by address alone.
uint32_t MaterialOf(uint32_t command) {
  return command == 0u ? 0u : uint32_t{GuestRecord<SpriteBatchCommand>(command)->material};
}

uint32_t Word(uint32_t address, uint32_t offset) { return *GuestRecord<be_u32>(address + offset); }

// Buffer k of the current set: 0 holds positions, 1 and 2 texture coordinates, 3 colours, 4
// normals and 5 the extra attribute. The low bit of the set number picks one of two sets.
uint32_t Buffer(SpriteBatchRecord& batch, uint32_t k) { return StreamSlotAt(batch.buffers, batch.set & 1u, k).word; }

// Sends the first vertex_count vertices of each stream, n times the stride in bytes. Later draws
// reuse the buffers while uploaded stays non-zero, so vertices must be written before the first
// draw of the set.
void Upload(SpriteBatchRecord& batch) {
  const uint32_t set = batch.set & 1u;
  const auto n = static_cast<uint32_t>(batch.vertex_count.get());
  for (uint32_t k = 0; k < kStreamsPerSet; ++k) {
    StreamSlot memory = StreamSlotAt(batch.streams, set, k);
    glBindBuffer(kGlArrayBuffer, StreamSlotAt(batch.buffers, set, k).word);
    glBufferData(kGlArrayBuffer, n * memory.stride, memory.word, kGlStaticDraw);
  }
  batch.uploaded = 1;
}

void ClampTextureWraps(uint32_t target) {
  glTexParameteri(target, kGlTextureWrapS, static_cast<int32_t>(kGlClampToEdge));
  glTexParameteri(target, kGlTextureWrapT, static_cast<int32_t>(kGlClampToEdge));
}

// Two unit selectors are in play: glActiveTexture steers the enable and the bind,
// glClientActiveTexture the coordinate array. Both have to name the slot.
void BindTextureSlot(SpriteBatchRecord& batch, uint32_t slot, uint32_t texture) {
  const uint32_t target = Word(texture, kPackTextureTarget);
  glActiveTexture(kGlTexture0 + slot);
  glEnable(target);
  glBindTexture(target, Word(texture, kPackTextureName));
  ClampTextureWraps(target);
  glClientActiveTexture(kGlTexture0 + slot);
  glEnableClientState(kGlTextureCoordArray);
  // The pointer call below records whichever array buffer is bound at that moment, so the bind
  // comes first; its last argument is then an offset into the buffer.
  glBindBuffer(kGlArrayBuffer, Buffer(batch, 1 + slot));
  glTexCoordPointer(2, kGlFloat, 0, 0);
}

void BindCapturedScreen() {
  const RenderTargetEntry& entry = *GuestRecord<RenderTargetEntry>(GetRenderTargetEntry(kCapturedScreenEntry));
  const uint32_t target = entry.bind_target;
  glActiveTexture(kGlTexture0 + kCaptureUnit);
  glEnable(target);
  glBindTexture(target, entry.texture_name);
  ClampTextureWraps(target);
}

// Vertex parameter 0: the light's direction turned into view space;
// fragment parameter 0: its diffuse colour.
void SetLightParameters() {
  const uint32_t payload = flow::GetLtetEntryPayload(kLightEntry, GuestPtr<flow::LtetLightBlock>()).address();
  const flow::LtetLightBlock& light = *GuestRecord<flow::LtetLightBlock>(payload);
  // Stays all zero when there is no view matrix, which makes the turned direction zero too.
  float m[16] = {};
  if (const uint32_t view = views::CopyViewMatrix(GuestPtr<be_f32>()).address(); view != 0u) {
    const be_f32* live = GuestRecord<be_f32>(view);
    for (int i = 0; i < 16; ++i) m[i] = live[i];
  }
  const float dx = light.direction[0], dy = light.direction[1], dz = light.direction[2];
  // Multiplies by the upper three columns alone: m[3], m[7] and m[11] hold the translation, which
  // must not move a direction.
  Vec3 v{m[0] * dx + m[1] * dy + m[2] * dz, m[4] * dx + m[5] * dy + m[6] * dz, m[8] * dx + m[9] * dy + m[10] * dz};
  v = Normalise(v);
  glProgramEnvParameter4fARB(kGlVertexProgramArb, 0, v.x, v.y, v.z, *math::kZero);
  glProgramEnvParameter4fvARB(kGlFragmentProgramArb, 0, GuestPtr<const be_f32>(payload + 28));
}

// Prepares the state for a run of commands that share a material; the commands after the first
// draw with what is bound here.
void SetUp(SpriteBatchRecord& batch, const SpriteBatchCommand& command, const Material& material) {
  if (material.Has(kMaterialCapture)) screen_effects::CaptureRenderTargetEntry();
  // Saves the enables, the alpha test and the blend function. This is why TearDown has no call of
  // its own to undo the alpha test, depth test, culling or polygon offset enables.
  glPushAttrib(kSetupAttribs);
  glDisable(kGlLighting);
  glEnable(kGlAlphaTest);
  glAlphaFunc(kGlGreater, *kBatchAlphaReference);
  glDisable(kGlCullFace);
  glEnable(kGlBlend);
  glEnable(kGlDepthTest);
  if (const uint32_t offset = material.flags & kMaterialOffsetBits; offset != 0u) {
    glEnable(kGlPolygonOffsetFill);
    // Shifting up by 7 brings bit 24 to the sign position, and the shift back down copies it:
    // 0x1FFFFFF becomes -1, while 5 stays 5.
    const int32_t factor = static_cast<int32_t>(offset << 7) >> 7;  // signed 25 bits
    glPolygonOffset(static_cast<float>(factor), *math::kZero);
  }
  const uint32_t blend = (material.flags >> kMaterialBlendShift) & kMaterialBlendMask;
  // Colour is source times its alpha, plus the destination either whole (additive) or times one
  // minus source alpha. Destination alpha takes nothing from the source and just shrinks: 1.0
  // under a source alpha of 0.25 becomes 0.75.
  glBlendFuncSeparate(kGlSrcAlpha, blend == kMaterialAdditiveBlend ? kGlOne : kGlOneMinusSrcAlpha, kGlZero,
                      kGlOneMinusSrcAlpha);
  glEnableClientState(kGlVertexArray);
  glEnableClientState(kGlColorArray);
  for (uint32_t slot = 0; slot < kTextureSlots; ++slot) {
    if (material.slots[slot] != 0u) BindTextureSlot(batch, slot, material.slots[slot]);
  }
  if (material.Has(kMaterialCapture)) BindCapturedScreen();
  if (command.vertex_program != 0u) {
    glEnable(kGlVertexProgramArb);
    glBindProgramARB(kGlVertexProgramArb, command.vertex_program);
  }
  if (command.fragment_program != 0u) {
    glEnable(kGlFragmentProgramArb);
    glBindProgramARB(kGlFragmentProgramArb, command.fragment_program);
  }
  SetLightParameters();
  glBindBuffer(kGlArrayBuffer, Buffer(batch, 0));
  glVertexPointer(3, kGlFloat, 0, 0);
  glBindBuffer(kGlArrayBuffer, Buffer(batch, 3));
  glColorPointer(4, kGlFloat, 0, 0);
  // The captured screen reads its coordinates from buffer 2, the same one that texture slot 1
  // uses.
  if (material.Has(kMaterialCapture)) {
    glClientActiveTexture(kGlTexture0 + kCaptureUnit);
    glEnableClientState(kGlTextureCoordArray);
    glBindBuffer(kGlArrayBuffer, Buffer(batch, 2));
    glTexCoordPointer(2, kGlFloat, 0, 0);
  }
  if (material.Has(kMaterialNormals)) {
    glEnableClientState(kGlNormalArray);
    glBindBuffer(kGlArrayBuffer, Buffer(batch, 4));
    glNormalPointer(kGlFloat, 0, 0);
    // The extra attribute is bound only together with normals; its flag alone has no effect, and
    // TearDown nests the tests the same way.
    if (material.Has(kMaterialAttribute)) {
      glEnableVertexAttribArrayARB(kAttributeIndex);
      glBindBuffer(kGlArrayBuffer, Buffer(batch, 5));
      glVertexAttribPointerARB(kAttributeIndex, 3, kGlFloat, 0, 0, 0);
    }
  }
  // With a buffer left bound, later pointer calls that pass memory addresses would be taken as
  // offsets into it.
  glBindBuffer(kGlArrayBuffer, 0);
}

// Undoes exactly what SetUp enabled: the captured screen's own target on
// unit 2, and the two texture slots.
void TearDown(const SpriteBatchCommand& command, const Material& material) {
  if (material.Has(kMaterialNormals)) {
    glDisableClientState(kGlNormalArray);
    if (material.Has(kMaterialAttribute)) glDisableVertexAttribArrayARB(kAttributeIndex);
  }
  if (command.vertex_program != 0u) glDisable(kGlVertexProgramArb);
  if (command.fragment_program != 0u) glDisable(kGlFragmentProgramArb);
  if (material.Has(kMaterialCapture)) {
    const RenderTargetEntry& entry = *GuestRecord<RenderTargetEntry>(GetRenderTargetEntry(kCapturedScreenEntry));
    glClientActiveTexture(kGlTexture0 + kCaptureUnit);
    glDisableClientState(kGlTextureCoordArray);
    glActiveTexture(kGlTexture0 + kCaptureUnit);
    glDisable(entry.bind_target);
    glBindTexture(entry.bind_target, 0);
    glClientActiveTexture(kGlTexture0);
  }
  for (uint32_t slot = 0; slot < kTextureSlots; ++slot) {
    if (material.slots[slot] == 0u) continue;
    const uint32_t target = Word(material.slots[slot], kPackTextureTarget);
    glActiveTexture(kGlTexture0 + slot);
    glDisable(target);
    glBindTexture(target, 0);
    glClientActiveTexture(kGlTexture0 + slot);
    glDisableClientState(kGlTextureCoordArray);
  }
  glActiveTexture(kGlTexture0);
  glDisableClientState(kGlVertexArray);
  glDisableClientState(kGlColorArray);
  glBlendFunc(kGlSrcAlpha, kGlOneMinusSrcAlpha);
  // Pairs with the push in SetUp and comes last, so the saved enables and blending win over what
  // was set above.
  glPopAttrib();
}

// Whether the command's range lies inside what the current set holds.
bool RangeInsideSet(const SpriteBatchRecord& batch, const SpriteBatchCommand& command) {
  // Widened to 64 bits so that first + count cannot overflow. With 8 vertices held, first 4 and
  // count 4 pass, while first 6 and count 4 reach 10 and are refused.
  const int64_t count = command.count;
  if (count < 0) return false;
  if (command.indices == 0u) {
    const int64_t first = command.first;
    return first >= 0 && first + count <= batch.vertex_count;
  }
  // Indices are two bytes each and the two sets lie back to back, so set 1 starts 2 *
  // kSpriteBatchSetIndices bytes in. The start must fall on a whole index, and the last one must
  // end within the same set.
  const uint64_t start = gSpriteBatchIndices.address() + uint64_t{2} * (batch.set & 1u) * kSpriteBatchSetIndices;
  const uint64_t end = start + uint64_t{2} * kSpriteBatchSetIndices;
  const uint64_t indices = command.indices;
  return indices >= start && (indices - start) % 2 == 0 && indices + 2 * static_cast<uint64_t>(count) <= end;
}

// Loads the identity and flushes pending state even when the command is then refused.
void Draw(const SpriteBatchRecord& batch, const SpriteBatchCommand& command) {
  glLoadIdentity();
  FlushPendingGpuState();
  if (!RangeInsideSet(batch, command)) {
    if (gLoggedRefusalFrame == batch.frame_counter) return;
    gLoggedRefusalFrame = batch.frame_counter;
    VELA_LOG("effects", spdlog::level::warn,
             "IssueSpriteBatchDraws: command at {:#x} (indices {:#x}, first {}, count {}) leaves the set; not drawn",
             GuestPtrTo(&command).address(), uint32_t{command.indices}, int32_t{command.first},
             int32_t{command.count});
    return;
  }
  if (command.indices == 0u) {
    // Without indices, each four consecutive vertices from first form one quad; with them, each
    // four 16-bit indices do.
    glDrawArrays(kGlQuads, command.first, command.count);
  } else {
    glDrawElements(kGlQuads, command.count, kGlUnsignedShort, command.indices);
  }
}

}  // namespace

void IssueSpriteBatchDraws(uint32_t command, uint32_t previous, uint32_t next) {
  SpriteBatchRecord* batch = LiveSpriteBatch();
  const uint32_t material_address = MaterialOf(command);
  if (batch == nullptr || material_address == 0u) return;
  if (batch->uploaded == 0u) Upload(*batch);
  const SpriteBatchCommand& drawn = *GuestRecord<SpriteBatchCommand>(command);
  const Material material = ReadMaterial(material_address);
  // For materials A, A, B the set-up runs before the first and third commands and the tear-down
  // after the second and third. A previous or next of 0 marks the end of the list.
  if (previous == 0u || MaterialOf(previous) != material_address) SetUp(*batch, drawn, material);
  Draw(*batch, drawn);
  if (next == 0u || MaterialOf(next) != material_address) TearDown(drawn, material);
}

// Lets the next refused command be logged even if its frame number equals the one logged last.
void ForgetLoggedRefusalFrame() { gLoggedRefusalFrame = kNoLoggedFrame; }

}  // namespace korvend::effects
