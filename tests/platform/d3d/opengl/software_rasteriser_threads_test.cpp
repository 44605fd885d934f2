// The software rasteriser of the headless context draws on the thread that
// flushes: it starts no worker threads, so no fence of its is signalled from
// another thread (see software_rasteriser_threads.h).

#include "tests/platform/d3d/opengl/gl_backend_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvend::d3d::opengl::test {
namespace {

std::vector<std::string> RasteriserThreads() {
  std::vector<std::string> names;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name.rfind("llvmpipe", 0) == 0) names.push_back(name);
  }
  return names;
}

TEST_F(GlBackendTest, TheSoftwareRasteriserStartsNoWorkerThreads) {
  ClearTarget(0xFF204060u);
  ASSERT_EQ(ReadTarget().At(0, 0), 0x204060FFu) << "the clear was drawn";
  EXPECT_EQ(RasteriserThreads(), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvend::d3d::opengl::test
