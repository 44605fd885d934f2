/*
 * Ends the program through FatalError, with a placeholder text when the message address is 0.
 */
#include "platform/crt/runtime_error.h"

#include "generated/default/guest_string.h"
#include "platform/runtime/fatal.h"

namespace korvend::crt {

void ThrowRuntimeError(uint32_t message) {
  vela::FatalError("unhandled run-time error: {}", message == 0 ? std::string_view("(no message)") : ReadGuestString(message));
}

}  // namespace korvend::crt
