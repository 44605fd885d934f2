// make_rig_data <folder>
// Writes the demo figure data files <folder>/rig/desc.bin, anim00.bin and
// anim.dir (the animations' name directory), which the start-up loads,
// checks and converts.

#include "tools/demo_output.h"
#include "tools/name_directory_writer.h"
#include "tools/rig_data_writer.h"

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput out("make_rig_data", argc, argv, "rig");
  if (out.status() != 0) return out.status();
  const std::vector<RigAnimSpec> animations = DemoRigAnimations();
  std::vector<DirectoryName> names;
  for (size_t i = 0; i < animations.size(); ++i) names.push_back({animations[i].name, static_cast<int32_t>(i)});
  const BuiltDirectory directory = BuildNameDirectory(names);
  if (!directory.error.empty()) return out.Fail("the name directory: " + directory.error);
  const bool written = out.Write("desc.bin", BuildRigDescFile({DemoRigDescription()})) &&
                       out.Write("anim00.bin", BuildRigAnimFile(animations)) &&
                       out.Write("anim.dir", directory.bytes);
  return written ? 0 : 1;
}
