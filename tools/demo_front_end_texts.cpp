#include "tools/demo_front_end_texts.h"

namespace korvend::tools {

std::map<uint32_t, std::string> DemoFrontEndTexts() {
  return {
      {257, "Yes"},  // a question box's first answer
      {258, "No"},   // its second answer
      {261, "OK"},   // a message box's acknowledgement
  };
}

}  // namespace korvend::tools
