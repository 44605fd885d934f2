/*
 * Defines the per-thread state that rand advances and srand replaces.
 */
#include "platform/crt/random.h"

namespace korvend::crt {

thread_local constinit uint32_t t_rand_state = 1;

}  // namespace korvend::crt
