// Writes the seed corpus of one fuzz target: small valid and nearly valid
// inputs from which the fuzzer starts.
//   make_fuzz_seeds <kind> <folder>

#include "tools/archive_writer.h"
#include "tools/backward_lz_writer.h"
#include "tools/block_stream_writer.h"
#include "tools/layer2_stream_writer.h"
#include "tools/wav_writer.h"
#include "tools/column_table_writer.h"
#include "tools/sample_data_writer.h"
#include "tools/sound_package_writer.h"
#include "tools/char_map_writer.h"
#include "tools/demo_screen_effect_pack.h"
#include "tools/draw_data_writer.h"
#include "tools/save_file_writer.h"
#include "tools/model_package_writer.h"
#include "tools/sprite_anim_writer.h"
#include "tools/collision_group_writer.h"
#include "tools/scene_layer_writer.h"
#include "tools/stream_audio_writer.h"
#include "tools/stream_bank_writer.h"
#include "tools/node_data_writer.h"
#include "tools/rig_data_writer.h"
#include "tools/scene_package_writer.h"
#include "tools/sprite_package_writer.h"
#include "tools/name_directory_writer.h"
#include "tools/program_archive_writer.h"
#include "tools/curve_set_writer.h"
#include "tools/demo_sound_banks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A text file as the game loads it: big-endian offsets ended by zero, then the
// strings they point at.
Bytes TextFile(uint32_t entries) {
  Bytes bytes((entries + 1) * 4, 0);
  for (uint32_t id = 0; id < entries; ++id) {
    PutWord(bytes, id * 4, static_cast<uint32_t>(bytes.size()));
    std::string text = "text " + std::to_string(id);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
  return bytes;
}

Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The first byte of a conversion or formatting input is the size of the
// output; the rest is the text.
Bytes Sized(uint8_t size, std::string_view text) {
  Bytes bytes(text.size() + 1);
  bytes[0] = size;
  std::copy(text.begin(), text.end(), bytes.begin() + 1);
  return bytes;
}

std::vector<Bytes> TextConversionSeeds() {
  return {Sized(64, "Stage 1"), Sized(4, "caf\xC3\xA9 \xE3\x81\x82"), Sized(32, "\x82\xA0\x82\xA2 sjis"),
          Sized(0, ""), Sized(8, "\xC3")};
}

// Text layout inputs: settings and width bytes in front of a text.
Bytes Laid(uint8_t settings, uint8_t width, std::string_view text) {
  Bytes bytes = Sized(width, text);
  bytes.insert(bytes.begin(), settings);
  return bytes;
}

std::vector<Bytes> TextLayoutSeeds() {
  return {Laid(0x00, 0, "Stage 1\nTime 00:00"), Laid(0x01, 40, "the quick brown fox jumps over the lazy dog"),
          Laid(0x06, 20, "\x02" "centred\n\x03right\tand\x01half\x04narrow"),
          Laid(0x0B, 2, "caf\xC3\xA9 \xE3\x81\x82\xE3\x80\x82 wide"), Laid(0x12, 30, "\x82\xA0\x82\xA2 sjis"),
          Laid(0x03, 1, "unbreakablewordwiderthanthebox and more"), Laid(0x00, 10, "\xC3")};
}

std::vector<Bytes> TextFormatSeeds() {
  return {Sized(64, "%d %f %s %u"), Sized(8, "%-08.3d|%+e|%10.4s|%#x"), Sized(16, "%I64d %lld %hx %c %p %%"),
          Sized(4, "%*.*g"), Sized(32, "%n %s %s %s %s")};
}

std::vector<Bytes> GamePathSeeds() {
  return {FromText("game:\\default.xex"), FromText("D:\\DATA\\stage01.BIN"), FromText("data/sound/se.bin"),
          FromText("..\\outside.bin"), FromText("up\\outside.bin"), FromText("escape.bin"),
          FromText("/etc/passwd"), FromText("c:\\windows"), FromText("alias.xex")};
}

std::vector<Bytes> AchievementRecordSeeds() {
  return {FromText("7\n"), FromText("1\n3\n7\n"), FromText("12\nbad\n\n4294967295\n4294967296\n"),
          FromText("5")};
}

std::vector<Bytes> TextFileSeeds() {
  Bytes truncated = TextFile(818);
  truncated.resize(truncated.size() / 2);
  return {TextFile(818), TextFile(817), truncated};
}

// Whole archives: plain, mixed with gzip members of several header forms, an
// empty directory, and one cut short inside its directory.
std::vector<Bytes> ArchiveSeeds() {
  using korvend::tools::ArchiveFile;
  using korvend::tools::ArchiveKind;
  Bytes text = FromText("stage actor model sprite light stage actor model sprite light\n");
  std::vector<ArchiveFile> plain = {{.name = "a.bin", .data = {1, 2, 3}}, {.name = "Dir\\B.TXT", .data = text}};
  std::vector<ArchiveFile> mixed = {
      {.name = "plain", .data = text},
      {.name = "packed", .data = text, .compress = true},
      {.name = "fields", .data = text, .compress = true, .gzip = {.flags = korvend::tools::kGzipAllFlags}},
  };
  Bytes cut = korvend::tools::BuildArchive(ArchiveKind::kCompressed, mixed).bytes;
  cut.resize(20);
  Bytes empty = {'F', 'A', 'r', 'C', 0, 0, 0, 4, 0, 0, 0, 0};
  return {korvend::tools::BuildArchive(ArchiveKind::kPlain, plain).bytes,
          korvend::tools::BuildArchive(ArchiveKind::kCompressed, mixed).bytes, empty, cut};
}

// A loader archive input: mode byte (bit 0 whole-archive mode, bits 1-2 the
// requested length's choice), the entry name's length and bytes, the archive.
Bytes LoaderArchiveInput(uint8_t mode, std::string_view entry, const Bytes& archive) {
  Bytes bytes(2 + entry.size() + archive.size());
  bytes[0] = mode;
  bytes[1] = static_cast<uint8_t>(entry.size());
  std::copy(entry.begin(), entry.end(), bytes.begin() + 2);
  std::copy(archive.begin(), archive.end(), bytes.begin() + 2 + static_cast<std::ptrdiff_t>(entry.size()));
  return bytes;
}

std::vector<Bytes> LoaderArchiveSeeds() {
  using korvend::tools::ArchiveFile;
  using korvend::tools::ArchiveKind;
  Bytes text = FromText("stage actor model sprite light stage actor model sprite light\n");
  Bytes long_text;
  for (int i = 0; i < 40; ++i) long_text.insert(long_text.end(), text.begin(), text.end());
  std::vector<ArchiveFile> mixed = {
      {.name = "plain", .data = text},
      {.name = "packed", .data = long_text, .compress = true},
      {.name = "fields", .data = text, .compress = true, .gzip = {.flags = korvend::tools::kGzipAllFlags}},
      {.name = "empty", .data = {}},
  };
  Bytes compressed = korvend::tools::BuildArchive(ArchiveKind::kCompressed, mixed).bytes;
  Bytes plain = korvend::tools::BuildArchive(ArchiveKind::kPlain, std::vector<ArchiveFile>{{.name = "a.bin", .data = text}})
                    .bytes;
  Bytes cut = compressed;
  cut.resize(cut.size() - 20);
  return {LoaderArchiveInput(0, "PACKED", compressed), LoaderArchiveInput(2, "packed", compressed),
          LoaderArchiveInput(4, "fields", compressed),  LoaderArchiveInput(1, "packed", compressed),
          LoaderArchiveInput(0, "plain", compressed),   LoaderArchiveInput(0, "empty", compressed),
          LoaderArchiveInput(1, "a.bin", plain),        LoaderArchiveInput(0, "missing", plain),
          LoaderArchiveInput(0, "packed", cut)};
}

// A gzip input: destination size (little-endian u16), piece size, member.
Bytes GzipInput(uint16_t destination, uint8_t piece, const Bytes& data, uint8_t flags) {
  Bytes member = korvend::tools::BuildGzipMember(data, {.flags = flags});
  Bytes bytes(member.size() + 3);
  bytes[0] = static_cast<uint8_t>(destination);
  bytes[1] = static_cast<uint8_t>(destination >> 8);
  bytes[2] = piece;
  std::copy(member.begin(), member.end(), bytes.begin() + 3);
  return bytes;
}

std::vector<Bytes> GzipSeeds() {
  Bytes text = FromText("stage actor model sprite light stage actor model sprite light\n");
  auto size = static_cast<uint16_t>(text.size());
  Bytes bad_trailer = GzipInput(size, 5, text, 0);
  bad_trailer[bad_trailer.size() - 8] ^= 1;
  return {GzipInput(size, 1, text, 0), GzipInput(size, 7, text, korvend::tools::kGzipAllFlags),
          GzipInput(size, 200, text, korvend::tools::kGzipName | korvend::tools::kGzipExtra),
          GzipInput(static_cast<uint16_t>(size - 1), 3, text, 0), bad_trailer};
}

// Name directories in every form and hash, an empty one, and a hashed one
// whose slot count says 0.
std::vector<Bytes> NameDirectorySeeds() {
  using namespace korvend::tools;
  std::vector<DirectoryName> names = {{"sprite_01", 1}, {"sprite_02", 2}, {"apple", 3}, {"ba", 4},
                                      {"ab", 5},        {"~end", 6},      {"\x7F", 7},  {"+x", 8}};
  Bytes no_slots = BuildNameDirectory({}, {.form = DirectoryForm::kHashed}).bytes;
  return {BuildNameDirectory(names, {.form = DirectoryForm::kHeaded}).bytes,
          BuildNameDirectory(names, {.form = DirectoryForm::kHeaderless}).bytes,
          BuildNameDirectory(names, {.form = DirectoryForm::kHashed, .hash = DirectoryHash::kByteSum, .slot_count = 11})
              .bytes,
          BuildNameDirectory(names, {.form = DirectoryForm::kHashed, .slot_count = 8}).bytes,
          BuildNameDirectory({}, {}).bytes,
          no_slots};
}

// The first byte picks the file: 0 a texture pack, 1 an image bank. Packs of
// both forms with plain, packed and block formats, a cube map, and banks.
std::vector<Bytes> DrawDataSeeds() {
  using namespace korvend::tools;
  auto tagged = [](uint8_t kind, Bytes bytes) {
    bytes.insert(bytes.begin(), kind);
    return bytes;
  };
  std::vector<PackTextureSpec> fresh = {MakePackTexture(PackForm::kNew, 2, 8, 8, 2),
                                        MakePackTexture(PackForm::kNew, 9, 8, 8, 2),
                                        MakePackTexture(PackForm::kNew, 4, 4, 2, 1)};
  std::vector<PackTextureSpec> cube = {MakePackTexture(PackForm::kNew, 6, 4, 4, 2, true)};
  std::vector<PackTextureSpec> old = {MakePackTexture(PackForm::kOld, 1, 8, 4, 2),
                                      MakePackTexture(PackForm::kOld, 5, 8, 8, 1)};
  Bytes pack = BuildTexturePack(PackForm::kNew, fresh);
  std::vector<BankImage> images = {{0, 0, 0, 8, 8}, {1, 2, 2, 4, 4}, {2, 0, 0, 4, 2}};
  return {tagged(0, pack),
          tagged(0, BuildTexturePack(PackForm::kNewV13, cube)),
          tagged(0, BuildTexturePack(PackForm::kOld, old)),
          tagged(1, BuildImageBank(images, pack)),
          tagged(1, BuildImageBank(images, BuildTexturePack(PackForm::kOld, old), 3)),
          tagged(2, BuildScreenEffectPack()),
          tagged(2, pack)};
}

// Sprite model files: the demo model, one of several elements out of file
// order with 16- and 32-bit groups, further data and auxiliary records, one
// without elements, and two damaged ones.
std::vector<Bytes> SpriteModelSeeds() {
  using namespace korvend::tools;
  SpriteModelSpec spec;
  for (const char* name : {"one", "two", "three"}) spec.elements.push_back(MakeSpriteElement(name));
  SpritePartSpec part = MakeSpritePart(4, {0, 1, 4, 8});
  part.groups.push_back(MakeSpriteGroup(1, {0, 1, 2, 2, 3, 0}));
  part.groups.push_back(MakeSpriteGroup(2, {3, 2, 1}));
  part.groups.back().extra_bytes = 8;
  spec.elements[0].parts = {part, MakeSpritePart(2, {0})};
  spec.elements[0].aux_count = 1;
  spec.elements[2].parts = {part};
  spec.file_order = {1, 2, 0};
  BuiltSpriteModel damaged = BuildSpriteModel(spec);
  DamageSpriteModel(damaged, SpriteModelDamage::kIndexAboveVertices);
  BuiltSpriteModel overlapping = BuildSpriteModel(spec);
  DamageSpriteModel(overlapping, SpriteModelDamage::kOverlappingStreams);
  return {BuildSpriteModel(DemoSpriteModel("pkg05")).bytes, BuildSpriteModel(spec).bytes, BuildSpriteModel({}).bytes,
          damaged.bytes, overlapping.bytes};
}

// Sprite package texture packs; the first byte picks the path (0 all at
// once, else one texture per call): with an id table, without, and one whose
// table runs past the pack's end.
std::vector<Bytes> SpritePackSeeds() {
  using namespace korvend::tools;
  auto tagged = [](uint8_t path, Bytes bytes) {
    bytes.insert(bytes.begin(), path);
    return bytes;
  };
  Bytes with_ids = BuildSpritePack(3, {0x11, 0x22, 0x33}, true);
  Bytes past_end = with_ids;
  PutWord(past_end, 8, static_cast<uint32_t>(past_end.size()) - 4);
  return {tagged(0, with_ids), tagged(1, with_ids), tagged(0, BuildSpritePack(2, {}, false)),
          tagged(1, BuildSpritePack(2, {}, false)), tagged(1, past_end)};
}

// Character maps: ASCII with an icon key, a key repeated, entries after the
// end, files that stop without an end entry or inside one, an empty map and
// a blanked one.
std::vector<Bytes> CharMapSeeds() {
  using namespace korvend::tools;
  std::vector<CharMapPair> pairs = {{0x41, 'A'}, {0x82A0, 0x3042}, {0x1234, 0x0101}, {0x82A2, 0x3042}, {0x8160, 0xFF3C}};
  Bytes unterminated = BuildCharMap(pairs, false);
  Bytes cut = unterminated;
  cut.resize(cut.size() - 2);
  std::vector<CharMapPair> ended = {{0x42, 'B'}, {0, 0}, {0x43, 'C'}};
  return {BuildCharMap(pairs), BuildCharMap(ended), unterminated, cut, BuildCharMap(std::vector<CharMapPair>{}),
          Bytes(64, 0)};
}

// Save content files: fresh, played, damaged, cut short, and a frame with an
// empty payload.
std::vector<Bytes> SaveContentSeeds() {
  using namespace korvend::tools;
  Bytes played = BuildSaveFile(SaveFileKind::kPlayed);
  Bytes cut(played.begin(), played.begin() + 100);
  return {BuildSaveFile(SaveFileKind::kFresh), played, BuildSaveFile(SaveFileKind::kDamaged), cut,
          FrameSaveContent({})};
}

// Save packages: the name and creator length bytes, the name, the creator
// and the data file (fresh, played, damaged), and a name that is not UTF-8.
std::vector<Bytes> ContentPackageSeeds() {
  using namespace korvend::tools;
  auto package = [](const std::string& name, const std::string& creator, const Bytes& file) {
    Bytes bytes{static_cast<uint8_t>(name.size()), static_cast<uint8_t>(creator.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), creator.begin(), creator.end());
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
  };
  return {package("", "", BuildSaveFile(SaveFileKind::kFresh)),
          package("Korvend Save Data", "16140901065013198849", BuildSaveFile(SaveFileKind::kPlayed)),
          package("Save", "1", BuildSaveFile(SaveFileKind::kDamaged)),
          package("bad \xC3", "x", BuildSaveFile(SaveFileKind::kPlayed))};
}

// Received ranking tables: block 2 of the ranked save (its one-player table
// as the local one, its two-player table as the received), the same pair
// swapped, and empty tables.
std::vector<Bytes> RankingTableSeeds() {
  using namespace korvend::tools;
  const Bytes block = BuildSettingsBlock(SaveFileKind::kRanked);
  const auto tables = block.begin() + static_cast<std::ptrdiff_t>(kBlockImageOffset + kImageBlock2Offset);
  Bytes pair(tables, tables + 1600);
  Bytes swapped(pair.begin() + 800, pair.end());
  swapped.insert(swapped.end(), pair.begin(), pair.begin() + 800);
  return {pair, swapped, Bytes(1600, 0)};
}

// Scene packages: two full models, lists nested and nodes linked 64 deep, an
// empty model, no models, and damaged ones from the builder.
std::vector<Bytes> ScenePackageSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds = {
      BuildScenePackage({{MakeFullSceneModel("a"), MakeFullSceneModel("b")}}).bytes,
      BuildScenePackage({{MakeNestedSceneModel(64), MakeLinkedSceneModel(64)}}).bytes,
      BuildScenePackage({{SceneModelSpec{}}}).bytes,
      BuildScenePackage({}).bytes,
  };
  for (ScenePackageDamage damage : {ScenePackageDamage::kSharedCurveValues, ScenePackageDamage::kNameOnConvertedBytes,
                                    ScenePackageDamage::kRootAsChild, ScenePackageDamage::kLinkCycle}) {
    seeds.push_back(BuildDamagedScenePackage(damage));
  }
  return seeds;
}

