#pragma once
// Hot maths routines are built twice: with the processor's fused multiply-add
// instructions and without, chosen once at load time. std::fma gives the
// same bits either way (one rounding), and -ffp-contract=off keeps every
// other product and sum unfused in both builds.
//
// The choice is made by a resolver that the dynamic loader runs before any
// sanitizer runtime is ready; ThreadSanitizer instruments that resolver and
// crashes there, so its builds keep the one portable copy. So do clang's
// builds (the fuzz programs): clang leaves some inline template functions
// that a cloned function calls unemitted, and the link then fails.
#if defined(__SANITIZE_THREAD__) || defined(__clang__)
#define KORVEND_FMA_CLONES
#else
#define KORVEND_FMA_CLONES __attribute__((target_clones("fma", "default")))
#endif
