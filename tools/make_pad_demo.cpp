// make_pad_demo <folder>
// Writes the demo stages' pad recordings <folder>/demo/demo0000.bin ..
// demo0005.bin, which the stage director's demo stages replay on pad 0.

#include "tools/demo_output.h"
#include "tools/pad_demo_writer.h"

#include <cstdio>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput out("make_pad_demo", argc, argv, "demo");
  if (out.status() != 0) return out.status();
  for (uint32_t n = 0; n < kPadDemoCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof(name), "demo%04u.bin", n);
    if (!out.Write(name, BuildPadDemo(n))) return 1;
  }
  return 0;
}