// Stage model files: the demo file, an empty one, and each damaged form.
std::vector<Bytes> ModelPackageSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds = {BuildModelPackage(DemoModelPackage()).bytes, BuildModelPackage({}).bytes};
  for (ModelDamage damage : kAllModelDamages) seeds.push_back(BuildDamagedModelPackage(damage));
  return seeds;
}

// Sprite-animation files: the demo file, an empty one, and each damaged form.
std::vector<Bytes> SpriteAnimTableSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds = {BuildSpriteAnimTable(DemoSpriteAnimTable()), BuildSpriteAnimTable({})};
  for (SpriteAnimDamage damage : kAllSpriteAnimDamages) seeds.push_back(BuildDamagedSpriteAnimTable(damage));
  return seeds;
}

// Node data files: the demo file, one with only the table's end marker, one
// of few stages, and each damaged form.
std::vector<Bytes> NodeDataSeeds() {
  using namespace korvend::tools;
  NodeDataSpec few = DemoNodeData();
  few.stage_scripts.resize(3);
  std::vector<Bytes> seeds = {BuildNodeData(DemoNodeData()).bytes, BuildNodeData({}).bytes, BuildNodeData(few).bytes};
  for (NodeDataDamage damage : kAllNodeDataDamages) seeds.push_back(BuildDamagedNodeData(damage));
  return seeds;
}

