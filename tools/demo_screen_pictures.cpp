#include "tools/demo_screen_pictures.h"

namespace korvend::tools {
namespace {

// Backdrops are drawn at twice their texels' size over the whole view.
ScreenPicture Backdrop(const std::string& node, const std::string& text) { return {node, text, 0, 0, 640, 360, 2.0f}; }
ScreenPicture Title(const std::string& node, const std::string& text) { return {node, text, 384, 48, 512, 96}; }
// The loading screen's title stands above its caption strip, which draws
// over whatever reaches below y 100.
ScreenPicture LoadingTitle(const std::string& node, const std::string& text) { return {node, text, 384, 4, 512, 96}; }
ScreenPicture Frame(const std::string& node) { return {node, "", 320, 180, 640, 300}; }
ScreenPicture Strip(const std::string& node, const std::string& text, float y) {
  return {node, text, 160, y, 960, 48};
}
ScreenPicture Tag(const std::string& node, const std::string& text, float x, float y) {
  return {node, text, x, y, 192, 40};
}

}  // namespace

std::vector<ScreenPicture> DemoLoadingScreenPictures() {
  std::vector<ScreenPicture> pictures;
  // The three players' figure and marker nodes, a column each.
  // Each node's picture carries the word the player reads for it.
  const char* prefixes[] = {"ld", "p1", "p2"};
  const char* roles[][2] = {{"pl", "PILOT"},     {"pl_a", "PILOT A"},  {"pl_b", "PILOT B"}, {"var0", "CRAFT 1"},
                            {"var1", "CRAFT 2"}, {"var2", "CRAFT 3"},  {"var3", "CRAFT 4"}, {"own", "YOURS"},
                            {"gate", "GATE"},    {"flag", "FLAG"}};
  for (int p = 0; p < 3; ++p) {
    int r = 0;
    for (const auto& role : roles) {
      pictures.push_back(Tag(std::string(prefixes[p]) + "_" + role[0], role[1],
                             96.0f + 416.0f * static_cast<float>(p), 200.0f + 32.0f * static_cast<float>(r++)));
    }
  }
  for (const char* mode : {"ld", "vs"}) {
    const std::string prefix = mode;
    pictures.push_back(Backdrop(prefix + "_bg", ""));
    pictures.push_back(LoadingTitle(prefix + "_title", prefix == "ld" ? "LOADING" : "VERSUS"));
    pictures.push_back(Frame(prefix + "_frame"));
    pictures.push_back(Strip(prefix + "_tips", "TIP: FINISH A STAGE WITHOUT A HIT TO EARN ITS STAR", 560.0f));
  }
  pictures.push_back({"ld_choice", "CHOICE", 480, 500, 320, 48});
  pictures.push_back({"hld", "HOLD", 560, 440, 160, 40});
  // The menus' caption strips, under their text part; between them the
  // entry selection's items of a locked and a free entry, which are image
  // bank 6 entries 45 and 46.
  pictures.push_back(Strip("ld_menu", "", 100.0f));
  pictures.push_back({"sel_locked", "LOCKED", 0, 0, 160, 40});
  pictures.push_back({"sel_free", "OPEN", 0, 0, 160, 40});
  pictures.push_back(Strip("fe_menu", "", 100.0f));
  // The entry selection's two level panels and its number display, whose
  // parts are also the entries' markers.
  pictures.push_back({"sel_level1", "", 320, 180, 640, 120});
  pictures.push_back({"sel_level2", "", 320, 320, 640, 120});
  pictures.push_back({"sel_number", "", 160, 580, 960, 40});
  return pictures;
}

std::vector<ScreenPicture> DemoNameEntryPictures() {
  std::vector<ScreenPicture> pictures = {Backdrop("base", ""), Title("ttl", "NAME ENTRY")};
  pictures.push_back(Tag("pl1", "1P", 96, 200));
  pictures.push_back(Tag("pl2", "2P", 992, 200));
  pictures.push_back(Frame("frm"));
  pictures.push_back(Tag("wt", "WAIT", 544, 500));
  // The plates of the name's three places: the one of the next character
  // shows while the name is entered, the character going on it.
  for (int c = 0; c < 3; ++c) {
    pictures.push_back(Tag("c" + std::to_string(c), "", 352.0f + 200.0f * static_cast<float>(c), 400.0f));
  }
  pictures.push_back({"whl", "WHEEL", 544, 300, 192, 64});
  pictures.push_back({"cur", "", 512, 396, 256, 48});
  pictures.push_back(Tag("tmr", "TIME", 992, 60));
  pictures.push_back({"win", "", 320, 560, 640, 64});
  for (int r = 0; r < 4; ++r) {
    pictures.push_back(Strip("rk" + std::to_string(r), "RANK " + std::to_string(r + 1),
                             200.0f + 64.0f * static_cast<float>(r)));
  }
  return pictures;
}

// The options' scene: its cards, one after the other, and a caption strip,
// clear of the bars its scene layer draws, over the scene's own stage (no
// backdrop: the pictures draw after the 3D view, and one over the whole
// view would hide it).
std::vector<ScreenPicture> DemoOptionsScenePictures() {
  return {{"sc_card0", "THE SCENE", 384, 180, 512, 96},
          {"sc_card1", "TAKE OFF", 384, 180, 512, 96},
          {"sc_card2", "THE PLAINS", 384, 180, 512, 96},
          Strip("sc_caption", "SKIP WITH CANCEL", 500.0f)};
}

}  // namespace korvend::tools
