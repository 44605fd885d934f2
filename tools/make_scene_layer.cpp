// make_scene_layer <folder>
// Writes the demo scene <folder>/layer/show.lyr, which scene mode 9 plays,
// the stage intro scenes intro_a.lyr .. intro_i.lyr of modes 28..36, the
// stage clear's scene clear.lyr of modes 24..26 and the stage ending's scene
// ending.lyr.

#include "tools/demo_output.h"
#include "tools/scene_layer_writer.h"

#include <string>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput out("make_scene_layer", argc, argv, "layer");
  if (out.status() != 0) return out.status();
  if (!out.Write("show.lyr", WriteSceneLayer(DemoShowScene()))) return 1;
  for (int i = 0; i < kIntroSceneCount; ++i) {
    if (!out.Write(std::string(kIntroSceneNames[i]) + ".lyr", WriteSceneLayer(DemoIntroScene(i)))) return 1;
  }
  if (!out.Write(std::string(kClearSceneName) + ".lyr", WriteSceneLayer(DemoClearScene()))) return 1;
  if (!out.Write(std::string(kEndingSceneName) + ".lyr", WriteSceneLayer(DemoEndingScene()))) return 1;
  return 0;
}