// Figure data files: the demo animation and description files, an empty
// one of each, and each damaged form.
std::vector<Bytes> RigDataSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds = {BuildRigAnimFile(DemoRigAnimations()), BuildRigDescFile({DemoRigDescription()}),
                              BuildRigAnimFile({}), BuildRigDescFile({})};
  for (RigAnimDamage damage : kAllRigAnimDamages) seeds.push_back(DamagedRigAnimFile(damage));
  for (RigDescDamage damage : kAllRigDescDamages) seeds.push_back(DamagedRigDescFile(damage));
  return seeds;
}

// Collision group files: every demo group, an empty one, and each damaged form.
std::vector<Bytes> CollisionGroupSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds = {WriteCollisionGroup({}), WriteCollisionGroup(DamageBaseGroup())};
  for (int32_t g : {0, 7}) seeds.push_back(WriteCollisionGroup(DemoCollisionGroup(g)));
  for (CollisionDamage damage : kAllCollisionDamages) seeds.push_back(BuildDamagedCollisionGroup(damage));
  return seeds;
}

// Program archives: the demo archive, a few of its programs compressed and
// stored plain, and the demo archive cut inside its entries.
std::vector<Bytes> ProgramArchiveSeeds() {
  using namespace korvend::tools;
  CompiledPrograms compiled = CompilePrograms();
  if (!compiled.error.empty()) return {};
  Bytes demo = BuildArchive(ArchiveKind::kCompressed, compiled.files).bytes;
  std::vector<ArchiveFile> few(compiled.files.begin(), compiled.files.begin() + 4);
  Bytes compressed = BuildArchive(ArchiveKind::kCompressed, few).bytes;
  for (ArchiveFile& file : few) file.compress = false;
  Bytes cut(demo.begin(), demo.begin() + static_cast<std::ptrdiff_t>(demo.size() / 2));
  return {demo, compressed, BuildArchive(ArchiveKind::kPlain, few).bytes, cut};
}

