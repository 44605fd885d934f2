// make_text_table <folder>
// Writes the localised text files the program loads at start-up into
// <folder>/text, one per language suffix ("message_ja.bin", "message_en.bin"),
// with the start-up screen's message and the front end's (demo_front_end_texts);
// every other message is empty.

#include "tools/demo_front_end_texts.h"
#include "tools/demo_output.h"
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
  const korvend::tools::DemoOutput out("make_text_table", argc, argv, "text");
  if (out.status() != 0) return out.status();
  std::map<uint32_t, std::string> texts = korvend::tools::DemoFrontEndTexts();
  texts[kStartupMessage] = "Now loading";
  const auto bytes = korvend::tools::BuildTextTable(kMessageCount, texts);
  for (const char* name : {"message_ja.bin", "message_en.bin"}) {
    if (!out.Write(name, bytes)) return 1;
  }
  return 0;
}
