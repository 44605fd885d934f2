// The scene-layer data file: the check on the loaded bytes, the conversion
// into guest order, and the load through the real loader.

#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/tasks/key_curve.h"
#include "generated/default/guest_string.h"
#include "tests/game/stage/scene_layer_fixture.h"
#include "tests/support/demo_figure_package.h"
#include "tests/support/demo_sprite_rigs.h"
#include "tests/support/fresh_loader.h"
#include "tests/support/game_data_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <string>

namespace korvend::stage::test {
namespace {

using tools::LayerChannelSpec;
using tools::LayerElementSpec;
using tools::LayerEventSpec;
using tools::SceneLayerDamage;
using tools::SceneLayerSpec;

// Writes scene-layer files from specs and follows them through the check, the conversion and the
// loading task. The check reads the raw bytes and answers whether they are acceptable, with a
// reason if not. The conversion then rewrites the block in place, swapping values to guest order
// and turning file offsets into addresses, so it may be applied to a block just once. The helpers
// here read the converted block as guest records, while the load tests request a mode, step the
// task and watch its state and data file.
template <typename T>
T& At(uint32_t address) {
  return *GuestRecord<T>(address);
}
// Reads in guest order, so a word that the conversion skipped comes back with its bytes reversed.
// Several cases below use that to prove a word was left alone.
uint32_t Word(uint32_t address) { return At<be_u32>(address); }

const LayerFileHeader& Header(uint32_t file) { return At<LayerFileHeader>(file); }
// Relies on the table offset having been turned into an address, so it works on converted files
// alone. Entries are 16 bytes apart, and the index is not checked.
const ElementEntry& Entry(uint32_t file, int i) {
  return At<ElementEntry>(Header(file).elements + 16u * static_cast<uint32_t>(i));
}

TEST_F(SceneLayerTest, TheDemoSceneIsAcceptedAndReadsInGuestOrderAfterConversion) {
  const SceneLayerSpec spec = tools::DemoShowScene();
  const uint32_t file = Converted(spec);
  const LayerFileHeader& h = Header(file);
  EXPECT_EQ(h.flags, 0x3u);
  EXPECT_EQ(h.length, 120);
  EXPECT_EQ(h.frame_rate, 30.0f);
  ASSERT_EQ(h.element_count, static_cast<int32_t>(spec.elements.size()));
  const CameraEntry& camera = At<CameraEntry>(Entry(file, 1).data);
  EXPECT_EQ(camera.camera_id, 2);
  EXPECT_EQ(camera.channel_count, 8);
  const tasks::KeyCurve& x = At<tasks::KeyCurve>(camera.channels);
  // The curve can be evaluated only if its keys pointer, times and values were all converted. At
  // frame 60 the camera's first channel gives 60.
  EXPECT_NEAR(tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(camera.channels), 60.0f), 60.0f, 1e-3f)
      << "keys rebased";
  EXPECT_EQ(x.header, 2u);
  const ModelTreeHeader& tree = At<ModelTreeHeader>(Entry(file, 3).data);
  EXPECT_EQ(tree.node_count, 4);
  EXPECT_EQ(ReadGuestString(At<ModelNodeRecord>(tree.root).name), "pkg20_00");
  EXPECT_EQ(ReadGuestString(Entry(file, 5).name), "ship1_a");
  // The type-1 event: its name rebased (header flag 0x1), its words in guest order.
  const uint32_t motion = Entry(file, 5).events;
  EXPECT_EQ(At<ElementEvent>(motion).type, 1);
  EXPECT_EQ(ReadGuestString(Word(motion + 16)), "ship1_a");
  EXPECT_EQ(Word(motion + 24), 20u);
  EXPECT_EQ(At<be_f32>(motion + 28), 1.0f);
  const TableBlock& tables = At<TableBlock>(h.tables);
  EXPECT_EQ(ReadGuestString(At<SpriteEntry>(tables.sprites).name), "pkg20_00");
  EXPECT_EQ(At<SpriteEntry>(tables.sprites).position[2], 3.0f);
  const ReferencePointEntry& point = At<ReferencePointEntry>(tables.points);
  EXPECT_EQ(point.kind, 0);
  EXPECT_EQ(At<be_f32>(point.data), 10.0f) << "a kind-0 point's floats are converted with it";
  EXPECT_EQ(At<be_f32>(point.data + 8), 5.0f);
  // Point entries are 8 bytes each, so this is the second one, an animated point with three
  // channels.
  EXPECT_EQ(At<ReferencePointEntry>(tables.points + 8).channel_count, 3);
  // The path's curves hang off the table block and not off an element, so they show that the
  // conversion follows that branch as well.
  EXPECT_NEAR(tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(tables.path_channels), 60.0f), 50.0f, 1e-3f);
}

