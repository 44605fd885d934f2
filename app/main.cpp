// Interim entry: lays the title image out in guest memory and reports it. The
// host shell that opens the window and launches the title replaces this.

#include "generated/default/title_image.h"

#include <cstdio>

int main() {
  const korvend::TitleImage& image = korvend::LoadTitleImage();
  std::printf("korvend: title image at 0x%08X (0x%08X bytes), %zu functions, %zu globals\n", image.info.image_base,
              image.info.image_size, image.functions.entries().size() - 1, image.globals.entries().size());
  return 0;
}
