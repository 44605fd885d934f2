#pragma once
// Display lists: up to 4,096 names whose GL calls are compiled once into a
// Direct3D command buffer and replayed with one call. Compiling points the
// current device at the recording device made at set-up, so every GL call
// until glEndList records into the shared recording buffer; glEndList keeps
// a copy of it as the list's command buffer. A list called in the current or
// the previous frame may still be read by the GPU, so deleting it waits in a
// queue that every swap works off.

#include "game/render/gl/gl_display_list_state.h"

#include <cstdint>

namespace korvend::render {

constexpr uint32_t kGlCompile = 0x1300;
constexpr uint32_t kGlCompileAndExecute = 0x1301;
constexpr uint32_t kRecordingBufferBytes = 0x40000;

// Cores, the block first.
uint32_t GenListsCore(GlDisplayListState& state, int32_t range);
void DeleteListsCore(GlDisplayListState& state, uint32_t first, int32_t range);
void NewListCore(GlDisplayListState& state, uint32_t name, uint32_t mode);
void EndListCore(GlDisplayListState& state);
void CallListCore(GlDisplayListState& state, uint32_t name);
// 1 when the list was queued for a later release, else 0 (released at once,
// or nothing to release).
uint32_t ReleaseDisplayList(GlDisplayListState& state, uint32_t name);
void ReleaseDeferredDisplayListsCore(GlDisplayListState& state);

// Makes the next state flush bind its programs and send the device-copy
// constants anew: the device's shaders and those constants no longer follow
// the applied ids and change bytes once a list was recorded or played.
void ForgetAppliedPrograms();

// Creates the recording buffer; part of the device set-up.
void InitDisplayLists(GlDisplayListState& state);
// Once per frame, from the swap.
void ReleaseDeferredDisplayLists();
// 1 while a list is being compiled, else 0; the state flush then leaves the
// command-buffer constants for later. The game also calls it
// IsDisplayListCompiling.
uint32_t IsCompilingDisplayList();

// Public entry points.
uint32_t glGenLists(int32_t range);
void glDeleteLists(uint32_t first, int32_t range);
void glNewList(uint32_t name, uint32_t mode);
void glEndList();
void glCallList(uint32_t name);
// 1 for a name 1..4,096 that is allocated and compiled.
uint32_t glIsList(uint32_t name);
// Frame-buffer names below 64 become the frame buffer the next compiled list
// records into (0 = none); others are ignored. The game also calls it
// SelectDrawTarget.
void SetListFramebuffer(uint32_t framebuffer);
// 1 when the list is compiled for the frame-buffer record that is bound now.
uint32_t IsListFramebufferCurrent(uint32_t name);

}  // namespace korvend::render
