#pragma once
// A GL 4.5 core context on EGL with no surface (Mesa's surfaceless platform),
// for tests and benchmarks that draw into framebuffer objects only.

#include "platform/d3d/opengl/gl_context.h"

#include <memory>
#include <string>

namespace korvend::d3d::opengl {

class EglHeadlessContext final : public GlContext {
 public:
  // Creates the context, or gives null and the reason (e.g. no EGL display,
  // no GL 4.5 core). `force_software` selects the host's software rasteriser.
  static std::unique_ptr<EglHeadlessContext> Create(bool force_software, std::string* error);
  // A second context on the same display that shares this one's objects (a
  // reader of the textures it draws, on a thread of its own), or null and
  // the reason.
  std::unique_ptr<EglHeadlessContext> CreateShared(std::string* error) const;

  ~EglHeadlessContext() override;
  EglHeadlessContext(const EglHeadlessContext&) = delete;
  EglHeadlessContext& operator=(const EglHeadlessContext&) = delete;

  // Contexts made current other than through this class are not noticed:
  // the thread must not switch contexts behind its back.
  bool MakeCurrent() override;
  void ReleaseCurrent() override;

 private:
  EglHeadlessContext(void* display, void* context) : display_(display), context_(context) {}

  void* display_;  // EGLDisplay
  void* context_;  // EGLContext
};

}  // namespace korvend::d3d::opengl