// A small file, converted, word for word.
TEST_F(SceneLayerTest, ASmallFileConvertsToTheExpectedWords) {
  SceneLayerSpec spec;
  spec.flags = 0;
  spec.length = 10;
  spec.frame_rate = 2.0f;
  LayerElementSpec sw;
  sw.kind = 10;
  sw.channels = {LayerChannelSpec{{{0.0f, 2.0f, 0.0f, 0.5f}}}};
  // The event has trigger 3, type 9, value 4 and one parameter. Its stored length is then 4 + 1 =
  // 5 words.
  sw.events = std::vector<LayerEventSpec>{{3, 9, 4, {7}, ""}};
  spec.elements = {sw};
  const std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
  // In file order these are the header, one element, the timeline of five event words and an end
  // word, one channel, one key and the table block. The sum is 124 bytes, the 31 words listed
  // below.
  ASSERT_EQ(bytes.size(), 40u + 16u + 24u + 8u + 16u + 20u);
  const uint32_t file = InGuest(bytes);
  ConvertSceneLayerFile(file);
  const uint32_t f = file;
  // The block positions follow from the sizes above: the element at 40, the timeline at 56, the
  // channel at 80, its key at 88 and the table block at 104. Offsets become addresses by adding f,
  // while the empty ones in the header, the element and the table block stay 0.
  const uint32_t expected[] = {0,
                               0,
                               0,
                               10,
                               std::bit_cast<uint32_t>(2.0f),
                               1,
                               f + 40,
                               f + 104,
                               0,
                               0,  // header
                               10,
                               f + 80,
                               f + 56,
                               0,  // the element
                               3,
                               9,
                               4,
                               5,
                               7,
                               0xFFFFFFFFu,  // its timeline
                               1,
                               f + 88,  // the channel
                               0,
                               std::bit_cast<uint32_t>(2.0f),
                               0,
                               std::bit_cast<uint32_t>(0.5f),  // its key
                               0,
                               0,
                               0,
                               0,
                               0};  // the table block
  // Covers the whole file, so a word converted twice or not at all is caught wherever it lies.
  for (size_t k = 0; k < std::size(expected); ++k)
    EXPECT_EQ(Word(file + 4u * static_cast<uint32_t>(k)), expected[k]) << "word " << k;
}

// One row of the table test: make fills a spec that has no elements, and check reads the converted
// file at the guest address it is given.
struct EdgeCase {
  const char* name;
  std::function<void(SceneLayerSpec&)> make;
  std::function<void(uint32_t file)> check;
};

// An element that serves just to hold a timeline, for the cases about single event types.
LayerElementSpec Carrier(std::vector<LayerEventSpec> events) {
  LayerElementSpec e;
  e.kind = 3;
  e.events = std::move(events);
  return e;
}

