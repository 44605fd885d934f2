#pragma once
// The start-up screen's scene data bank (bank 8) of the demo data folder:
// what the start-up task shows while the shared loads run.

#include "tools/scene_package_writer.h"

namespace korvend::tools {

// Models 0 and 1 (by region): the title's picture and name over the middle
// of the view, and the two locators that frame the message box below them.
// The pictures are named "title_art" (bank 10's gradient) and "title_name"
// (bank 2's picture of the name) in the demo image directory, which
// scripts/write-demo-data writes.
ScenePackageSpec StartUpScreenBank();

}  // namespace korvend::tools
