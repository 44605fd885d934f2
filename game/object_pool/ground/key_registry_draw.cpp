/*
 * Draws registry entries as sprites, either all flagged ones from the task's draw handler or a
 * single one on request. Both paths register the same pair of hooks with the entry's address just
 * before the sprite call. The first hook loads the entry's offsets and colour into the program
 * parameters, and the second clears the offsets and restores the colour the first one saved in the
 * entry.
 */
#include "game/flow/frame_draw_state.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/key_registry.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_draw_params.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"

#include <cstddef>

namespace korvend::object_pool {
namespace {

// The vertex-program parameters that take the four layer offsets.
constexpr uint32_t kFirstOffsetParameter = 10;
// The draw-flag masks around the registry's sprites.
constexpr uint32_t kRegistryDrawFlags = 2;
// A fixed value set after each registry sprite, not the flags that were in force before it.
constexpr uint32_t kRestoredDrawFlags = 1;
constexpr uint32_t kRegistryDrawVariant = 1;

// Adds a byte offset to the entry's guest address, giving the matrix calls a guest pointer to one
// of its members.
template <typename T>
GuestPtr<T> Field(GuestPtr<KeyRegistryEntry> entry, size_t offset) {
  return GuestPtr<T>(entry.address() + static_cast<uint32_t>(offset));
}

void SetEntryHooks(GuestPtr<KeyRegistryEntry> entry) {
  sprites::SpriteSetBeforeDrawCallback(GuestAddressOf<&ApplyKeyRegistryEntryParams>(), entry.address());
  sprites::SpriteSetAfterDrawCallback(GuestAddressOf<&ResetKeyRegistryEntryParams>(), entry.address());
}

// Places the sprite at the entry's position shifted by x and z, with the height left to the entry
// alone: position x 2 and point x 5 give 7. The matrix is submitted before the sprite is drawn,
// and the pop balances the push.
void DrawEntry(GuestPtr<KeyRegistryEntry> entry, float x, float z) {
  const float r = math::kZero->get();
  math::MatrixPushIdentity();
  math::MatrixTranslateVec(Field<be_f32>(entry, offsetof(KeyRegistryEntry, position)));
  math::MatrixTranslate(x, r, z);
  math::MatrixScaleVec(Field<be_f32>(entry, offsetof(KeyRegistryEntry, scale)));
  math::MatrixSubmitTop();
  sprites::SpriteComputeDrawFlags(kRegistryDrawFlags);
  SetEntryHooks(entry);
  sprites::DrawSpriteByIdAlt(static_cast<uint32_t>(entry->key.get()), kRegistryDrawVariant, math::kOne->get());
  sprites::SpriteComputeDrawFlags(kRestoredDrawFlags);
  math::MatrixPop();
}

}  // namespace

void DrawKeyRegistryTask(uint32_t block) {
  KeyRegistryEntry* entries = GuestRecord<KeyRegistryBlock>(block)->entries.get();
  if (entries == nullptr) return;
  const float r = math::kZero->get();
  GuestStackScratch point(3 * sizeof(be_f32));
  be_f32* p = point.as<be_f32>();
  p[0] = p[1] = p[2] = r;
  flow::GetGamePointB(GuestPtr<be_f32>(point.address()));
  // Read once and shared by all entries of this pass; the point's y is ignored.
  const float x = p[0], z = p[2];
  for (uint32_t i = 0; i < kKeyRegistryEntryCount; ++i) {
    const KeyRegistryEntry& entry = entries[i];
    if (entry.key.get() == kKeyRegistryFreeKey || !entry.descriptor) continue;
    if ((entry.descriptor->flags & kKeyRegistryDrawnFlag) == 0u) continue;
    DrawEntry(GuestPtrTo(&entries[i]), x, z);
  }
}

// The alpha is stored in the entry, so it also applies to later draws until it is set again or the
// entry is refilled.
void DrawKeyRegistryEntryNow(int32_t key, float alpha) {
  const GuestPtr<KeyRegistryEntry> entry = FindKeyRegistryEntry(key);
  if (!entry) return;
  entry->colour[3] = alpha;
  SetEntryHooks(entry);
  sprites::DrawSpriteById(static_cast<uint32_t>(key));
}

void ApplyKeyRegistryEntryParams(GuestPtr<KeyRegistryEntry> entry) {
  const float r = math::kZero->get();
  for (uint32_t k = 0; k < kKeyRegistryLayerCount; ++k) {
    render::glProgramEnvParameter4fARB(render::kGlVertexProgramArb, kFirstOffsetParameter + k, entry->offsets[k][0],
                                       entry->offsets[k][1], r, r);
  }
  // The current colour must be saved before it is scaled; in the other order the reset would bring
  // back the multiplied colour.
  flow::GetFragmentParamVector(entry.address() + uint32_t{offsetof(KeyRegistryEntry, saved_colour)});
  flow::SetFragmentParamScaled(entry.address() + uint32_t{offsetof(KeyRegistryEntry, colour)});
}

// Relies on the apply hook having run first for this entry, since that is what fills saved_colour.
// The offset parameters go to zero, not to their earlier values.
void ResetKeyRegistryEntryParams(GuestPtr<KeyRegistryEntry> entry) {
  const float r = math::kZero->get();
  for (uint32_t k = 0; k < kKeyRegistryLayerCount; ++k) {
    render::glProgramEnvParameter4fARB(render::kGlVertexProgramArb, kFirstOffsetParameter + k, r, r, r, r);
  }
  flow::SetFragmentParamVector(entry.address() + uint32_t{offsetof(KeyRegistryEntry, saved_colour)});
}

}  // namespace korvend::object_pool
