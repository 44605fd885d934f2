// The node vectors the actors aim with: nodes made known in any order are
// each found by id, a second set replaces a node's vectors, an unknown id
// leaves out unchanged, and clearing forgets every node.

#include "game/nodes/task7_node_vectors.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <array>

namespace korvend::nodes {
namespace {

class Task7NodeVectorsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void TearDown() override { ClearTask7NodeVectors(); }
  std::array<float, 3> Read() const { return {out_[0], out_[1], out_[2]}; }

  GuestThreadContext thread_;
  GuestStackScratch scratch_{16};
  GuestPtr<be_f32> out_{scratch_.address()};
};

TEST_F(Task7NodeVectorsTest, EachNodeIsFoundByIdWhateverTheOrderItCameIn) {
  for (int32_t id : {40, -3, 7, 1000, 0}) {
    const float f = static_cast<float>(id);
    SetTask7NodeVectors(id, {f, 1, 2}, {f, 0, 0}, id == 7, {f, 9, 9});
  }
  SetTask7NodeVectors(40, {41, 1, 2}, {}, false, {});  // replaces node 40
  struct Case {
    int32_t id;
    std::array<float, 3> position, attached;
  };
  for (const Case& c : {Case{-3, {-3, 1, 2}, {-3, 1, 2}}, Case{0, {0, 1, 2}, {0, 1, 2}},
                        Case{7, {7, 1, 2}, {7, 9, 9}}, Case{40, {41, 1, 2}, {41, 1, 2}},
                        Case{1000, {1000, 1, 2}, {1000, 1, 2}}}) {
    ASSERT_EQ(GetTask7NodeVector(c.id, out_), 1) << c.id;
    EXPECT_EQ(Read(), c.position) << c.id;
    ASSERT_EQ(EvalTask7NodeVector(c.id, out_), 1) << c.id;
    EXPECT_EQ(Read(), c.attached) << c.id;
  }
  for (int i = 0; i < 3; ++i) out_[i] = 5.0f;
  for (int32_t id : {8, -4, 1001}) {
    EXPECT_EQ(GetTask7NodeVector(id, out_), 0) << id;
    EXPECT_EQ(EvalTask7NodeVector(id, out_), 0) << id;
    GetTask7NodeAngles(id, out_);
  }
  EXPECT_EQ(Read(), (std::array<float, 3>{5, 5, 5})) << "unknown ids leave out unchanged";

  GetTask7NodeVector(7, out_);  // the last found, then forgotten
  ClearTask7NodeVectors();
  EXPECT_EQ(GetTask7NodeVector(7, out_), 0);
  for (int32_t id : {1, 2, 8}) SetTask7NodeVectors(id, {8, 8, 8}, {}, false, {});
  EXPECT_EQ(GetTask7NodeVector(7, out_), 0) << "the last-found slot now holds node 8";
  EXPECT_EQ(GetTask7NodeVector(8, out_), 1);
}

}  // namespace
}  // namespace korvend::nodes
