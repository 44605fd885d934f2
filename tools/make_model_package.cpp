// make_model_package <folder>
// Writes the demo stage model file <folder>/model/stage.mdl, which the
// start-up load reads and every stage start copies into model banks 1 and 2.

#include "tools/demo_output.h"
#include "tools/model_package_writer.h"

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput out("make_model_package", argc, argv, "model");
  if (out.status() != 0) return out.status();
  return out.Write("stage.mdl", BuildModelPackage(DemoModelPackage()).bytes) ? 0 : 1;
}
