/*
 * Steps one file-local state word (reset to 1 at program start) or a caller's own word, using the
 * same formula.
 */
#include "core/random.h"

#include "core/reset_registry.h"

namespace {
uint32_t rand_state = 1;
}

// The generator's initial state, as the program starts.
void UTIL_rand_reset() { rand_state = 1; }
ORVELL_RESET(UTIL_rand_reset, program);

int UTIL_rand(uint32_t& state)
{
    state = state * 1103515245u + 12345u;
    // From state 1, the state becomes 1103527590, and bits 16..30 of that give 16838.
    return static_cast<int>((state >> 16) & 0x7fff);
}

int UTIL_rand() { return UTIL_rand(rand_state); }

void UTIL_srand(uint32_t seed) { rand_state = seed; }

uint32_t UTIL_rand_state() { return rand_state; }