// Result records as saves hold them, big-endian: the reset one, a played one
// (values, ranks, an entry, items) merged with a better stage, and one of
// all ones.
std::vector<Bytes> ResultRecordSeeds() {
  constexpr size_t kRecord = 308;
  auto put = [](Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
  };
  Bytes reset(kRecord, 0);
  for (size_t at : {24u, 28u, 32u}) put(reset, at, 0xFFFFFFFFu);
  for (size_t entry = 0; entry < 15; ++entry) put(reset, 36 + 12 * entry, 0xFFFFFFFFu);
  Bytes played = reset;
  put(played, 8, 123456);
  put(played, 20, 18438);
  put(played, 24, 2);
  put(played, 28, 5);
  put(played, 36, 0);
  put(played, 40, 42);
  put(played, 216, 7);
  put(played, 300, 0x000C03FFu);
  put(played, 304, 0x000001FFu);
  Bytes pair = played;
  Bytes better = played;
  put(better, 8, 200000);
  put(better, 40, 99);
  pair.insert(pair.end(), better.begin(), better.end());
  return {reset, played, pair, Bytes(kRecord, 0xFF)};
}

std::vector<Bytes> SceneLayerSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds = {WriteSceneLayer(DemoShowScene()), WriteSceneLayer(SceneLayerSpec{})};
  for (int d = 0; d < kSceneLayerDamageCount; ++d) seeds.push_back(WriteDamagedSceneLayer(static_cast<SceneLayerDamage>(d)));
  return seeds;
}

