// make_collision_group <folder>
// Writes the demo collision groups <folder>/collision/group00.col ..
// group09.col: group 7, which the start-up loads, holds the floor and the
// twelve boxes the model instances place; every other group one box.

#include "tools/collision_group_writer.h"
#include "tools/demo_output.h"

#include <fmt/format.h>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput out("make_collision_group", argc, argv, "collision");
  if (out.status() != 0) return out.status();
  for (int32_t g = 0; g < 10; ++g) {
    if (!out.Write(fmt::format("group{:02}.col", g), WriteCollisionGroup(DemoCollisionGroup(g)))) return 1;
  }
  return 0;
}
