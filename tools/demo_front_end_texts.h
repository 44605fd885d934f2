#pragma once
// The front end's messages in the demo text table, in English, each
// screen's texts with it.

#include <cstdint>
#include <map>
#include <string>

namespace korvend::tools {

std::map<uint32_t, std::string> DemoFrontEndTexts();

}  // namespace korvend::tools
