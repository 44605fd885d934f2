// make_text_table <folder>
// Writes the localised text files the program loads at start-up into
// <folder>/text, one per language suffix ("message_ja.bin", "message_en.bin"),
// with the start-up screen's message and the front end's (demo_front_end_texts);
// every other message is empty.

#include "tools/archive_writer.h"
#include "tools/demo_front_end_texts.h"
#include "tools/text_table_writer.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr uint32_t kMessageCount = 818;
constexpr uint32_t kStartupMessage = 677;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_text_table <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "text";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_text_table: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  std::map<uint32_t, std::string> texts = korvend::tools::DemoFrontEndTexts();
  texts[kStartupMessage] = "Now loading";
  const auto bytes = korvend::tools::BuildTextTable(kMessageCount, texts);
  for (const char* name : {"message_ja.bin", "message_en.bin"}) {
    if (std::string failure = korvend::tools::WriteBinaryFile((folder / name).string(), bytes); !failure.empty()) {
      std::fprintf(stderr, "make_text_table: %s\n", failure.c_str());
      return 1;
    }
  }
  return 0;
}
