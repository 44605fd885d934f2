#pragma once
// Frame-buffer objects: binding a record points the device at its EDRAM
// surfaces (opening a tiled pass for a tiled record), and leaving it resolves
// the surfaces into the attached texture levels; binding 0 puts the back
// buffer's surfaces back. Attachments are texture levels.

#include "game/render/gl/gl_framebuffer_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlFramebufferTarget = 0x8D40;
constexpr uint32_t kGlColorAttachment0 = 0x8CE0;
constexpr uint32_t kGlColorAttachment15 = 0x8CEF;
constexpr uint32_t kGlDepthAttachment = 0x8D00;
constexpr uint32_t kGlStencilAttachment = 0x8D20;
constexpr uint32_t kGlFramebufferComplete = 0x8CD5;
constexpr uint32_t kGlFramebufferIncompleteAttachment = 0x8CD6;
constexpr uint32_t kGlFramebufferMissingAttachment = 0x8CD7;

// Pixel constant register 40: the origin of the tile being drawn, zeros
// for an untiled record.
constexpr uint32_t kTileOriginRegister = 40;

void BindFramebufferCore(GlFramebufferState& block, uint32_t target, uint32_t name);
// Resolves depth, then colour (carrying out the clear recorded while the
// record was bound), then closes an open tiled pass. Nothing for null.
void FinishFramebuffer(GlFramebufferState& block, GlFramebufferObject* record);
// Attaches level `level` of texture `name` (0 detaches) to the bound record;
// either change drops both surfaces. Names above 1,200 and levels above 12
// are logged and ignored.
void FramebufferTexture2DCore(GlFramebufferState& block, uint32_t target, uint32_t attachment,
                              uint32_t texture_target, uint32_t name, uint32_t level);

void glBindFramebufferOES(uint32_t target, uint32_t name);
void glFramebufferTexture2DOES(uint32_t target, uint32_t attachment, uint32_t texture_target, uint32_t name,
                               uint32_t level);
// 0 for a target other than 0x8D40; complete with nothing bound; for the
// bound record, incomplete when an attached texture lost its storage and
// missing without a colour attachment.
uint32_t glCheckFramebufferStatusOES(uint32_t target);
// There are no render buffers: nothing to delete.
void glDeleteRenderbuffersOES(int32_t count, uint32_t names);

}  // namespace korvend::render