TEST_F(SceneLayerTest, ConversionEdgeCases) {
  const EdgeCase cases[] = {
      {"no elements: the element offset stays, the table block converts",
       [](SceneLayerSpec& s) {
         s.sprites = {{"a", {1.0f, 2.0f, 3.0f}, {}}};
       },
       [](uint32_t f) {
         // Offset 0 means there is no table here, so the load address must not be added to it.
         EXPECT_EQ(Header(f).elements, 0u);
         EXPECT_EQ(At<TableBlock>(Header(f).tables).sprite_count, 1);
       }},
      {"a timeline of only its end word keeps that word", [](SceneLayerSpec& s) { s.elements = {Carrier({})}; },
       [](uint32_t f) { EXPECT_EQ(Word(Entry(f, 0).events), 0xFFFFFFFFu); }},
      {"type 16, sub-type 5, length 7: +20 and +24 convert",
       [](SceneLayerSpec& s) {
         // The first parameter packs two 16-bit halves, 5 in the low one and 6 in the high one.
         // Three parameters make the length 4 + 3 = 7.
         s.elements = {Carrier({{0, 16, 0, {5u | 6u << 16, 11, 12}, ""}})};
       },
       [](uint32_t f) {
         const uint32_t e = Entry(f, 0).events;
         // The halves are swapped one by one and keep their places. Swapping the whole word would
         // put 6 at +16 and 5 at +18.
         EXPECT_EQ(At<be_u16>(e + 16), 5u);
         EXPECT_EQ(At<be_u16>(e + 18), 6u);
         EXPECT_EQ(Word(e + 20), 11u);
         EXPECT_EQ(Word(e + 24), 12u);
       }},
      {"type 16, sub-type 5, length 8: only the two halves convert",
       [](SceneLayerSpec& s) {
         // Four parameters make the length 8. The sub-type is the same as in the case before, so
         // the length alone decides whether the later words convert.
         s.elements = {Carrier({{0, 16, 0, {5u, 11, 12, 13}, ""}})};
       },
       [](uint32_t f) {
         const uint32_t e = Entry(f, 0).events;
         EXPECT_EQ(At<be_u16>(e + 16), 5u);
         EXPECT_EQ(Word(e + 20), __builtin_bswap32(11u)) << "left as stored";
       }},
      {"type 17 of length 4: only its header",
       [](SceneLayerSpec& s) {
         // The second event is there to show where the walk goes on after an event without
         // parameters.
         s.elements = {Carrier({{1, 17, 2, {}, ""}, {5, 9, 0, {3}, ""}})};
       },
       [](uint32_t f) {
         const uint32_t e = Entry(f, 0).events;
         EXPECT_EQ(At<ElementEvent>(e).length, 4);
         // Four words are 16 bytes, so the next event starts at +16. Its trigger reads 5 only if
         // the walk stepped by the stored length and did not treat that word as a parameter.
         EXPECT_EQ(At<ElementEvent>(e + 16).trigger, 5);
       }},
      {"type 1 without header flag 0x1: its words convert, +16 is no name",
       [](SceneLayerSpec& s) {
         s.flags = 0;
         // The value 0x44 stands where a name offset would be if the flag were set. The 20 and the
         // 1.5 after it land at +24 and +28.
         s.elements = {Carrier({{0, 1, 0, {0x44, 1, 20, std::bit_cast<uint32_t>(1.5f), 0}, ""}})};
       },
       [](uint32_t f) {
         const uint32_t e = Entry(f, 0).events;
         // A rebased word would read as the load address plus 0x44.
         EXPECT_EQ(Word(e + 16), 0x44u) << "not rebased";
         EXPECT_EQ(Word(e + 24), 20u);
         EXPECT_EQ(At<be_f32>(e + 28), 1.5f);
       }},
      {"type 2 without header flag 0x2 stays as stored",
       [](SceneLayerSpec& s) {
         s.flags = 0;
         s.elements = {Carrier({{0, 2, 0, {0x1234}, ""}})};
       },
       [](uint32_t f) { EXPECT_EQ(Word(Entry(f, 0).events + 16), __builtin_bswap32(0x1234u)); }},
      {"a marker chain without nodes still rebases its name",
       [](SceneLayerSpec& s) {
         LayerElementSpec m;
         m.kind = 11;
         m.figure_name = "mark";
         s.elements = {m};
       },
       [](uint32_t f) { EXPECT_EQ(ReadGuestString(At<FigureChainHeader>(Entry(f, 0).data).figure_name), "mark"); }},
      {"a figure chain without nodes rebases its name too",
       [](SceneLayerSpec& s) {
         LayerElementSpec m;
         m.kind = 2;
         m.figure_name = "rig";
         s.elements = {m};
       },
       [](uint32_t f) {
         // No nodes means that the first-node word stays 0, yet the name is still usable, so the
         // two do not depend on each other.
         const FigureChainHeader& h = At<FigureChainHeader>(Entry(f, 0).data);
         EXPECT_EQ(h.first, 0u);
         EXPECT_EQ(ReadGuestString(h.figure_name), "rig");
       }},
      {"a figure chain with nodes but no name has its name rebased to the load address",
       [](SceneLayerSpec& s) {
         LayerElementSpec m;
         m.kind = 2;
         m.chain = {tools::LayerFigureNodeSpec{}};
         s.elements = {m};
       },
       [](uint32_t f) {
         const FigureChainHeader& h = At<FigureChainHeader>(Entry(f, 0).data);
         EXPECT_NE(h.first, 0u);
         // For a figure chain with nodes the load address is added without a test for 0. The name
         // then points at the first byte of the file, which the refusal test for nameless figures
         // builds on.
         EXPECT_EQ(h.figure_name, f) << "offset 0 plus the load address";
       }},
      {"a marker chain with nodes but no name keeps its name word at 0",
       [](SceneLayerSpec& s) {
         LayerElementSpec m;
         m.kind = 11;
         m.chain = {tools::LayerFigureNodeSpec{}};
         s.elements = {m};
       },
       [](uint32_t f) {
         const FigureChainHeader& h = At<FigureChainHeader>(Entry(f, 0).data);
         EXPECT_NE(h.first, 0u);
         // Marker chains differ from figure chains here: a name offset of 0 is recognised and
         // kept.
         EXPECT_EQ(h.figure_name, 0u);
       }},
      {"a node without channels still converts its three children",
       [](SceneLayerSpec& s) {
         LayerElementSpec m;
         m.kind = 1;
         tools::LayerNodeSpec root;
         // The children get the ids 10, 11 and 12, so that a record read from the wrong place
         // gives a wrong id.
         for (uint32_t k = 0; k < 3; ++k) {
           tools::LayerNodeSpec child;
           child.node_id = 10 + k;
           root.children.push_back(child);
         }
         m.root = root;
         s.elements = {m};
       },
       [](uint32_t f) {
         const ModelNodeRecord& root = At<ModelNodeRecord>(At<ModelTreeHeader>(Entry(f, 0).data).root);
         EXPECT_EQ(root.channels, 0u);
         ASSERT_EQ(root.child_count, 3);
         // Node records are 68 bytes, which puts the third child at 2 * 68. Checking the last one
         // shows that the walk over the children reaches the end even though the root has no
         // channels.
         EXPECT_EQ(At<ModelNodeRecord>(root.children + 2 * 68).node_id, 12u);
         EXPECT_EQ(At<ModelNodeRecord>(root.children + 2 * 68).scale[1], 1.0f);
       }},
      {"a camera channel without keys still has its keys offset rebased",
       [](SceneLayerSpec& s) {
         LayerElementSpec c;
         c.kind = 0;
         c.camera.channels = {LayerChannelSpec{}};
         s.elements = {c};
       },
       [](uint32_t f) {
         const CameraEntry& c = At<CameraEntry>(Entry(f, 0).data);
         // The keys word is rebased without a test for 0, so after conversion a pointer that is
         // not null does not mean that the channel has keys.
         EXPECT_EQ(At<tasks::KeyCurve>(c.channels).keys.address(), f) << "offset 0 plus the load address";
       }},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneLayerSpec spec;
    // Each case starts from an empty element list, whatever a default spec holds, so the element
    // indices in the checks are the case's own.
    spec.elements.clear();
    c.make(spec);
    c.check(Converted(spec));
  }
}

