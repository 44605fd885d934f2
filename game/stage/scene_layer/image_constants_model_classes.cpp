/*
 * Fills the two parallel tables that turn a model class name into what it makes. An entry's
 * position is the only link between them, so a name and its row must be added, moved or removed
 * together.
 */
#include "game/stage/scene_layer/image_constants_model_classes.h"

namespace korvend::stage {

// The lettered names run a, c, b, which is why the variant indices in the rows run 0, 2, 1.
ImageConstant<ModelClassNames> kModelClassNames{
    "kModelClassNames",
    {{{{"ship1_a"}, {"ship1_c"},   {"ship1_b"},   {"craft40_a"}, {"craft40_c"}, {"craft40_b"}, {"ship3_a"},
       {"ship3_c"}, {"ship3_b"},   {"craft42_a"}, {"craft42_c"}, {"craft42_b"}, {"ship2_a"},   {"ship2_c"},
       {"ship2_b"}, {"craft41_a"}, {"craft41_c"}, {"craft41_b"}, {"beacon5"},   {"beacon8"},   {"gate11"},
       {"prop_a"},  {"prop_b"},    {"tower17"},   {"listed"}}}}};

namespace {

constexpr uint32_t kShip = 0x118000;
constexpr uint32_t kCraft = 0x108000;

}  // namespace

// Name 4 counted from zero, "craft40_c", belongs to row 4: craft bits, model type 40, no player
// variant, variant index 2. The rows of "prop_a", "prop_b" and "listed" have type 0, so they name
// no model.
const std::array<ModelClassRow, kModelClassCount> kModelClassRows{{
    {kShip, 1, true, 0, 0x301},    {kShip, 1, true, 2, 0x301},    {kShip, 1, true, 1, 0x301},
    {kCraft, 40, false, 0, 0x301}, {kCraft, 40, false, 2, 0x301}, {kCraft, 40, false, 1, 0x301},
    {kShip, 3, true, 0, 0x301},    {kShip, 3, true, 2, 0x301},    {kShip, 3, true, 1, 0x301},
    {kCraft, 42, false, 0, 0x301}, {kCraft, 42, false, 2, 0x301}, {kCraft, 42, false, 1, 0x301},
    {kShip, 2, true, 0, 0x301},    {kShip, 2, true, 2, 0x301},    {kShip, 2, true, 1, 0x301},
    {kCraft, 41, false, 0, 0x301}, {kCraft, 41, false, 2, 0x301}, {kCraft, 41, false, 1, 0x301},
    {kCraft, 5, false, 0, 0x302},  {kCraft, 8, false, 0, 0x302},  {kCraft, 11, false, 0, 0x301},
    {kCraft, 0, false, 0, 0},      {kCraft, 0, false, 0, 0},      {kCraft, 17, false, 0, 0x302},
    {0x100000, 0, false, 0, 0},
}};

}  // namespace korvend::stage
