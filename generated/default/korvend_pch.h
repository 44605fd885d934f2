#pragma once
// Everything a translated function needs: the CPU state, typed big-endian
// access to guest memory, guest globals, calls through guest code addresses,
// traps and long jumps.

#include "generated/default/be.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_cpu_state.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_longjmp.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/image_layout.h"
#include "generated/default/ppc_trap.h"
#include "generated/default/record_layout.h"
