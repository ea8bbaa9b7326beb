// What a start keeps of the start before: the aircraft and airport it
// compares itself with, to keep the ATC state block or zero it, and the
// restart after a crash, which keeps nothing of the crashed flight's ATC.
#include <cstring>

#include "aircraft/acf_struct.h"
#include "core/geo.h"
#include "core/reset_registry.h"
#include "links/net_receive.h"
#include "start/flight_start.h"
#include "start/flight_start_internal.h"
#include "world/atc/atc_state.h"
#include "world/navdb.h"

// What the next start compares itself with: the aircraft and the airport of
// the start before (-1 when it was no airport start), and whether the start
// being made is the restart after a crash.
struct flight_start_kept_record {
    char acf_file_path[sizeof acf_struct::acf_file_path];
    int32_t airport_index = -1;
    char airport_id[sizeof airport_record::id];
    bool crash_restart = false;
};
flight_start_kept_record flight_start_kept{};
ORVELL_RESET_RECORD(FLIGHT_start_kept_reset, flight_start_kept, program);

// The ATC state block at a start (the flight resets have closed the window
// and ended the request and the plan). A start at the airport of the start
// before, with the same aircraft, keeps the rest: the plan form as the pilot
// left it, to file again. Any other start zeroes it: kept, the controller's
// phase, the destination, the altitudes given and the check-in flag of a
// flight flown elsewhere, by another aircraft or ended by a crash went on
// into the new one (the menu offered a check-in no controller asked for, and
// a carrier approach started again after one that had called the ball heard
// no call). A start that keeps the position goes on with the flight.
void FLIGHT_atc_block_for_start(int code, int place_code, const airport_choice& choice)
{
    flight_start_kept_record& k = flight_start_kept;
    const int airport = place_code == SIT_AIRPORT && choice.airport ? start_selection.airport_index : -1;
    const bool same_airport = airport >= 0 && airport == k.airport_index &&
                              std::strncmp(choice.airport->id, k.airport_id, sizeof k.airport_id) == 0;
    const bool same_aircraft = std::strncmp(pln[0].acf_file_path, k.acf_file_path, sizeof k.acf_file_path) == 0;
    const bool goes_on = same_airport || code == SIT_KEEP_POSITION;
    if (!goes_on || !same_aircraft || k.crash_restart) ATC_zero_state_block();
    if (code != SIT_KEEP_POSITION) {
        k.airport_index = airport;
        std::memset(k.airport_id, 0, sizeof k.airport_id);
        if (airport >= 0) std::memcpy(k.airport_id, choice.airport->id, sizeof k.airport_id);
    }
    std::memcpy(k.acf_file_path, pln[0].acf_file_path, sizeof k.acf_file_path);
}

void FLIGHT_restart_after_crash()
{
    // Marked for this start only, however it ends.
    struct crash_mark {
        crash_mark() { flight_start_kept.crash_restart = true; }
        ~crash_mark() { flight_start_kept.crash_restart = false; }
    } const mark;
    NET_drop_commands_before_restart();
    FLIGHT_init_situation(SIT_AIRPORT, SIT_RUNWAY);
}