// Stream banks (each loaded with both table kinds): 3 entries, the index
// sectors of a 300-entry bank, an empty bank, and each damaged form.
std::vector<Bytes> StreamBankSeeds() {
  using namespace korvend::tools;
  const StreamBankSpec large = PatternStreamBank(300, 2);
  Bytes large_index = BuildStreamBank(large);
  large_index.resize(StreamBankEntryOffset(large, 0));
  std::vector<Bytes> seeds = {BuildStreamBank(PatternStreamBank(3, 1)), large_index, BuildStreamBank({})};
  for (StreamBankDamage damage : kAllStreamBankDamages) seeds.push_back(BuildDamagedStreamBank(damage));
  return seeds;
}

// Stream audio files: short tunes mono and stereo, IMA and PCM, with and
// without a loop, and each broken header.
std::vector<Bytes> StreamAudioSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds;
  for (StreamAudioCoding coding : {StreamAudioCoding::kImaAdpcm, StreamAudioCoding::kPcm}) {
    for (uint32_t channels : {1u, 2u}) {
      for (bool loop : {false, true}) {
        seeds.push_back(BuildStreamAudio({coding, channels, 8000, 0.05, channels, loop}));
      }
    }
  }
  for (StreamAudioDamage damage : kAllStreamAudioDamages) seeds.push_back(BuildDamagedStreamAudio(damage));
  return seeds;
}

