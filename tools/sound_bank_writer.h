#pragma once
// Writes the sound engine's sound data files: one column table whose rows
// form a directory (column 0 the nested table's name, column 1 a byte,
// column 2 the nested table's image in the data pool) naming the nested
// "definitions", "templates", "waves", "ids" and "objects" tables. The
// template table is written in its widest layout (87 columns, each typed as
// the engine reads it); the wave table keeps its sample data in its own data
// pool, inside the file; each object row is a curve set whose curve table
// (tools/curve_set_writer.h, with each curve's point table) sits in the
// object table's data pool.

#include "tools/curve_set_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kTemplateColumnCount = 87;
// Array and level columns hold thousandths: 1,000 is unity.
inline constexpr uint16_t kUnityLevel = 1000;

struct SoundDefinitionSpec {
  std::string name;
  uint32_t alt_key = 0;
  std::string template_name;
  std::string extra_text;
  uint8_t flags = 0;
};

struct SoundTemplateSpec {
  std::string name;
  uint8_t kind = 0;        // 0 one wave, 1 a list of child templates
  uint8_t child_mode = 0;  // 0 sum, 1 or 2 maximum, of the children's counts
  std::string body;        // kind 0: the wave's name; kind 1: child names, each line ended by a line feed
  std::string variables;   // lines name:value
  int16_t value_a = 0;     // column 5: a leaf's volume, a container's scale of its children's (1 is unity)
  int16_t value_b = 0;     // column 6
  // Columns 9-13: the envelope's delay, attack, hold, decay and release
  // (milliseconds); column 14: its sustain level (1 is unity, 0 ends the
  // sound after its first block).
  uint16_t envelope_ms[5] = {};
  uint16_t sustain = 1;
  // Columns 16-17: the filter's band in hertz, open (20 to 20,000) unless
  // set.
  uint16_t band_hz[2] = {20, 20000};
  // Columns 22-29: the output levels; 31-38: the send levels (thousandths).
  uint16_t outputs[8] = {kUnityLevel, kUnityLevel, 0, 0, 0, 0, 0, 0};
  uint16_t sends[8] = {};
};

struct SoundWaveSpec {
  std::string name;
  std::vector<uint8_t> data;  // the sample data, held in the wave table's data pool
  uint8_t coding_kind = 0;    // 0 block-coded, 2 frame-coded (Layer II), 5 PCM WAVE
  uint8_t channels = 1;
  uint8_t by_id = 0;  // 1: streamed from the file the name gives
  uint32_t rate = 0;
  uint32_t length = 0;  // frames
};

struct SoundIdSpec {
  std::string name;
  uint32_t value = 0;
};

struct SoundCurveSpec {
  uint8_t id = 0;  // the target field it drives
  float x_full = 1.0f;
  float x_zero = 0.0f;
  float y_full = 1.0f;
  float y_zero = 0.0f;
  std::vector<CurveSample> points;
};

struct SoundCurveSetSpec {
  std::string variable;  // the controlling variable (column 0)
  std::string name;      // the object's name, its second name (column 1)
  uint8_t level = 0;     // column 4, thousandths
  std::vector<SoundCurveSpec> curves;
};

struct SoundBankSpec {
  std::vector<SoundDefinitionSpec> definitions;
  std::vector<SoundTemplateSpec> templates;
  std::vector<SoundWaveSpec> waves;
  std::vector<SoundIdSpec> ids;
  std::vector<SoundCurveSetSpec> curve_sets;
};

std::vector<uint8_t> WriteSoundBank(const SoundBankSpec& spec);

}  // namespace korvend::tools
