/*
 * Brings up GL drawing in order of dependence: the context, the backend built on it, then the
 * runtime's backend and storage hooks. The runtime is handed a raw pointer, so the caller must
 * keep the returned backend alive while it is installed.
 */
#include "bench/gl_headless_backend.h"

#include "platform/d3d/backend.h"
#include "platform/d3d/storage.h"
#include "platform/xapi/physical_memory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace korvend::d3d {

std::unique_ptr<opengl::EglHeadlessContext> MakeHeadlessContextOrAbort() {
  std::string error;
  auto context = opengl::EglHeadlessContext::Create(true, &error);
  if (!context) {
    std::fprintf(stderr, "no GL 4.5 core context: %s\n", error.c_str());
    std::abort();
  }
  return context;
}

HeadlessGlBackend InstallHeadlessGlBackend() {
  HeadlessGlBackend installed;
  installed.context = MakeHeadlessContextOrAbort();
  installed.backend = std::make_unique<opengl::GlBackend>(*installed.context, nullptr);
  SetD3DBackend(installed.backend.get());
  SetD3DAllocator({[](uint32_t size, uint32_t) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); },
                   [](uint32_t block, uint32_t) { xapi::XPhysicalFree(block); }});
  // Moving the two pointers elsewhere later leaves the objects in place, so the registered address
  // stays good.
  return installed;
}

}  // namespace korvend::d3d
