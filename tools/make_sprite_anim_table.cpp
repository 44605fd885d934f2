// make_sprite_anim_table <folder>
// Writes the demo sprite-animation file <folder>/model/sprite.anm, which the
// start-up load reads and converts into the sprite-animation table.

#include "tools/demo_output.h"
#include "tools/sprite_anim_writer.h"

int main(int argc, char** argv) {
  using namespace korvend::tools;
  const DemoOutput out("make_sprite_anim_table", argc, argv, "model");
  if (out.status() != 0) return out.status();
  return out.Write("sprite.anm", BuildSpriteAnimTable(DemoSpriteAnimTable())) ? 0 : 1;
}
