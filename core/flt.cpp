/*
 * Holds every plane's flight record and answers range-checked reads of it: a failure slot's state,
 * the raw words after the failure runs, and the failure slot of an aircraft part. A bad plane or
 * slot index answers 0; a part without a slot answers -1.
 */
#include "core/flt.h"

#include <bit>

flt_struct flt[FLT_SLOTS]{};

namespace {

bool plane_ok(int plane) { return plane >= 0 && plane < FLT_SLOTS; }

}  // namespace

int32_t FLT_word_after_failures(int plane)
{
    if (!plane_ok(plane)) return 0;
    // Reinterprets the float's bits without converting, so 1.0f reads as 0x3F800000.
    return std::bit_cast<int32_t>(flt[plane].failure_param[0]);
}

float FLT_word_after_failure_param(int plane)
{
    if (!plane_ok(plane)) return 0.0f;
    return std::bit_cast<float>(flt[plane].comp_fail_stat[0]);
}

int32_t FLT_failure_state(int plane, int slot)
{
    if (!plane_ok(plane) || slot < 0 || slot >= FAILURE_SLOTS) return 0;
    return flt[plane].failures[slot];
}

int FLT_failure_slot_of_part(int part)
{
    if (part >= 0 && part <= 7) return FAIL_SLOT_ENGINE_BASE + part;
    // Surface part p maps to slot 130 + p: part 8 gives 138, part 43 gives 173, the table's last
    // slot.
    if (part >= 8 && part <= 43) return FAIL_SLOT_SURFACE_BASE + part;
    if (part >= 53 && part <= 60) return FAIL_SLOT_ENGINE_BASE + (part - 53);   // nacelles share their engine's slot
    // Gear part 70 gives slot 32 + 3 = 35.
    if (part >= FLT_FIRST_GEAR_PART && part < FLT_FIRST_GEAR_PART + FLT_GEAR_COUNT)
        return FAIL_SLOT_GEAR_BASE + (part - FLT_FIRST_GEAR_PART);
    return -1;
}