// A figure without a name reads its name at the file's first byte, the top
// byte of the header's flags in guest order: a file whose flags leave no
// empty text there is refused.
TEST_F(SceneLayerTest, ANamelessFigureIsRefusedWhenTheHeaderFlagsWouldReadAsItsName) {
  SceneLayerSpec spec;
  LayerElementSpec figure;
  figure.kind = 2;
  figure.chain = {tools::LayerFigureNodeSpec{}};
  spec.elements = {figure};
  // In guest order the first byte of this value is 0x41, the letter A, followed by a zero, so the
  // missing name would read as "A". Flags with a zero top byte give an empty text instead.
  spec.flags = 0x41000003u;
  const std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
  const LayerFileCheck check = CheckSceneLayerFile(bytes.data(), static_cast<uint32_t>(bytes.size()));
  EXPECT_FALSE(check.ok);
  EXPECT_THAT(check.failure, testing::HasSubstr("figure without a name reads the header flags"));
}

// A type-16 event reads its sub-type from its first parameter, which a
// four-word event does not have: cut off after such an event's header, the
// file is refused without a read past its end (the bytes are held exactly,
// so the sanitizer lane sees any such read).
TEST_F(SceneLayerTest, AFourWordTypeSixteenEventAtTheFilesEndIsRefusedWithoutReadingPastIt) {
  SceneLayerSpec spec;
  LayerElementSpec e;
  e.kind = 3;
  // The values 7 and 0x5A5A make the header easy to recognise, so the search below finds the event
  // itself and not some other run of words.
  e.events = std::vector<LayerEventSpec>{{7, 16, 0x5A5A, {}, ""}};
  spec.elements = {e};
  std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
  // Must match what the writer stores for the event above. The length is 4 because there are no
  // parameters.
  const uint32_t header[4] = {7u, 16u, 0x5A5Au, 4u};  // trigger, type, value, length in words
  const auto found = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(header),
                                 reinterpret_cast<const uint8_t*>(header) + sizeof(header));
  ASSERT_NE(found, bytes.end()) << "the event's header is in the file";
  // Ends right behind the length word, which drops the timeline's end word too. The sub-type would
  // be the very next read.
  std::vector<uint8_t> cut(bytes.begin(), found + sizeof(header));
  cut.shrink_to_fit();
  // The refusal has to come from the length of 4, found before the sub-type is looked at. Testing
  // the sub-type first would read beyond the vector.
  const LayerFileCheck check = CheckSceneLayerFile(cut.data(), static_cast<uint32_t>(cut.size()));
  EXPECT_FALSE(check.ok);
  EXPECT_THAT(check.failure, testing::HasSubstr("event too short for its type"));
}

