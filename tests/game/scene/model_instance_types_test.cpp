// Walks the authored model-instance type table as the image writes it: every
// record a type reaches must be one the model-instance code can use without
// reading past it.

#include "game/scene/model_instance_types.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/player/player_type_words.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/attachment_effects.h"
#include "game/scene/effect_entries.h"
#include "game/scene/pivot_attachment_effects.h"
#include "game/scene/model_instance_life.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/title_image.h"
#include "tools/demo_craft_elements.h"
#include "tools/demo_sprite_packages.h"

namespace korvend::scene {
namespace {

const ModelInstanceTypeEntry& Entry(int32_t type) {
  return *GuestRecord<ModelInstanceTypeEntry>(kModelInstanceTypeTableAddress +
                                              static_cast<uint32_t>(type) * sizeof(ModelInstanceTypeEntry));
}

class ModelInstanceTypesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  // A list must end within the 65 nodes an override table can serve, keep
  // node ids inside that table, draw only elements of the model package and
  // give back every matrix level it pushes, never popping below its start.
  static void CheckNodeList(uint32_t list, const std::string& where, std::set<uint32_t>* ids) {
    const uint32_t package_elements = tools::DemoPackageElementCount(kModelSpritePackageSlot);
    int32_t depth = 0;
    int32_t count = 0;
    for (const SpriteModelNode* node = GuestRecord<SpriteModelNode>(list);; ++node, ++count) {
      ASSERT_LE(count, kSpriteModelNodeIdCount) << where << ": no end marker within 65 nodes";
      const int32_t element = node->element;
      if (element == kSpriteModelNodeListEnd) break;
      const std::string at = where + " node " + std::to_string(count);
      EXPECT_LT(node->node_id, static_cast<uint32_t>(kSpriteModelNodeIdCount)) << at;
      EXPECT_EQ(static_cast<uint32_t>(element) >> 16, kModelSpritePackageSlot) << at;
      EXPECT_LT(static_cast<uint32_t>(element) & 0xFFFF, package_elements) << at;
      if (node->random_table != 0) {
        const RandomSpriteTable& table = *GuestRecord<RandomSpriteTable>(node->random_table);
        ASSERT_GT(table.count, 0u) << at;
        ASSERT_LE(table.count, kRandomSpriteCapacity) << at;
        for (uint32_t k = 0; k < table.count; ++k) {
          EXPECT_EQ(table.elements[k] >> 16, kModelSpritePackageSlot) << at << " alternative " << k;
          EXPECT_LT(table.elements[k] & 0xFFFF, package_elements) << at << " alternative " << k;
        }
      }
      depth += 1 - node->pop_count;
      EXPECT_GE(depth, 0) << at << ": pops below the list's own level";
      ids->insert(node->node_id);
    }
    EXPECT_GT(count, 0) << where << ": empty list";
    EXPECT_EQ(depth, 0) << where << ": unbalanced pushes and pops";
  }

  // Node ids of the mode-0 list, after checking every list of the model.
  static std::set<uint32_t> CheckModel(uint32_t address, const std::string& where) {
    std::set<uint32_t> mode0;
    EXPECT_NE(address, 0u) << where << ": no model";
    if (address == 0) return mode0;
    const SpriteModel& model = *GuestRecord<SpriteModel>(address);
    EXPECT_NE(model.lists[0], 0u) << where << ": no mode-0 list";
    for (int32_t m = 0; m < kSpriteModelModeCount; ++m) {
      std::set<uint32_t> ids;
      if (model.lists[m] != 0) CheckNodeList(model.lists[m], where + " mode " + std::to_string(m), &ids);
      if (m == 0) mode0 = ids;
    }
    if (model.flags & kSpriteModelLevels) {
      EXPECT_GT(model.size_b, model.size_a) << where << ": level sizes out of order";
    }
    return mode0;
  }

