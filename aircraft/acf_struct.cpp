// The aircraft records and the engine-type queries.
#include "aircraft/acf_struct.h"

#include <type_traits>

#include "core/engine_types.h"
#include "core/flt.h"

// Defines the aircraft records of every plane slot and answers engine-type questions about them.
// The static checks require a record that may be copied byte for byte. Each query checks the slot
// and engine indices before reading acf_en_type, then passes the type to the engine-type
// classifiers; any index out of range gives 0.
static_assert(std::is_standard_layout_v<acf_struct>);
static_assert(std::is_trivially_copyable_v<acf_struct>);

acf_struct pln[ACF_SLOTS];

namespace {

bool slot_ok(int slot) { return slot >= 0 && slot < ACF_SLOTS; }
bool engine_ok(int engine) { return engine >= 0 && engine < ACF_MAX_ENGINES; }

}  // namespace

// The flight-model records use the same slot numbering, so a slot that passes slot_ok also indexes
// flt.
static_assert(FLT_SLOTS == ACF_SLOTS);

int ACF_engine_is_jet(int slot, int engine)
{
    if (!slot_ok(slot) || !engine_ok(engine)) return 0;
    return ENGINE_type_is_jet(pln[slot].acf_en_type[engine]);
}

int ACF_engine_is_recip(int slot, int engine)
{
    if (!slot_ok(slot) || !engine_ok(engine)) return 0;
    return ENGINE_type_is_piston(pln[slot].acf_en_type[engine]);
}

int ACF_engine_has_prop(int slot, int engine)
{
    if (!slot_ok(slot) || !engine_ok(engine)) return 0;
    return ENGINE_type_drives_prop(pln[slot].acf_en_type[engine]);
}