// An overlay event names a music code that is read as seven bytes; names are
// written last, so a shorter last name leaves the code running past the file.
TEST_F(SceneLayerTest, AnOverlaysMusicCodeMustFitInsideTheFile) {
  const struct {
    const char* code;
    bool accepted;
  } cases[] = {{"A12B345", true}, {"A12", false}};
  // The first code has exactly seven characters. The second takes four bytes with its terminator,
  // so reading seven would go three bytes past the end if nothing follows it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SceneLayerSpec spec;
    spec.elements = {Carrier({{0, 4, 0, {0}, c.code}})};
    const std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
    const LayerFileCheck check = CheckSceneLayerFile(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(check.ok, c.accepted) << check.failure;
    if (!c.accepted) {
      EXPECT_THAT(check.failure, testing::HasSubstr("overlay music code runs past the file"));
    }
  }
}

class SceneLayerLoadTest : public SceneLayerTest {
 protected:
  void SetUp() override {
    SceneLayerTest::SetUp();
    loader_ = std::make_unique<korvend::test::FreshLoader>();
    rigs_ = std::make_unique<korvend::test::DemoSpriteRigs>();
    // A fatal failure here makes the framework skip the test body, so no test runs without its
    // sprite rigs.
    ASSERT_EQ(rigs_->Error(), "");
    korvend::test::WriteDemoFigurePackage(folder_);
  }
  void TearDown() override {
    loader_.reset();
    SceneLayerTest::TearDown();
    rigs_.reset();
  }
  // Writes the file that the show mode loads, so it has to be called before the step that starts
  // the mode. Writing again replaces the scene for the next request.
  void WriteShow(const std::vector<uint8_t>& bytes) { folder_.Write("layer/show.lyr", bytes); }

  korvend::test::GameDataFolder folder_;
  std::unique_ptr<korvend::test::FreshLoader> loader_;
  std::unique_ptr<korvend::test::DemoSpriteRigs> rigs_;
};

TEST_F(SceneLayerLoadTest, ModeNineLoadsBuildsAndRunsTheDemoScene) {
  WriteShow(tools::WriteSceneLayer(tools::DemoShowScene()));
  SetSceneLayerMode(kShowSceneMode);
  // One step covers the load, the build and the first frame: the state is already running and the
  // time stands at 1.
  Step();
  ASSERT_EQ(work_->state, kLayerRunning);
  ASSERT_NE(work_->data_file, 0u);
  EXPECT_EQ(work_->element_count, 15);
  EXPECT_EQ(work_->camera_count, 2);
  // The end frame is the 120 from the file's length field.
  EXPECT_EQ(work_->end_frame, 120.0f);
  EXPECT_EQ(work_->time, 1.0f);
  EXPECT_EQ(GetSceneLayerMode(), kShowSceneMode);
  // From time 1 the scene needs about 119 more steps to reach frame 120. The rest leaves room for
  // the stop and for the update that clears the last mode.
  Step(130);
  EXPECT_EQ(work_->state, kLayerIdle) << "the scene ran to its end and stopped";
  EXPECT_EQ(work_->last_mode, 0) << "cleared by the next update";
  EXPECT_EQ(work_->data_file, 0u);
  EXPECT_EQ(work_->element_count, 0);
}