  // Every model a type can select: the default one and the variant table's.
  static std::vector<uint32_t> ModelsOf(int32_t type) {
    const ModelInstanceTypeEntry& e = Entry(type);
    std::vector<uint32_t> models{e.default_model};
    if (e.variant_table == 0) return models;
    const ModelVariantTable& table = *GuestRecord<ModelVariantTable>(e.variant_table);
    const int32_t count = table.count;
    EXPECT_GT(count, 0) << "type " << type;
    EXPECT_LE(count, kModelVariantTableCapacity) << "type " << type;
    for (int32_t i = 0; i < kModelVariantTableCapacity; ++i) {
      if (i < count) {
        EXPECT_NE(table.models[i], 0u) << "type " << type << " variant element " << i;
        models.push_back(table.models[i]);
      } else {
        EXPECT_EQ(table.models[i], 0u) << "type " << type << " element " << i << " lies past the count";
      }
    }
    return models;
  }
};

TEST_F(ModelInstanceTypesTest, EveryTypeReachesUsableRecords) {
  const ModelInstanceTypeEntry& unused = Entry(0);
  EXPECT_EQ(unused.default_model, 0u);
  EXPECT_EQ(unused.variant_table, 0u);
  for (int32_t type = 1; type < kModelInstanceTypeCount; ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    const ModelInstanceTypeEntry& e = Entry(type);
    for (uint32_t model : ModelsOf(type)) CheckModel(model, "type " + std::to_string(type));
    EXPECT_NE(e.params, 0u);
    // Types 1-12 place meshes 1-12 of the resident group 7; the others none.
    EXPECT_EQ(e.transform_key, type <= 12 ? 7u << 6 | static_cast<uint32_t>(type) : 0u);
    ASSERT_NE(e.type_word, 0u);
    const uint32_t emit_list = GuestRecord<TypeEmitSlot>(e.type_word)->list;
    ASSERT_NE(emit_list, 0u);
    int32_t points = 0;
    while (GuestRecord<TypeEmitPoint>(emit_list + 20 * points)->marker != -1) ASSERT_LT(++points, 12);
    if (e.parts != 0) {
      const int records = type == 3 || type == 42 ? 2 : 1;
      for (int r = 0; r < records; ++r) {
        const ModelInstanceParts& parts = *GuestRecord<ModelInstanceParts>(e.parts + 24 * r);
        // The effect entries end within the instance's twelve slots, each
        // of a kind one of the two forms serves.
        if (parts.effect_entries != 0) {
          const InstanceEffectEntry* entries = GuestRecord<InstanceEffectEntry>(parts.effect_entries);
          int32_t count = 0;
          for (; entries[count].flags != kEffectEntryEnd; ++count) {
            ASSERT_LT(count, kEffectEntryCapacity) << "parts record " << r;
            EXPECT_LE(entries[count].kind, 7u) << "parts record " << r << ", entry " << count;
          }
        }
        // The points end within the two the feature keeps objects for.
        int32_t part_points = 0;
        while (GuestRecord<PartPoint>(parts.points)[part_points].marker != -1) {
          ASSERT_LT(++part_points, kPartPointCount + 1) << "parts record " << r;
        }
        // The attachments end within the list's capacity.
        int32_t attachments = 0;
        while (GuestRecord<PivotAttachmentEntry>(parts.pivot_attachments)[attachments].side != kPivotListEnd) {
          ASSERT_LT(++attachments, kPivotAttachmentCount) << "parts record " << r;
        }
        int32_t pairs = 0;
        while (GuestRecord<AttachmentEntry>(parts.attachments)[pairs].flags != kAttachmentListEnd) {
          ASSERT_LT(++pairs, kAttachmentCount) << "parts record " << r;
        }
      }
    }
  }
}

// The nodes the per-type draws and poses address must be in the mode-0 list
// of every model the type can select, or the pose has no effect.
TEST_F(ModelInstanceTypesTest, PosedNodesExistInEveryModel) {
  // The craft's wings and fin, which pose routines A, B and C turn, and its
  // fuselage, which the sprite-rectangle search looks for.
  const std::set<uint32_t> craft{kSpriteModelRootNodeId, 5, 6, 9};
  struct Row {
    std::vector<int32_t> types;
    std::set<uint32_t> nodes;
  };
  const Row rows[] = {
      {{1, 2, 3, 40, 41, 42}, craft},
      {{12, 14}, {29, 30}},
      {{15, 16}, {3, 4}},
      // The mount matrix of the emit points and type 24's poses.
      {{10, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30}, {49}},
      // The sprite-rectangle search looks for node 1 first.
      {{4, 10, 27, 33}, {kSpriteModelRootNodeId}},
  };
  for (const Row& row : rows) {
    for (int32_t type : row.types) {
      for (uint32_t model : ModelsOf(type)) {
        const std::set<uint32_t> ids = CheckModel(model, "type " + std::to_string(type));
        for (uint32_t node : row.nodes) EXPECT_TRUE(ids.count(node)) << "type " << type << " lacks node " << node;
      }
    }
  }
}

// The player's types draw the craft of the demo package: variant word n of
// the player selects colour variant n, whose five parts are that variant's
// elements, each a coloured box of its own colour.
TEST_F(ModelInstanceTypesTest, PlayerTypesDrawTheCraftInEachColourVariant) {
  const tools::SpriteModelSpec package = tools::DemoPackageModel(kModelSpritePackageSlot);
  ASSERT_EQ(package.elements.size(), tools::DemoPackageElementCount(kModelSpritePackageSlot));
  constexpr uint32_t kColourStream = 8;
  for (int32_t type : {1, 2, 3, 40, 41, 42}) {
    std::set<std::vector<float>> fuselage_colours;
    for (int32_t variant = 0; variant < static_cast<int32_t>(tools::kCraftVariants); ++variant) {
      const std::string where = "type " + std::to_string(type) + " variant " + std::to_string(variant);
      const GuestPtr<SpriteModel> model =
          SelectTypeModelData(type, static_cast<int32_t>(player::GetPlayerVariantWord(variant)), 0);
      ASSERT_TRUE(model) << where;
      std::vector<uint32_t> drawn;
      for (const SpriteModelNode* node = GuestRecord<SpriteModelNode>(model->lists[0]);
           node->element != kSpriteModelNodeListEnd; ++node) {
        drawn.push_back(static_cast<uint32_t>(int32_t{node->element}) & 0xFFFF);
      }
      std::vector<uint32_t> expected;
      for (uint32_t p = 0; p < tools::kCraftParts; ++p) {
        expected.push_back(tools::kCraftFirstElement + tools::kCraftParts * static_cast<uint32_t>(variant) + p);
      }
      ASSERT_EQ(drawn, expected) << where;
      for (uint32_t element : drawn) {
        const tools::SpriteElementSpec& spec = package.elements[element];
        EXPECT_EQ(spec.name.rfind("craft" + std::to_string(variant) + "_", 0), 0u) << where << ": " << spec.name;
        ASSERT_EQ(spec.parts.size(), 1u) << where << ": " << spec.name;
        const auto colours = spec.parts[0].streams.find(kColourStream);
        ASSERT_NE(colours, spec.parts[0].streams.end()) << where << ": " << spec.name << " has no colours";
        EXPECT_EQ(colours->second.size(), 4 * spec.parts[0].vertex_count) << where << ": " << spec.name;
      }
      const std::vector<float>& fuselage = package.elements[drawn[0]].parts[0].streams.at(kColourStream);
      fuselage_colours.insert(std::vector<float>(fuselage.begin(), fuselage.begin() + 3));
    }
    EXPECT_EQ(fuselage_colours.size(), tools::kCraftVariants) << "type " << type << ": variants share a colour";
  }
}

}  // namespace
}  // namespace korvend::scene
