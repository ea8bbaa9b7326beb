// Shared between the flight start's dispatcher, its places, its common
// reset and trim, and its special situations.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/units.h"
#include "flightmodel/trim/level_trim.h"

struct acf_struct;
struct airport_record;
struct flt_struct;

constexpr float STANDING_SPEED_MPS = 1.0f;   // below it the plane counts as standing
constexpr float MOVING_THROTTLE = 0.75f;   // before the trim finds the throttle of a start in flight
constexpr float APPROACH_FLAPS = 0.5f;
constexpr float APPROACH_SPEED_VS = 1.5f;   // the approach starts' speed over the estimated stall speed

inline float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// The sine and cosine of an angle in degrees, worked in double.
inline float sin_deg(float a) { return static_cast<float>(std::sin(a * DEG_TO_RAD_DOUBLE)); }
inline float cos_deg(float a) { return static_cast<float>(std::cos(a * DEG_TO_RAD_DOUBLE)); }

// Where and how the user's plane is put before the common reset.
struct start_place {
    float x, y, z;
    float theta, psi, phi;
    float groundspeed;
    // An approach to land: how far the place it lands on lies ahead (m) and
    // the angle of the start's path down to it (deg); 0 for other starts.
    float to_land_m = 0.0f, path_deg = 0.0f;
};

// The airport selection and its start index, clamped into the airport's lists.
struct airport_choice {
    const airport_record* airport = nullptr;
    int index = 0;
};

// The dispatcher's steps, in order.
// The selection clamped into the airport's lists for the sub-mode (the
// airport's first runway for a runway start left on a taxiway row); no
// airport when there is none or it has no row for the start.
airport_choice FLIGHT_airport_choice(int sub_mode);
// The runway nearest to the plane of the code's type codes (2800..2803); on
// a find the selection moves there and the local frame is centred on it.
// An aeroplane sent to a helipad (2803) is told it has no runway there.
// False when none of the type is found.
bool FLIGHT_nearest_runway_of_type(int code);
// Placement at the selected airport: ramp, runway or approach.
// A runway or ramp start of an aircraft without wheels is taken afloat on
// the nearest water (sub-mode SIT_AFLOAT) or, with none near, on the 3-nm
// approach; `asked_code` is the start asked for (the aero-tow and winch
// launches become runway starts), for the line that says so.
void FLIGHT_place_at_airport(int code, int asked_code, int& sub_mode, const airport_choice& choice, start_place& p);
// Placement at the start-position block's position, heading and speed.
void FLIGHT_place_from_block(start_place& p);
// The common reset every start ends with, once the place is known.
void FLIGHT_common_reset(int code, int place_code, int sub_mode, const start_place& p, const airport_choice& choice);
// The engines of a start, with the throttle of a moving start. A plane on
// a moving deck (`on_deck`) stands on it, whatever its speed over the sea.
void FLIGHT_engines_for_start(flt_struct& f, bool running, float moving_throttle, bool on_deck = false);
// The trim of a start in flight (start_trim.cpp).
void FLIGHT_trim_for_start(int code, int place_code, int sub_mode, const start_place& p, flt_struct& f, bool running);
// The ATC state block kept or zeroed against the start before (crash_restart.cpp).
void FLIGHT_atc_block_for_start(int code, int place_code, const airport_choice& choice);

// A multiplayer peer is live: the multiplayer slot is enabled and its peer heard.
bool FLIGHT_live_peer();

// A code-16 notice of up to four lines.
void FLIGHT_notice(const char* l1, const char* l2 = "", const char* l3 = "", const char* l4 = "");

// Loads situation aircraft `which` (1..5, the aircraft paths of the
// settings) into plane slot `slot`.
void FLIGHT_load_situation_aircraft(int which, int slot);

// Puts `p` afloat, standing, on the open water nearest the local point
// (x, z) within `within_m` (a grid point whose 5 x 5 cells around it are
// water, as the open-water start takes); its heading stays. The distance
// (m), or below 0 (and `p` untouched) when there is none.
float FLIGHT_afloat_nearest(float x, float z, float within_m, start_place& p);

// The special situations' share of the sequence.
// Scenery the situation needs is switched on (with a notice).
void FLIGHT_special_scenery(int code);
// The aircraft a situation flies with.
void FLIGHT_special_aircraft(int code);
// Placement; false when no place was found (the notice is shown).
bool FLIGHT_place_special(int code, start_place& place);
// True for the codes of the special placements (2804, 2805, 3000, 3003..3005,
// 3200..3205, 3207..3210).
bool FLIGHT_is_special_placement(int code);

// The starts in company of a second aircraft: the formation, the air
// refuelling and the mother ship's drop.
bool FLIGHT_in_company(int code);
// Holds the speed (and, where the Mach limit leaves none, the height) of such
// a start, or of any start in the air of a rotorcraft, within the user's
// aircraft's own limits, flt[0] placed with its engines set; the second
// aircraft flies the same, and one line says so when they differ from what
// the start asks. Returns the level-flight balance its trims found at the
// speed and height it chose (balanced false when none), the start's own.
level_trim FLIGHT_start_within_limits(int code);
// a start within the user's aircraft's own limits, flt[0] placed with its
// engines set; the second aircraft flies the same, and one line says so when
// they differ from what the start asks.
void FLIGHT_company_within_limits(int code);

// Sets flt[0], placed with its velocity along its heading, to meet the air
// at its place at 1.3 times its stall speed indicated, the wind there
// counted (the speed of a start in flight at SIT_AT_STALL_MARGIN).
void FLIGHT_at_stall_margin();
// The aircraft's stall speed (kt, indicated) at flap ratio `flaps`: its
// file's, from the clean stall speed to the one with full flaps as the
// autopilot takes it, or the one its wing works out where that is higher.
float FLIGHT_stall_kias(const acf_struct& a, float flaps);
// The gusts' speed (kt) at the plane's height over the ground: they swing
// the airspeed by that much either way.
float FLIGHT_gust_kt(const flt_struct& f);
// The approaches to a place to land (the 3-nm and 10-nm approaches, the
// rooftop, ship and platform approaches), by the place code and sub-mode.
bool FLIGHT_lands_ahead(int place_code, int sub_mode);
// Those, the navaid starts and the forest fire's: the starts in flight held
// no slower than 1.3 times the stall speed at their flaps.
bool FLIGHT_held_above_stall(int place_code, int sub_mode);
// The speed and flaps of a start in flight, flt[0] placed with its velocity
// along its heading: the random start meets the air at 1.3 times the stall
// speed; an approach to land sets half flaps (clean where their limit speed
// is below that margin), and the starts held above the stall fly no slower
// than 1.3 times the stall speed at their flaps and the gusts' speed on top,
// indicated at their place and in its wind. A rotorcraft's speed is held
// elsewhere.
void FLIGHT_speed_for_start(int place_code, int sub_mode);
