#pragma once
// Where a texture record's texels live. Three forms: a runtime texture; a
// 52-byte header the renderer fills over a block of game heap 0 (mipmapped
// render textures whose smallest level is small); and a header over the
// current pixel buffer's memory, read in place. GL_RGBA16F storage also gets
// a second header over the same texels for point filtering.

#include "game/render/gl/gl_texture_state.h"
#include "platform/xg/texture_header.h"

#include <cstdint>
#include <optional>

namespace korvend::render {

enum class TextureShape { kPlane, kCubeFace, kLine, kNone };

// The shape images of a target take: none for the auxiliary target, which
// takes no storage; nothing for the cube map itself and non-targets.
std::optional<TextureShape> ShapeOfTarget(uint32_t target);

struct TextureStorageRequest {
  TextureShape shape;
  uint32_t width;
  uint32_t height;
  uint32_t levels;
  uint32_t format_code;  // tiled bit included
  bool has_pixels;
};

// The first storage of a record without any. False when it could not be
// made (texture stays 0, nothing else changes).
bool CreateTextureStorage(GlTextureObject& record, const TextureStorageRequest& request);

// Makes the record's storage a header over the texels at `address`,
// releasing any storage of another form first. The active unit gets the new
// header when the old storage was on it. The request must describe a shape
// the graphics utility can lay out (the caller has checked it against the
// buffer).
void MakeBufferView(GlTextureState& block, GlTextureObject& record, const TextureStorageRequest& request,
                    uint32_t address);

// Gives back everything the storage holds: the texture (released, or freed
// when the renderer built it), the alternate view and the heap block. The
// level cache is left to the caller.
void ReleaseTextureStorage(GlTextureObject& record);

// The header every form of storage begins with.
const xg::TextureHeader& StorageHeader(const GlTextureObject& record);

// Texels of one (face, level) of the storage, or data 0 when the level
// cannot be reached. Runtime textures are locked (flags 0 to write, 0x10 to
// read) and must be unlocked with UnlockTextureLevel; renderer-built headers
// answer from their own layout.
struct TextureLevelAccess {
  uint32_t data;
  uint32_t pitch;
};
TextureLevelAccess LockTextureLevel(const GlTextureObject& record, uint32_t face, uint32_t level, uint32_t flags);
void UnlockTextureLevel(const GlTextureObject& record);

}  // namespace korvend::render
