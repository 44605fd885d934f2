#include "tools/demo_front_end_texts.h"

#include <array>
#include <vector>

namespace korvend::tools {
namespace {

// The options' settings rows: each label is followed by its value texts.
struct SettingsRowTexts {
  uint32_t label;
  const char* name;
  std::vector<std::string> values;
};

std::vector<std::string> Numbers(int last) {
  std::vector<std::string> values;
  for (int v = 0; v <= last; ++v) values.push_back(std::to_string(v));
  return values;
}

// The controller preset screen: titles, row labels (A, B, X, Y, the
// shoulders, the triggers, the stick clicks), choices, descriptions,
// hint and footer.
void AddControllerPresetTexts(std::map<uint32_t, std::string>& texts) {
  const std::map<uint32_t, std::string> presets = {
      {623, "Type A"}, {624, "Type B"}, {625, "Type C"}, {626, "Type D"},
      {627, "Y button"}, {628, "B button"}, {629, "A button"}, {630, "X button"},
      {631, "Right trigger"}, {632, "Left shoulder"}, {633, "Left stick"}, {634, "Left trigger"},
      {635, "Right shoulder"}, {636, "Right stick"}, {638, "L/R shoulder: type"},
      {639, " (press)"}, {648, "Fire"}, {655, "Boost"}, {656, "Brake"}, {657, "Roll"},
      {651, "The standard layout: the left stick steers, the right stick looks around."},
      {653, "The right stick's up and down are an axis of their own; the sticks may swap."},
      {654, "The right trigger is an axis; the triggers have no action of their own."},
      {658, "Up/Down: row   Left/Right: button"}, {659, "Z/Space: OK"}};
  texts.insert(presets.begin(), presets.end());
}

void AddOptionsTexts(std::map<uint32_t, std::string>& texts) {
  const std::vector<SettingsRowTexts> rows = {
      {579, "Music volume", Numbers(20)},     {557, "Effects volume", Numbers(20)},
      {601, "Voice volume", Numbers(20)},     {541, "Autosave", {"Off", "On"}},
      {544, "Vibration", {"Off", "On"}},      {547, "Invert up/down", {"Off", "On"}},
      {550, "Invert left/right", {"Off", "On"}}, {553, "Camera speed", {"Slow", "Normal", "Fast"}},
      {527, "Brightness", Numbers(12)}};
  for (const SettingsRowTexts& row : rows) {
    texts[row.label] = row.name;
    for (size_t v = 0; v < row.values.size(); ++v) texts[row.label + 1 + static_cast<uint32_t>(v)] = row.values[v];
  }
  const std::array<const char*, 9> row_help = {
      "Volume of the music.",          "Volume of the sound effects.", "Volume of the voices.",
      "Save progress automatically.",  "Vibrate the controller.",      "Swap up and down when flying.",
      "Swap left and right when flying.", "How fast the camera turns.", "How bright the screen is."};
  for (uint32_t row = 0; row < row_help.size(); ++row) texts[236 + row] = row_help[row];
  AddControllerPresetTexts(texts);
}

// The game options: each row's label and the texts of its values, and for
// every value a description.
struct GameOptionRowTexts {
  const char* label;
  std::vector<std::string> values;
};

const std::vector<GameOptionRowTexts>& GameOptionRows() {
  static const std::vector<GameOptionRowTexts> rows = {
      {"Craft colour", {"Standard", "Red", "Blue", "Gold", "Black"}},
      {"Sound track", {"Standard", "Arranged", "Retro", "Remix"}},
      {"Shot type", {"Standard", "Spread", "Laser", "Homing"}},
      {"Lives", {"3", "5", "7"}},
      {"Radar", {"Off", "On"}},
      {"Time limit", {"Normal", "Long", "None"}},
      {"Mirrored stages", {"Off", "On"}},
      {"Boost gauge", {"Normal", "Large", "Huge", "Endless"}},
      {"Camera", {"Standard", "Far", "Near", "Cockpit"}},
      {"Sky", {"Day", "Dusk", "Night", "Storm", "Space"}},
      {"Enemy waves", {"Standard", "Dense", "Swarm", "Elite", "Chaos"}},
      {"Special gauge", {"Normal", "Fast", "Full"}},
      {"Game speed", {"Normal", "Fast", "Turbo"}},
      {"Extra stage", {"Off", "On"}}};
  return rows;
}

// What earns each unlock item, in the words of its progress line (the
// counted items' targets are the progress line's).
constexpr const char* kUnlockConditions[35] = {
    "Finish the main game once.",
    "Finish the main game 3 times.",
    "Finish the main game 5 times.",
    "Finish the main game 10 times.",
    "Finish the challenge game once.",
    "Finish the challenge game 3 times.",
    "Finish the challenge game 5 times.",
    "Win a practice game.",
    "Win 5 practice games.",
    "Win 10 practice games.",
    "Destroy 2000 targets in all.",
    "Destroy 5000 targets in all.",
    "Finish every stage without a continue.",
    "Finish 50 stages.",
    "Finish 200 stages.",
    "Finish a stage without being hit.",
    "Lock on to 50 targets.",
    "Lock on to 100 targets.",
    "Lock on to 200 targets.",
    "Collect 10 stage items.",
    "Collect 20 stage items.",
    "Collect 50 stage items.",
    "Fire 1000 missiles.",
    "Fire 3000 missiles.",
    "Fire 5000 missiles.",
    "Fire 10000 missiles.",
    "Earn an S rank on every stage.",
    "Finish the main game on one life.",
    "Fill the collection.",
    "Earn every award.",
    "Open 4 entries of the entry selection.",
    "Open 8 entries of the entry selection.",
    "Score 1000 bonus points.",
    "Score 3000 bonus points.",
    "Take 20 stage branches."};

}  // namespace

// The unlock list's help, legend, condition prefix, item names and
// conditions, hidden name and notice; the game options' row labels, value
// texts and descriptions, the restore question and its legend. Each row's
// gate item unlocks its highest value and the items before it the values
// below, so each item is named after the value it unlocks.
void AddGameOptionsTexts(std::map<uint32_t, std::string>& texts) {
  // 47 and 48 are 8's and 9's variants in the other layout.
  for (uint32_t id : {8u, 47u}) texts[id] = "Z/Space: set its option   X/Esc: back";
  for (uint32_t id : {9u, 48u}) texts[id] = "V: restore defaults   Z/Space: done";
  texts[94] = "To unlock: ";
  texts[95] = "Play to unlock new game options.";
  texts[399] = "???";
  texts[400] = "Unlocked";
  texts[778] = "Restore the default options?";
  texts[779] = "Every item is unlocked!";
  const uint32_t labels[] = {336, 342, 347, 352, 356, 359, 363, 366, 371, 376, 382, 388, 392, 396};
  const uint32_t descriptions[] = {166, 171, 175, 179, 182, 184, 187, 189, 193, 197, 202, 207, 210, 213};
  const uint32_t gates[] = {3, 6, 9, 11, 12, 14, 15, 18, 21, 25, 29, 31, 33, 34};
  const std::vector<GameOptionRowTexts>& rows = GameOptionRows();
  for (size_t row = 0; row < rows.size(); ++row) {
    const GameOptionRowTexts& r = rows[row];
    texts[labels[row]] = r.label;
    const auto highest = static_cast<uint32_t>(r.values.size() - 1);
    for (uint32_t v = 0; v <= highest; ++v) {
      texts[labels[row] + 1 + v] = r.values[v];
      texts[descriptions[row] + v] = std::string(r.label) + ": " + r.values[v] + ".";
      if (v == 0) continue;
      const uint32_t item = gates[row] - (highest - v);
      texts[131 + item] = std::string(r.label) + ": " + r.values[v];
    }
  }
  for (uint32_t item = 0; item < 35; ++item) texts[96 + item] = kUnlockConditions[item];
}

std::map<uint32_t, std::string> DemoFrontEndTexts() {
  std::map<uint32_t, std::string> texts = {
      {3, "Z/Space: select   X/Esc: back"},  // the menus' legend, and 42 its
      {42, "Z/Space: select   X/Esc: back"},  // variant in the other layout
      {78, "Play the main game."},
      {79, "See your unlocks and set the game options they allow."},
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
      // The system message boxes' titles, by the user they are shown to.
      {302, "Korvend - player 1"},
      {303, "Korvend - player 2"},
      {304, "Korvend - player 3"},
      {305, "Korvend - player 4"},
      // The save storage task's progress notices, questions and notices;
      // 746 holds the marker the shortfall replaces.
      {307, "Loading. Please do not turn off the power."},
      {308, "Saving. Please do not turn off the power."},
      {722, "You are not signed in. Your progress cannot be saved or loaded."},
      {728, "No storage device was chosen. Continue without loading? New save data can be made later."},
      {729, "No storage device was chosen. Continue without loading?"},
      {730, "No storage device was chosen. Continue without one?"},
      {731, "Save data already exists. Overwrite it?"},
      {734, "No save data was found. Create save data now?"},
      {735, "No save data was found."},
      {740, "No storage device was chosen. Continue without saving?"},
      {742, "The storage device was removed or cannot be used."},
      {746, "There is not enough free space on the storage device. %s KB more are needed."},
      {751, "The save data is damaged and cannot be overwritten."},
      {752, "The save data could not be written."},
      {757, "The save data is damaged and cannot be loaded."},
      {758, "The save data could not be read."},
      {312, "Start"},
      {313, "Unlocks & options"},
      {314, "Extras"},
      {316, "Practice"},
      {318, "Rankings"},
      {320, "Awards"},
      {322, "Options"},
      {324, "Quit"},
      // The pause window's items and its two questions.
      {323, "Quit to the menu"},
      {328, "Resume"},
      {329, "Reset the game"},
      {774, "Reset the game and go back to the main menu?"},
      {775, "Quit to the menu?"},
      {403, "Challenge"},
      {404, "Results"},
      {405, "Collection"},
      {813, "Quit the game?"},
      // The options: the legend of the settings, the controller presets and
      // the pause window (0, and 39 its variant), the pages'
      // legends (34, 35 and their variants 73, 74), the main menu's help
      // and labels, the blank value, the pages, save and load.
      {0, "Arrow keys: choose   Z/Space: OK"},
      {39, "Arrow keys: choose   Z/Space: OK"},
      {34, "Z/Space: next page   X/Esc: back"},
      {73, "Z/Space: next page   X/Esc: back"},
      {35, "Z/Space: close   X/Esc: back"},
      {74, "Z/Space: close   X/Esc: back"},
      {231, "Read how to play."},
      {232, "Choose a controller preset."},
      {233, "Change the sound and play settings."},
      {234, "Save or load your settings."},
      {235, "Watch the opening scene."},
      {247, "Save your settings now."},
      {248, "Load your saved settings."},
      {249, "Save the game data."},
      {401, "---"},
      {502, "How to play"},
      {503, "Flying"},
      {504, "Steer with the left stick. Hold the boost button to fly faster and release it to slow down."},
      {505, "Shooting"},
      {506, "Press the fire button to shoot. Hold it to lock on to the targets under the reticle."},
      {507, "Page 1/3"},
      {508, "Basics"},
      {509, "Stages"},
      {510, "Goals"},
      {511, "Reach the end of each stage before the time runs out."},
      {512, "Page 2/3"},
      {513, "Rankings"},
      {514, "The faster you finish, the higher you rank."},
      {515, "Awards"},
      {516, "Finish stages and collect items to unlock awards and extras."},
      {517, "Page 3/3"},
      {522, "How to play"},
      {523, "Controller"},
      {524, "Settings"},
      {525, "Save / Load"},
      {526, "Opening scene"},
      {663, "Save settings"},
      {664, "Load settings"},
      {665, "Save game data"},
      {732, "Load your saved settings?"},
      {4, "Results"},  // the game overlay's strip, and 43 its variant
      {43, "Results"},
      {5, "X/Esc: back"},  // the results and collection screens' legend
      {44, "X/Esc: back"},
      {6, "Left/Right: craft   V: colour   Z/Space: go"},  // the selection scene's caption, and 45
      {45, "Left/Right: craft   V: colour   Z/Space: go"},
      {28, "Z/Space: continue"},  // the results screen's legend at a stage's end
      {67, "Z/Space: continue"},
      {218, "Left and right choose an item."},
      {781, "Every item is in the collection!"},
      {806, "Sending the results..."},
      // The ranking screen: its legends (29, 31 and their variants), the
      // views, the categories, the list's texts and the read's status.
      {29, "V: player card   Z/Space: continue"},
      {68, "V: player card   Z/Space: continue"},
      {31, "V: player card   Left/Right: view   X/Esc: back"},
      {70, "V: player card   Left/Right: view   X/Esc: back"},
      {262, "Fighter"},
      {266, "Bomber"},
      {270, "Scout"},
      {496, "Friends"},
      {497, "Around you"},
      {498, "Top players"},
      {499, "Entries:"},
      {500, "---"},
      {770, "Sign in to see the rankings."},
      {798, "Reading the rankings..."},
      {799, "The rankings could not be read."},
      {800, "Connect online to see the rankings."},
      {803, "Press the list button to see the rankings."},
      // The loading screen's caption (7, and 46 its variant): a tip while the
      // stage loads; the entry selection's help line over it (10, and 49).
      {7, "Tip: hold fire to lock on to the targets under the reticle."},
      {46, "Tip: hold fire to lock on to the targets under the reticle."},
      {10, "Left/Right: choose an entry   Z/Space: OK   X/Esc: back"},
      {49, "Left/Right: choose an entry   Z/Space: OK   X/Esc: back"},
      // The entry selection's number and the stage prompt's three lines.
      {229, "Left/Right: choose the number"},
      {492, "Continue"},
      {493, "Try again"},
      {494, "Give up"},
  };
  // The collection's cell descriptions, row by row: a wing emblem hidden
  // along each of ten stages, a badge for its S rank and a star for
  // finishing it without a hit.
  const char* rows[3][2] = {{"Wing emblem of stage ", ": hidden along the stage's course."},
                            {"Gold badge of stage ", ": finish the stage with an S rank."},
                            {"Star of stage ", ": finish the stage without being hit."}};
  for (uint32_t cell = 0; cell < 30; ++cell) {
    const auto& row = rows[cell / 10];
    texts[406 + cell] = row[0] + std::to_string(cell % 10 + 1) + row[1];
  }
  AddOptionsTexts(texts);
  AddGameOptionsTexts(texts);
  return texts;
}

}  // namespace korvend::tools
