#include "tools/demo_front_end_texts.h"

namespace korvend::tools {

std::map<uint32_t, std::string> DemoFrontEndTexts() {
  return {
      {3, "Z/Space: select   X/Esc: back"},  // the menus' legend, and 42 its
      {42, "Z/Space: select   X/Esc: back"},  // variant in the other layout
      {78, "Play the main game."},
      {79, "Change the game options."},
      {80, "Other ways to play, results and the collection."},
      {82, "Play the practice game."},
      {84, "See the rankings."},
      {85, "See your awards."},
      {86, "Change the settings."},
      {88, "Leave the game."},
      {215, "Play the challenge game."},
      {216, "See the stage results."},
      {217, "See the collection."},
      {257, "Yes"},  // a question box's first answer
      {258, "No"},   // its second answer
      {261, "OK"},   // a message box's acknowledgement
      {312, "Start"},
      {313, "Game options"},
      {314, "Extras"},
      {316, "Practice"},
      {318, "Rankings"},
      {320, "Awards"},
      {322, "Options"},
      {324, "Quit"},
      {403, "Challenge"},
      {404, "Results"},
      {405, "Collection"},
      {813, "Quit the game?"},
  };
}

}  // namespace korvend::tools
