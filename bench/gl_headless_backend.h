#pragma once
// The GL backend over a surfaceless context on the host's GL (llvmpipe when
// there is no GPU), for benchmarks that draw for real. A benchmark cannot run
// without it, so a missing GL 4.5 core context ends the program.

#include "platform/d3d/opengl/egl_headless_context.h"
#include "platform/d3d/opengl/gl_backend.h"

#include <memory>

namespace korvend::d3d {

std::unique_ptr<opengl::EglHeadlessContext> MakeHeadlessContextOrAbort();

struct HeadlessGlBackend {
  std::unique_ptr<opengl::EglHeadlessContext> context;
  std::unique_ptr<opengl::GlBackend> backend;
};

// Installs the backend as the runtime's, with the runtime's storage taken
// from physical memory as the title's allocator would.
HeadlessGlBackend InstallHeadlessGlBackend();

}  // namespace korvend::d3d
