/*
 * Makes GL contexts through SDL and ties their lifetime to an object. Both factories ask for the
 * GL version first, then create the context, optionally sharing objects with another one. They
 * differ in who owns the window and in whether the new context stays current on the calling
 * thread. Afterwards a thread takes the context with MakeCurrent and must release it before
 * another thread can take it.
 */
#include "platform/runtime/gpu/sdl_gl_context.h"

#include "platform/runtime/logging.h"

#include <fmt/format.h>

namespace vela::system {
namespace {

// SDL shares with whatever context is current when a context is made.
SDL_GLContext CreateSharing(SDL_Window* window, SdlGlContext* share) {
  if (share) share->MakeCurrent();
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  // The attribute is global SDL state; left at 1, it would make a later, unrelated context share
  // too.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  return context;
}

}  // namespace

// Must run before the window is created as well as the context, since SDL picks the window's pixel
// format from these attributes.
void RequestGl45Core() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<SdlGlContext> SdlGlContext::CreateHidden(SdlGlContext* share, std::string* error) {
  RequestGl45Core();
  SDL_Window* window = SDL_CreateWindow("korvend-gl", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    *error = fmt::format("no SDL window with OpenGL: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = CreateSharing(window, share);
  if (!context) {
    *error = fmt::format("no GL 4.5 core context: {}", SDL_GetError());
    // Destroyed after the error text is built, because a further SDL call may replace what
    // SDL_GetError returns.
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Made current by SDL on creation; the thread that draws with it takes it.
  SDL_GL_MakeCurrent(window, nullptr);
  return std::unique_ptr<SdlGlContext>(new SdlGlContext(window, true, context));
}

std::unique_ptr<SdlGlContext> SdlGlContext::CreateForWindow(SDL_Window* window, SdlGlContext* share,
                                                            std::string* error) {
  RequestGl45Core();
  SDL_GLContext context = CreateSharing(window, share);
  if (!context) {
    *error = fmt::format("no GL 4.5 core context for the window: {}", SDL_GetError());
    return nullptr;
  }
  // The false leaves the window with the caller, so the destructor deletes just the context.
  return std::unique_ptr<SdlGlContext>(new SdlGlContext(window, false, context));
}

SdlGlContext::~SdlGlContext() {
  // Goes first so that this thread does not keep a deleted context current; the window goes last
  // because the context was made on it.
  ReleaseCurrent();
  SDL_GL_DeleteContext(context_);
  if (owns_window_) SDL_DestroyWindow(window_);
}

bool SdlGlContext::MakeCurrent() {
  // SDL returns at once when this context and window are already current here.
  if (SDL_GL_MakeCurrent(window_, context_) == 0) return true;
  // exchange returns the old value, so when several threads are refused at once, one of them logs.
  if (!refusal_logged_.exchange(true)) {
    VELA_LOG("gpu", spdlog::level::err, "Cannot make the GL context current on this thread: {}", SDL_GetError());
  }
  return false;
}

void SdlGlContext::ReleaseCurrent() {
  // The check keeps a different context that this thread has made current from being dropped.
  if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
}

}  // namespace vela::system
