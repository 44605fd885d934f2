#pragma once
// Writes scene-layer data files ("layer\\<name>.lyr") as the game loads them:
// every field little-endian, every link an offset from the file's start,
// every record 4-aligned and reached once. Layout: the header, the element
// table, then per element its timeline and its kind data with their
// channels and keys, the table block with its sprites, points and path, and
// all names last. Damage variants each break one rule the check enforces.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvend::tools {

struct LayerKeySpec {
  float time = 0.0f;
  float value = 0.0f;
  float in = 0.0f;
  float out = 0.0f;
};

struct LayerChannelSpec {
  std::vector<LayerKeySpec> keys;
};

// A channel going straight from v0 at t0 to v1 at t1, and one holding v.
LayerChannelSpec LayerRamp(float t0, float v0, float t1, float v1);
LayerChannelSpec LayerConstant(float v);

// An event's parameter words as the timeline reads them; two 16-bit fields
// share a word, the first in its low half. A non-empty name takes the
// place of the first word (types 1 and 2 or 4 with their header flag).
struct LayerEventSpec {
  int32_t trigger = 0;
  int32_t type = 0;
  int32_t value = 0;
  std::vector<uint32_t> params;
  std::string name;
};

using NodeChannels = std::array<LayerChannelSpec, 11>;

struct LayerNodeSpec {
  uint32_t flags = 0;
  uint32_t node_id = 0;
  int32_t sprite_id = -1;
  std::string name;
  std::array<float, 3> translation{};
  std::array<float, 3> rotation{};
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
  int32_t matrix_slot = -1;
  std::optional<NodeChannels> channels;
  std::vector<LayerNodeSpec> children;
};

struct LayerFigureNodeSpec {
  std::array<float, 3> translation{};
  std::array<float, 3> rotation{};
  std::array<float, 3> scale{1.0f, 1.0f, 1.0f};
  int32_t follows = -1;  // a model node, counted in pre-order over the file's models; -1 none
  std::optional<NodeChannels> channels;
};

struct LayerCameraSpec {
  int32_t id = 1;
  float lens = 1.0f;
  std::vector<LayerChannelSpec> channels;  // 8 to be animated
};

struct LayerTrackSpec {
  uint32_t key = 0;
  std::array<LayerChannelSpec, 2> channels;
};

struct LayerElementSpec {
  uint32_t kind = 3;
  std::string name;
  std::optional<std::vector<LayerEventSpec>> events;  // empty vector: a timeline of just its end
  bool no_data = false;
  LayerCameraSpec camera;             // kind 0
  std::optional<LayerNodeSpec> root;  // kind 1
  std::optional<int32_t> node_count;  // kind 1: the tree's count unless set
  uint32_t chain_flags = 0;           // kinds 2 and 11
  std::string figure_name;
  std::vector<LayerFigureNodeSpec> chain;
  std::vector<LayerChannelSpec> channels;  // kind 5: two; kind 10: one
  std::vector<LayerTrackSpec> tracks;      // kind 6
};

struct LayerSpriteSpec {
  std::string name;
  std::array<float, 3> position{};
  std::array<float, 3> rotation{};
};

struct LayerPointSpec {
  int16_t kind = 0;
  std::vector<LayerChannelSpec> channels;  // kind 1
  std::array<float, 3> point{};            // kind 0
};

struct SceneLayerSpec {
  uint32_t flags = 0x3;
  int32_t length = 120;
  float frame_rate = 30.0f;
  std::vector<LayerElementSpec> elements;
  std::vector<LayerSpriteSpec> sprites;
  std::vector<LayerPointSpec> points;
  std::optional<std::array<LayerChannelSpec, 6>> path;
};

// Where the writer put the records the damage variants change.
struct SceneLayerLayout {
  uint32_t elements = 0;
  uint32_t tables = 0;
  uint32_t first_event = 0;
  uint32_t camera = 0;
  uint32_t first_channel = 0;  // the first channel written with keys
  uint32_t tree_header = 0;
  uint32_t root_node = 0;
  uint32_t figure_node = 0;
  uint32_t track = 0;
  uint32_t sprites = 0;
  uint32_t points = 0;
  uint32_t point_data = 0;  // the first kind-0 point's floats
  uint32_t path = 0;
  uint32_t first_name = 0;
};

std::vector<uint8_t> WriteSceneLayer(const SceneLayerSpec& spec, SceneLayerLayout* layout = nullptr);

// The demo scene "show" of mode 9: two cameras and a switch channel, model
// trees named after the demo sprites, a class-named model with named parts
// and the special node, a figure, a marker following its channels, carriers
// of kinds 3, 4, 7, 8 and 9, events of every type with an action (motion,
// sound, overlay, selector, effect, the two ends, overlay with parameter,
// follow-up, object switches, timed records, fades, the marker's start),
// reference points and a path.
SceneLayerSpec DemoShowScene();

// The stage intro scenes of scene modes 28..36, "layer\\intro_a.lyr" on:
// modes 28..30 open the intro by player type, 31..36 follow. Each is a
// camera pass with a path over reference points, timed records of forms 1,
// 5 and 6 firing streak actors between them, type-8 effects of kinds 1,
// 32, 34, 38, 42, 100 and 101, and fades in and out.
inline constexpr int kIntroSceneCount = 9;
inline constexpr int kFirstIntroMode = 28;
extern const char* const kIntroSceneNames[kIntroSceneCount];
SceneLayerSpec DemoIntroScene(int index);

// A scene of one camera (id 1, lens 35) on its eight `channels` for
// `length` frames at 30 a second, fading in from black over its first
// `fade_frames` and out over its last.
SceneLayerSpec FadedCameraScene(std::vector<LayerChannelSpec> channels, int32_t length, int32_t fade_frames);

// The stage ending's scene of the ending's main modes, "layer\\ending.lyr":
// a camera pull-back of kEndingSceneLength frames with fades in and out.
inline constexpr int32_t kEndingSceneLength = 480;
extern const char* const kEndingSceneName;
SceneLayerSpec DemoEndingScene();

// The stage clear's scene of scene modes 24..26, "layer\\clear.lyr": a
// camera swing in front of the craft over kClearSceneLength frames (six
// seconds at its 30 frames a second), with fades in and out.
inline constexpr int32_t kClearSceneLength = 180;
extern const char* const kClearSceneName;
SceneLayerSpec DemoClearScene();

// One broken rule each; WriteDamagedSceneLayer applies it to the demo scene.
enum class SceneLayerDamage {
  kShortFile,
  kElementCountNegative,
  kElementCountHuge,
  kElementsOutside,
  kTablesMisaligned,
  kEventLengthShort,
  kEventTooShortForType,
  kEventListUnended,
  kEventNameOverlapsRecords,
  kKeyCountHuge,
  kKeysOutside,
  kCameraChannelCountNegative,
  kCameraReachedTwice,
  kNodeCountDiffers,
  kTreeLoops,
  kTreeTooDeep,
  kChildrenMissing,
  kMatrixSlotOutOfRange,
  kFigureChainLoops,
  kFigureFollowsNoNode,
  kTrackChannelsOutside,
  kSpriteNameOutside,
  kPointOutside,
  kPathOutside,
  kNodeNameUnterminated,
  kPointTooFewChannels,
};
inline constexpr int kSceneLayerDamageCount = 26;
const char* SceneLayerDamageName(SceneLayerDamage damage);
std::vector<uint8_t> WriteDamagedSceneLayer(SceneLayerDamage damage);

}  // namespace korvend::tools