// Sound tables: the sample of every type, a definition table whose texts
// are name:value lines, and each damaged form.
std::vector<Bytes> ColumnTableSeeds() {
  using namespace korvend::tools;
  ColumnTableSpec lines{"definitions", 2, {}};
  lines.columns.push_back({10, "name", true, std::nullopt, {TableText("shot"), TableText("boom")}});
  lines.columns.push_back({4, "key", true, std::nullopt, {TableInteger(1), TableInteger(2)}});
  lines.columns.push_back({10, "vars", true, std::nullopt, {TableText("a:1\nb::2\n"), TableText("c:3:4")}});
  lines.columns.push_back({10, "extra", false, TableText("x\ny"), {}});
  lines.columns.push_back({0, "flags", true, std::nullopt, {TableInteger(3), TableInteger(4)}});
  std::vector<Bytes> seeds = {WriteColumnTable(SampleColumnTable()), WriteColumnTable(lines)};
  for (int d = 0; d < kColumnTableDamageCount; ++d) {
    seeds.push_back(WriteDamagedColumnTable(SampleColumnTable(), static_cast<ColumnTableDamage>(d)));
  }
  return seeds;
}

// Sound packages: a sorted directory with an ID index, one with an ID map,
// and a name index of two directories, each with a path to look up.
std::vector<Bytes> SoundPackageSeeds() {
  using namespace korvend::tools;
  const std::vector<PackageEntrySpec> entries = {{"music", "a.wav", 100, 100, 0, 1, "", 0},
                                                 {"music", "b.wav", 50, 50, 100, 2, "u", 4},
                                                 {"sfx", "hit.wav", 30, 60, 150, 3, "", 0},
                                                 {"sfx", "miss.wav", 20, 20, 180, 3, "", 0}};
  PackageFuzzInput sorted;
  sorted.sorted = 1;
  sorted.alignment = 2048;
  sorted.dir_count = 4;
  sorted.count_a = 2;
  sorted.count_b = 1;
  sorted.id = 2;
  sorted.tables[0] = WritePackageDirectory(entries);
  sorted.tables[1] = WriteIdIndexTable({{1, 100, 100, 0}, {3, 10, 0, 1}}, false);
  sorted.tables[2] = WriteIdIndexTable({{2, 5000, 6000, 2}}, true);
  sorted.path = "sfx/hit.wav";
  PackageFuzzInput mapped = sorted;
  mapped.version = 7;
  mapped.id_mode = 1;
  mapped.count_b = 2;
  mapped.tables[1].clear();
  mapped.tables[2] = WriteIdMap({{1, 0}, {2, 3}});
  mapped.path = "\\Music\\B.WAV";
  PackageFuzzInput indexed = sorted;
  indexed.sorted = 0;
  indexed.group_count = 2;
  indexed.tables[3] = WriteIndexNodes({{"", 0, -1}, {"music", 2, 0}, {"sfx", 0, 2}});
  indexed.tables[4] = WriteIndexItems({{0, 1, -4, 0}, {0, 0, 0, 0}, {0, 1, -5, 0}, {0, 0, 0, 0},
                                       {0, 6, 0, 0}, {1, 7, 2, 0}, {0, 0, 1, 0}, {1, 0, -3, 0}});
  indexed.tables[5] = WriteIndexGroups({{"stream", 0}, {"bank", 16}});
  indexed.path = "sfx";
  return {WritePackageFuzzInput(sorted), WritePackageFuzzInput(mapped), WritePackageFuzzInput(indexed)};
}

