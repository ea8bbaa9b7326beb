#include "aircraft/situation_start.h"
#include "core/reset_registry.h"

situation_start_record situation_start_state{};
ORVELL_RESET_RECORD(SITUATION_start_reset, situation_start_state, program);

float situation_altitude = 0.0f;
float situation_speed = 0.0f;
float airport_surface_height_m = -9999.0f;
int32_t airport_surface_valid = 0;

// The user's choices for the next starts: kept from start to start.
void SITUATION_choices_reset() { situation_altitude = situation_speed = 0.0f; }
ORVELL_RESET(SITUATION_choices_reset, program);

// The airport surface of the last start (the holds are launch flags, set by
// each start).
void SITUATION_surface_reset()
{
    airport_surface_height_m = -9999.0f;
    airport_surface_valid = 0;
}
ORVELL_RESET(SITUATION_surface_reset, flight);
