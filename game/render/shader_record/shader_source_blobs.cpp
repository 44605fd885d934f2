/*
 * Writes host specs into one blob as guest tables. Fixed-size tables are reserved first and the
 * data they point at is added behind them, so each table stays contiguous while the blob grows.
 * Links are kept as offsets, which remain valid when the byte vector reallocates. Group tables
 * carry counts for their arrays, while the selector table ends with a zero pair.
 */
#include "game/render/shader_record/shader_source_blobs.h"

#include "game/render/shader_record/image_constants_shader_sources.h"

#include <cstddef>

namespace korvend::render {
namespace {

uint32_t PutWords(ImageBlobBuilder& blob, std::span<const uint32_t> words) {
  const uint32_t at = blob.Reserve(4 * static_cast<uint32_t>(words.size()));
  for (size_t i = 0; i < words.size(); ++i) blob.Word(at + 4 * static_cast<uint32_t>(i), words[i]);
  return at;
}

uint32_t PutLimits(ImageBlobBuilder& blob, const std::vector<int32_t>& limits) {
  // The conversion keeps the bit pattern: a limit of -1 is stored as 0xFFFFFFFF and reads back as
  // -1 through be_i32.
  const std::vector<uint32_t> words(limits.begin(), limits.end());
  return PutWords(blob, words);
}

// Names, load bytes and count of one stage, into the record at `record`.
void PutStage(ImageBlobBuilder& blob, uint32_t record, const std::vector<std::string>& names,
              const std::vector<uint8_t>& load, size_t count_at, size_t names_at, size_t load_at) {
  const uint32_t count = static_cast<uint32_t>(names.size());
  // Both arrays are reserved before any text is added, because name_table + 4 * j needs the
  // entries side by side.
  const uint32_t name_table = blob.Reserve(4 * count);
  const uint32_t bytes = blob.Reserve(count);
  for (uint32_t j = 0; j < count; ++j) {
    blob.Pointer(name_table + 4 * j, blob.Text(names[j]));
    // A load list shorter than the names reads as 0, which means the program is not created or
    // loaded.
    blob.Byte(bytes + j, j < load.size() ? load[j] : 0);
  }
  blob.Word(record + static_cast<uint32_t>(count_at), count);
  blob.Pointer(record + static_cast<uint32_t>(names_at), name_table);
  blob.Pointer(record + static_cast<uint32_t>(load_at), bytes);
}

void PutGroup(ImageBlobBuilder& blob, uint32_t source, const GroupSourceSpec& group) {
  blob.Pointer(source + offsetof(ShaderGroupSource, name), blob.Text(group.name));
  blob.Word(source + offsetof(ShaderGroupSource, param_count), static_cast<uint32_t>(group.param_slots.size()));
  blob.Pointer(source + offsetof(ShaderGroupSource, param_slots), PutWords(blob, group.param_slots));
  const uint32_t count = static_cast<uint32_t>(group.records.size());
  // All records are reserved as one block, so record 2 starts 72 bytes in, at 2 * 36.
  const uint32_t records = blob.Reserve(static_cast<uint32_t>(sizeof(ShaderRecordSource)) * count);
  blob.Word(source + offsetof(ShaderGroupSource, record_count), count);
  blob.Pointer(source + offsetof(ShaderGroupSource, records), records);
  for (uint32_t r = 0; r < count; ++r) {
    const RecordSourceSpec& spec = group.records[r];
    const uint32_t record = records + r * static_cast<uint32_t>(sizeof(ShaderRecordSource));
    blob.Word(record + offsetof(ShaderRecordSource, id), spec.id);
    blob.Pointer(record + offsetof(ShaderRecordSource, vertex_limits), PutLimits(blob, spec.vertex_limits));
    blob.Pointer(record + offsetof(ShaderRecordSource, fragment_limits), PutLimits(blob, spec.fragment_limits));
    PutStage(blob, record, spec.vertex_names, spec.vertex_load, offsetof(ShaderRecordSource, vertex_count),
             offsetof(ShaderRecordSource, vertex_names), offsetof(ShaderRecordSource, vertex_load));
    PutStage(blob, record, spec.fragment_names, spec.fragment_load, offsetof(ShaderRecordSource, fragment_count),
             offsetof(ShaderRecordSource, fragment_names), offsetof(ShaderRecordSource, fragment_load));
  }
}

}  // namespace

ImageBlobBuilder BuildGroupSourceBlob(std::span<const GroupSourceSpec> groups) {
  ImageBlobBuilder blob;
  const uint32_t entry = static_cast<uint32_t>(sizeof(ShaderGroupSource));
  // The first reservation in an empty blob returns 0, so the table starts at the constant's own
  // address. Five groups take 6 * 24 = 144 bytes, and the first group goes to offset 24 because
  // entry 0 stays zero.
  const uint32_t sources = blob.Reserve(entry * static_cast<uint32_t>(groups.size() + 1));
  for (size_t e = 0; e < groups.size(); ++e) PutGroup(blob, sources + entry * static_cast<uint32_t>(e + 1), groups[e]);
  return blob;
}

ImageBlobBuilder BuildSelectorBlob(std::span<const SelectorSpec> selectors) {
  ImageBlobBuilder blob;
  // The extra pair stays zero and ends the list: two selectors take 24 bytes, and the first name
  // starts at offset 24.
  const uint32_t table = blob.Reserve(8 * static_cast<uint32_t>(selectors.size() + 1));
  for (size_t i = 0; i < selectors.size(); ++i) {
    const uint32_t at = table + 8 * static_cast<uint32_t>(i);
    blob.Pointer(at, blob.Text(selectors[i].name));
    // Without a function the second word stays zero, while the name still marks the pair as
    // present.
    if (selectors[i].selector != nullptr) blob.Function(at + 4, selectors[i].selector);
  }
  return blob;
}

}  // namespace korvend::render