// Stream headers of every version, one and two channels, with their blocks.
std::vector<Bytes> BlockStreamSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds;
  std::vector<float> wave(96);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<float>((i * 37) % 64) / 64.0f - 0.5f;
  for (uint8_t version = 0; version <= 5; ++version) {
    BlockStreamHeader h;
    h.version = version;
    h.channels = version % 2 == 0 ? 1 : 2;
    h.filter_frequency = 300;
    h.sample_count = 96;
    h.region_count = version == 2 ? 0 : 1;
    h.history = {{100, 50}, {-100, -50}};
    seeds.push_back(WriteBlockStream(h, std::vector<std::vector<float>>(h.channels, wave)));
  }
  return seeds;
}

// Frame-coded streams: the encoded fixture's first frames behind a valid
// header, a protected frame, a stereo frame and a frame cut short.
std::vector<Bytes> Layer2StreamSeeds() {
  using namespace korvend::tools;
  const Bytes file = ReadFileBytes(KORVEND_LAYER2_FIXTURE);
  Layer2StreamHeader header;
  header.sample_count = 3000;
  const Bytes first = Layer2Frames(file, 0, 3);
  const Bytes one = Layer2Frames(file, 0, 1);
  Bytes cut = one;
  cut.resize(cut.size() / 2);
  return {WriteLayer2Stream(header, first), WriteLayer2Stream(header, ProtectLayer2Frame(one)),
          WriteLayer2Stream(header, WithLayer2Mode(one, 0, 0)), WriteLayer2Stream(header, cut)};
}

// Streamed voices' bytes: PCM WAVE files (one, two back to back, a 9-channel
// header) and block-coded streams ending in an end block, two in a row.
std::vector<Bytes> StreamVoiceSeeds() {
  using namespace korvend::tools;
  std::vector<Bytes> seeds;
  for (uint32_t channels : {1u, 2u}) {
    const WavSpec spec{channels, 32000};
    seeds.push_back(WriteWav(spec, SineSamples(spec, 440.0, 0.5, 300)));
  }
  Bytes twice = WriteWav({2, 48000}, SineSamples({2, 48000}, 300.0, 0.25, 64));
  AppendWav(twice, {2, 48000}, {});
  seeds.push_back(twice);
  Bytes wide = WriteWav({1, 48000}, SineSamples({1, 48000}, 300.0, 0.25, 16));
  wide[22] = 9;
  seeds.push_back(wide);
  std::vector<float> wave(96);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<float>((i * 37) % 64) / 64.0f - 0.5f;
  for (uint8_t channels : {uint8_t{1}, uint8_t{3}}) {
    BlockStreamHeader h;
    h.channels = channels;
    h.filter_frequency = 300;
    h.sample_count = 96;
    Bytes stream = WriteStreamHeaderChunk(h);
    const Bytes blocks = EncodeStreamBlocks(h, std::vector<std::vector<float>>(channels, wave));
    stream.insert(stream.end(), blocks.begin(), blocks.end() - 18 * channels);
    stream.insert(stream.end(), {0x80, 0x01, 0x00, 0x00});
    Bytes both = stream;
    both.insert(both.end(), stream.begin(), stream.end());
    seeds.push_back(stream);
    seeds.push_back(both);
  }
  return seeds;
}

// Compressed sound files: mixed text and a token file of each length form.
std::vector<Bytes> BackwardLzSeeds() {
  using namespace korvend::tools;
  Bytes text;
  while (text.size() < 1200) {
    const std::string phrase = "sound bank " + std::to_string(text.size() % 7) + " ";
    text.insert(text.end(), phrase.begin(), phrase.end());
  }
  std::vector<LzToken> tokens = {{false, 'a', 0, 0}, {false, 'b', 0, 0}, {false, 'c', 0, 0}, {true, 0, 0, 5},
                                 {true, 0, 2, 12},   {true, 0, 1, 43},   {true, 0, 0, 300}};
  return {CompressBackwardLz(text), WriteBackwardLzTokens(tokens, 3 + 5 + 12 + 43 + 300)};
}

// Region tables: one to five regions with and without a looping row or a
// loop column, one cut short inside its last region, and block streams
// without a table, with and without a header loop.
std::vector<Bytes> RegionTableSeeds() {
  using namespace korvend::tools;
  const Bytes samples(96, 0x5A);
  std::vector<Bytes> seeds = {
      WriteSampleData({samples, {{96}}, false}),
      WriteSampleData({samples, {{32}, {64, true}}, true}),
      WriteSampleData({samples, {{16}, {16, true}, {64}}, true}),
      WriteSampleData({samples, {{16, true}, {16}, {16, true}, {16}, {32}}, true}),
  };
  Bytes cut = WriteSampleData({samples, {{48}, {48}}, true});
  cut.resize(cut.size() - 1);
  seeds.push_back(cut);
  std::vector<float> wave(96, 0.25f);
  BlockStreamHeader plain;
  plain.region_count = 0;
  seeds.push_back(WriteBlockStream(plain, {wave}));
  BlockStreamHeader looped;
  looped.region_values = {0, 40, 0, 80};
  seeds.push_back(WriteBlockStream(looped, {wave}));
  return seeds;
}

