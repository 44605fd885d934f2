#include "tools/demo_front_end_texts.h"

namespace korvend::tools {

std::map<uint32_t, std::string> DemoFrontEndTexts() {
  std::map<uint32_t, std::string> texts = {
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
      {4, "Results"},  // the game overlay's strip, and 43 its variant
      {43, "Results"},
      {5, "X/Esc: back"},  // the results and collection screens' legend
      {44, "X/Esc: back"},
      {28, "Z/Space: continue"},  // the results screen's legend at a stage's end
      {67, "Z/Space: continue"},
      {218, "Left and right choose an item."},
      {781, "Every item is in the collection!"},
      {806, "Sending the results..."},
  };
  // The collection's cell descriptions, row by row.
  for (uint32_t cell = 0; cell < 30; ++cell) {
    texts[406 + cell] = "Collection item " + std::to_string(cell + 1) + ": found on the way through a stage.";
  }
  return texts;
}

}  // namespace korvend::tools
