#pragma once
// The standard out-of-memory exception, raised where an allocation must not
// return 0 (operator new).

namespace korvend::crt {

[[noreturn]] void ThrowOutOfMemory();

}  // namespace korvend::crt