std::vector<Bytes> CurveSetSeeds() {
  using namespace korvend::tools;
  const Bytes rising = WriteCurvePointTable({{0, 0}, {16384, 40000}, {65535, 65535}});
  const Bytes falling = WriteCurvePointTable({{0, 65535}, {65535, 0}});
  std::vector<CurveRow> six;
  for (uint8_t id : {0, 4, 7, 23, 24, 30}) six.push_back(CurveRow{id, 2.0f, -1.0f, 5.0f, 0.5f, id % 2 ? falling : rising});
  Bytes notTable = rising;
  notTable.resize(notTable.size() - 1);
  ColumnTableSpec shortPoints{"points", 3, {}};
  shortPoints.columns.push_back({2, "u", true, std::nullopt, {TableInteger(0), TableInteger(100), TableInteger(65535)}});
  return {
      WriteCurveSetTable({}),
      WriteCurveSetTable({CurveRow{1, 1.0f, 0.0f, 8.0f, 0.0f, rising}}),
      WriteCurveSetTable(six),
      WriteCurveSetTable({CurveRow{1, 1.0f, 0.0f, 8.0f, 0.0f, rising}, CurveRow{2, 1.0f, 0.0f, 1.0f, 0.0f, notTable}}),
      WriteCurveSetTable({CurveRow{12, 1.0f, 0.0f, 1.0f, 0.0f, WriteColumnTable(shortPoints)}}),
  };
}

// The demo's two sound banks.
std::vector<Bytes> SoundBankSeeds() {
  using namespace korvend::tools;
  return {WriteSoundBank(DemoSoundBank(0)), WriteSoundBank(DemoSoundBank(1))};
}

const std::map<std::string, std::function<std::vector<Bytes>()>> kKinds = {
    {"stream_bank", StreamBankSeeds},
    {"stream_audio", StreamAudioSeeds},
    {"column_table", ColumnTableSeeds},
    {"sound_package", SoundPackageSeeds},
    {"block_stream", BlockStreamSeeds},
    {"layer2_stream", Layer2StreamSeeds},
    {"stream_voice", StreamVoiceSeeds},
    {"backward_lz", BackwardLzSeeds},
    {"result_record", ResultRecordSeeds},
    {"program_archive", ProgramArchiveSeeds},
    {"draw_data", DrawDataSeeds},
    {"archive", ArchiveSeeds},
    {"loader_archive", LoaderArchiveSeeds},
    {"gzip_member", GzipSeeds},
    {"text_file", TextFileSeeds},
    {"text_conversion", TextConversionSeeds},
    {"text_format", TextFormatSeeds},
    {"text_layout", TextLayoutSeeds},
    {"game_path", GamePathSeeds},
    {"achievement_record", AchievementRecordSeeds},
    {"name_directory", NameDirectorySeeds},
    {"sprite_model", SpriteModelSeeds},
    {"sprite_pack", SpritePackSeeds},
    {"char_map", CharMapSeeds},
    {"save_content", SaveContentSeeds},
    {"content_package", ContentPackageSeeds},
    {"ranking_table", RankingTableSeeds},
    {"scene_package", ScenePackageSeeds},
    {"model_package", ModelPackageSeeds},
    {"sprite_anim_table", SpriteAnimTableSeeds},
    {"collision_group", CollisionGroupSeeds},
    {"scene_layer", SceneLayerSeeds},
    {"node_data", NodeDataSeeds},
    {"rig_data", RigDataSeeds},
    {"region_table", RegionTableSeeds},
    {"curve_set", CurveSetSeeds},
    {"sound_bank", SoundBankSeeds},
};

bool WriteSeeds(const std::filesystem::path& folder, const std::vector<Bytes>& seeds) {
  std::filesystem::create_directories(folder);
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(folder / ("seed-" + std::to_string(i)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || kKinds.count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <kind> <folder>; kinds:");
    for (const auto& [kind, seeds] : kKinds) std::fprintf(stderr, " %s", kind.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  if (!WriteSeeds(argv[2], kKinds.at(argv[1])())) {
    std::fprintf(stderr, "make_fuzz_seeds: cannot write the seeds of %s into %s\n", argv[1], argv[2]);
    return 1;
  }
  return 0;
}
