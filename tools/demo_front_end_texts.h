#pragma once
// The front end's messages in the demo text table, in English; the screens'
// issues add theirs.

#include <cstdint>
#include <map>
#include <string>

namespace korvend::tools {

std::map<uint32_t, std::string> DemoFrontEndTexts();

}  // namespace korvend::tools
