#pragma once
// A table of the title image whose words hold guest addresses (routines,
// other image records). The addresses are known only once the functions and
// globals are placed, so the value is built when the image loads: the
// camera's name for the linked image constants.

#include "generated/default/guest_global.h"

namespace korvend::camera {

template <typename T>
using BuiltImageTable = LinkedImageConstant<T>;

}  // namespace korvend::camera
