/*
 * Builds surfaceless EGL contexts and tracks which one each thread has current. Create finds the
 * display, initialises it, makes a context and leaves it current on the calling thread, while
 * CreateShared reuses the display and object space of an existing one. Every failure before a
 * context exists returns null with a reason in the caller's string. A thread-local pointer lets
 * repeated MakeCurrent calls skip EGL.
 */
#include "platform/d3d/opengl/egl_headless_context.h"

#include "platform/d3d/opengl/software_rasteriser_threads.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <fmt/format.h>

namespace korvend::d3d::opengl {
namespace {

// eglGetError reports the calling thread's last EGL call and then resets, so this must run
// straight after the failure, before another EGL call.
std::string EglFailure(const char* what) { return fmt::format("{} failed (EGL error 0x{:x})", what, eglGetError()); }

EGLDisplay SurfacelessDisplay(std::string* error) {
  auto get_platform_display =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!get_platform_display) {
    *error = "EGL has no eglGetPlatformDisplayEXT";
    return EGL_NO_DISPLAY;
  }
  EGLDisplay display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (display == EGL_NO_DISPLAY) *error = EglFailure("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
  return display;
}

EGLContext CreateCoreContext(EGLDisplay display, EGLContext share, std::string* error) {
  // The bound API is per-thread state and starts as OpenGL ES, so each creation binds desktop GL
  // on whichever thread it runs.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    *error = EglFailure("eglBindAPI(EGL_OPENGL_API)");
    return EGL_NO_CONTEXT;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  // No config is named because the context never gets a surface to match.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, share, attributes);
  if (context == EGL_NO_CONTEXT) *error = EglFailure("eglCreateContext(GL 4.5 core)");
  return context;
}

// The context this thread made current through this class: asking EGL costs a
// system call per ask under the dispatch library, and the backend asks at
// every call.
thread_local const EglHeadlessContext* tCurrent = nullptr;

}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::Create(bool force_software, std::string* error) {
  // Mesa reads these when the display is initialised.
  if (force_software) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  KeepSoftwareRasteriserOnDrawingThread();
  EGLDisplay display = SurfacelessDisplay(error);
  if (display == EGL_NO_DISPLAY) return nullptr;
  // Initialising a display twice is harmless, so several Create calls can use the same one.
  if (!eglInitialize(display, nullptr, nullptr)) {
    *error = EglFailure("eglInitialize(surfaceless display)");
    return nullptr;
  }
  EGLContext context = CreateCoreContext(display, EGL_NO_CONTEXT, error);
  if (context == EGL_NO_CONTEXT) return nullptr;
  auto result = std::unique_ptr<EglHeadlessContext>(new EglHeadlessContext(display, context));
  result->MakeCurrent();
  return result;
}

// Unlike Create, this leaves the new context not current: the thread that will use it calls
// MakeCurrent itself.
std::unique_ptr<EglHeadlessContext> EglHeadlessContext::CreateShared(std::string* error) const {
  EGLContext context = CreateCoreContext(display_, context_, error);
  if (context == EGL_NO_CONTEXT) return nullptr;
  return std::unique_ptr<EglHeadlessContext>(new EglHeadlessContext(display_, context));
}

EglHeadlessContext::~EglHeadlessContext() {
  // EGL puts off destroying a context that is still current, so it is released first.
  if (tCurrent == this || eglGetCurrentContext() == context_) ReleaseCurrent();
  // The display stays initialised: other contexts of the process may share it.
  eglDestroyContext(display_, context_);
}

bool EglHeadlessContext::MakeCurrent() {
  if (tCurrent == this) return true;
  if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return false;
  // Noted only after EGL agreed; a failed switch leaves the earlier record in place.
  tCurrent = this;
  return true;
}

void EglHeadlessContext::ReleaseCurrent() {
  // Releasing a context that is not current here does nothing, so another context's binding
  // survives.
  if (tCurrent != this && eglGetCurrentContext() != context_) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  tCurrent = nullptr;
}

}  // namespace korvend::d3d::opengl
