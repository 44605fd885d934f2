#pragma once
// Hot maths routines are built twice: with the processor's fused multiply-add
// instructions and without, chosen once at load time. std::fma gives the
// same bits either way (one rounding), and -ffp-contract=off keeps every
// other product and sum unfused in both builds.
#define KORVEND_FMA_CLONES __attribute__((target_clones("fma", "default")))