// The check that refuses each damage, in the damages' order.
constexpr const char* kRefusals[tools::kSceneLayerDamageCount] = {"header outside",
                                                                  "element count out of range",
                                                                  "element count out of range",
                                                                  "element table outside",
                                                                  "table block outside",
                                                                  "event length out of range",
                                                                  "event too short for its type",
                                                                  "event list not ended",
                                                                  "string overlaps a converted record",
                                                                  "channel key count out of range",
                                                                  "channel keys outside",
                                                                  "camera channel count out of range",
                                                                  "camera outside the file or reached twice",
                                                                  "model tree node count differs",
                                                                  "model node outside the file or reached twice",
                                                                  "model tree deeper than 64",
                                                                  "node children missing",
                                                                  "node matrix slot out of range",
                                                                  "figure node outside the file or reached twice",
                                                                  "figure node follows no model node",
                                                                  "channel outside the file",
                                                                  "sprite name not terminated",
                                                                  "point outside the file",
                                                                  "channel outside the file",
                                                                  "node name not terminated",
                                                                  "animated point 1 with 1 of its three position channels"};

TEST_F(SceneLayerLoadTest, EveryHostileFileIsRefusedUnchangedAndStopsTheScene) {
  for (int d = 0; d < tools::kSceneLayerDamageCount; ++d) {
    const auto damage = static_cast<SceneLayerDamage>(d);
    SCOPED_TRACE(tools::SceneLayerDamageName(damage));
    const std::vector<uint8_t> bytes = tools::WriteDamagedSceneLayer(damage);
    // Kept for the comparison after the check, which has to leave the bytes as they are even when
    // it refuses them.
    const std::vector<uint8_t> copy = bytes;
    const LayerFileCheck check = CheckSceneLayerFile(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_FALSE(check.ok);
    // Searching backwards from position 0 can match at the start alone, so the message has to
    // begin with the expected reason. The list has to stay in the order of the damages, as d
    // indexes both.
    EXPECT_EQ(check.failure.rfind(kRefusals[d], 0), 0u) << check.failure;
    EXPECT_NE(check.failure.find("offset"), std::string::npos) << check.failure;
    EXPECT_EQ(bytes, copy);
    // The same bytes then go through the real loader, to show that the task makes use of the check
    // and keeps no data from a refused file.
    WriteShow(bytes);
    SetSceneLayerMode(kShowSceneMode);
    Step();
    EXPECT_EQ(work_->state, kLayerStop);
    EXPECT_EQ(work_->data_file, 0u);
    EXPECT_EQ(work_->element_count, 0);
    // The stop takes a step of its own. The layer has to be idle again before the next round,
    // since a mode requested while one runs is ignored.
    Step();
    EXPECT_EQ(work_->state, kLayerIdle);
  }
}

TEST_F(SceneLayerTest, AnImageHeldBlockIsUsedAsItIs) {
  const uint32_t file = Converted(tools::DemoShowScene());
  std::vector<uint8_t> before(4096);
  std::memcpy(before.data(), vela::GuestMemory::HostAddress(file), before.size());
  // Ties mode 5 to the block in memory, so the step below needs no file. The block has already
  // been converted, which is the form this path expects.
  SetImageMode(5, file);
  SetSceneLayerMode(5);
  Step();
  EXPECT_EQ(work_->state, kLayerRunning);
  // The same address means that the layer works on the block directly and did not make a copy.
  EXPECT_EQ(work_->data_file, file);
  EXPECT_EQ(work_->element_count, 15);
  // A second conversion would swap the bytes back, and 120 would read as 0x78000000.
  EXPECT_EQ(Header(file).length, 120) << "not converted a second time";
  SetSceneLayerMode(5);  // ignored while it runs
  // The stop request is carried out within one step here, from running straight to idle.
  RequestSceneLayerStop();
  Step();
  EXPECT_EQ(work_->state, kLayerIdle);
}

}  // namespace
}  // namespace korvend::stage::test
