// The autopilot flying the hand-made twin: mode entries, captures, the speed
// unit at 28,000 ft, the autothrottle, the disconnect horn, and the turn
// across north.
#include <tuple>

#include "flightmodel/control/autoland.h"
#include "flightmodel/control/control_math.h"
#include "flightmodel/systems/radios.h"
#include "tests/flightmodel/control_fixture.h"
#include "world/navdb.h"

TEST_F(ControlStep, AltitudeHoldInAClimbKeepsTheClimbRateAsItsLimit)
{
    f.vh_ind = 2000.0f / 196.85f;   // 2,000 ft/min
    f.h_ind = 3000.0f;
    ap.altitude_mode = 15;
    step();
    EXPECT_NEAR(ap.vertical_velocity, 2000.0f, 0.01f);
    EXPECT_NEAR(ap.current_altitude, 3000.0f * 3.28084f, 0.01f);

    f.vh_ind = 1.0f;   // a slow climb gets 500 ft/min
    ap.altitude_mode = 9;
    step();
    ap.altitude_mode = 15;
    step();
    EXPECT_FLOAT_EQ(ap.vertical_velocity, 500.0f);
}

TEST_F(ControlStep, LevelChangeFromAltitudeHoldNudgesTheThrottlesAtOnce)
{
    ap.altitude_mode = 15;
    step();
    ap.altitude = 20000.0f;   // dialled above: more power
    ap.altitude_mode = 16;
    step();
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.55f);
    EXPECT_FLOAT_EQ(f.ENGN_thro[1], 0.55f);
    EXPECT_FLOAT_EQ(ap.airspeed, 150.0f);   // the speed captured
    EXPECT_EQ(ap.airspeed_mode, 9);

    // Reaching the altitude: back to altitude hold with the autothrottle.
    f.h_ind = 20000.0f * 0.3048f - 10.0f;
    step();
    EXPECT_EQ(ap.altitude_mode, 15);
    EXPECT_EQ(ap.airspeed_mode, 10);
    ap.altitude_mode = 13;   // speed by pitch: the pitch holds the speed, the autothrottle lets go
    step();
    EXPECT_EQ(ap.airspeed_mode, 9);
}

TEST_F(ControlStep, ArmedCourseCapturesWithinTwoAndAHalfDegrees)
{
    ap.heading_mode = 11;
    ap.hnav_mode = 18;
    for (int k = 0; k < 6; ++k) sim_cockpit_radios.nav1_hdef_deg[k] = 10.0f;
    // NAV 1 hearing no station reads no deflection, which captures nothing.
    sim_cockpit_radios.nav1_hdef_deg[0] = 0.0f;
    step();
    EXPECT_EQ(ap.hnav_mode, 18);
    sim_cockpit_radios.nav_type[0] = NAV_VOR;
    sim_cockpit_radios.nav1_hdef_deg[0] = 3.0f;
    step();
    EXPECT_EQ(ap.hnav_mode, 18);
    EXPECT_EQ(ap.heading_mode, 11);
    sim_cockpit_radios.nav1_hdef_deg[0] = 2.0f;
    sim_cockpit_switches.HSI_selector = 7;   // outside the receiver entries: NAV1
    step();
    EXPECT_EQ(ap.hnav_mode, 19);
    EXPECT_EQ(ap.heading_mode, 9);
    // Heading 90 tracking 85: on a localizer the director banks 5 deg further into the wind than on a VOR.
    sim_cockpit_radios.nav1_hdef_deg[0] = 0.0f, sim_cockpit_radios.nav1_course_degt[0] = f.psi = f.magpsi = gyro_heading[0] = 90.0f;
    f.groundspeed = 50.0f, f.local_vx = 50.0f * std::sin(85.0f * DEG_TO_RAD_FLOAT), f.local_vz = -50.0f * std::cos(85.0f * DEG_TO_RAD_FLOAT);
    float roll[2];   // on each
    for (const int32_t kind : {NAV_ILS_LOC, NAV_VOR}) sim_cockpit_radios.nav_type[0] = kind, step(2), roll[kind == NAV_VOR] = ap.flight_director_roll;
    EXPECT_NEAR(roll[0] - roll[1], 5.0f, 0.05f);

    // Selector 2 tracks the GPS entry.
    EXPECT_EQ(AP_receiver_index(2), 4);
    EXPECT_EQ(AP_receiver_index(3), 3);
    EXPECT_EQ(AP_receiver_index(-1), 0);
}

// Armed late, a localizer is captured 4.8 dots off with the plane crossing
// it: the heading integral takes nothing until the plane is within a dot of
// the course and slower than 1 m/s across it, then mends what is left.
TEST_F(ControlStep, LateLocalizerCaptureWindsNoHeadingIntegralUntilSettled)
{
    sim_cockpit_radios.nav_type[0] = NAV_ILS_LOC, sim_cockpit_radios.nav1_fromto[0] = 1;
    sim_cockpit_radios.nav1_course_degt[0] = 90.0f, radio_stations.nav_station_pos[0][0] = 9000.0f;   // 9 km east
    f.psi = f.magpsi = gyro_heading[0] = 60.0f;
    ap.heading_mode = 11, ap.hnav_mode = 18;
    // Crossing at 40 m/s over a dot off, then inside it at 2.6 m/s (1/60 deg/s at 9 km), then still.
    for (const auto& [from, to, frames] : {std::tuple{2.4f, 0.6f, 140}, std::tuple{0.45f, 0.4f, 60}, std::tuple{0.3f, 0.3f, 20}})
        for (int i = 0; i < frames; ++i) {
            sim_cockpit_radios.nav1_hdef_deg[0] = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
            step();
            if (from != to) { ASSERT_EQ(autopilot.heading_integral, 0.0f) << from << " frame " << i; }
        }
    EXPECT_EQ(ap.hnav_mode, 19);
    EXPECT_GT(autopilot.heading_integral, 0.1f);
}

TEST_F(ControlStep, SpeedTargetTurnsToMachAbove28000FeetAndBack)
{
    ap.airspeed = 250.0f;
    sim_weather.speed_of_sound_ms = 300.0f;
    sim_weather.sigma = 0.36f;
    const float factor = 300.0f * 1.943844f * 0.6f;
    f.local_y = 28001.0f * 0.3048f;
    step();
    EXPECT_EQ(ap.airspeed_is_mach, 1);
    EXPECT_NEAR(ap.airspeed, 250.0f / factor, 1e-5f);
    f.local_y = 27999.0f * 0.3048f;
    step();
    EXPECT_EQ(ap.airspeed_is_mach, 0);
    EXPECT_NEAR(ap.airspeed, 250.0f, 1e-3f);

    // Without a speed of sound yet the unit stays.
    sim_weather.speed_of_sound_ms = 0.0f;
    f.local_y = 30000.0f * 0.3048f;
    step();
    EXPECT_EQ(ap.airspeed_is_mach, 0);
    EXPECT_NEAR(ap.airspeed, 250.0f, 1e-3f);
}

TEST_F(ControlStep, AutothrottleWritesAllEightThrottles)
{
    ap.airspeed_mode = 10;
    step();
    ap.airspeed = 180.0f;   // faster wanted
    step();
    const float expected = 0.5f + 0.05f * 0.05f;   // 0.05 a second at most
    for (int n = 0; n < 8; ++n) EXPECT_FLOAT_EQ(f.ENGN_thro[n], expected) << n;

    f.failures[47] = 6;   // the autopilot computer fails: the throttles stay
    step();
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], expected);
}

TEST_F(ControlStep, DisconnectKeyDropsEveryModeAndSoundsTheHornOnce)
{
    a.acf_warn1EQ = 1;
    sim_operation_prefs.warn_bb = 1;
    ap.heading_mode = 11;
    ap.altitude_mode = 15;
    step(3);
    CORE_run_key(DISPATCH_COMMAND, KEY_AP_OFF);
    step(5);
    EXPECT_EQ(ap.airspeed_mode, 9);
    EXPECT_EQ(ap.heading_mode, 9);
    EXPECT_EQ(ap.altitude_mode, 9);
    EXPECT_EQ(sounds.plays(40), 1);

    // Without power (or an inverter) every mode drops.
    ap.heading_mode = 11;
    step();
    sim_cockpit_engine.inverter_on[0] = 0;
    step();
    EXPECT_EQ(ap.heading_mode, 9);
    EXPECT_EQ(sounds.plays(40), 2);
}

TEST_F(ControlStep, HeadingHoldTurnsTheShortWayAcrossNorth)
{
    ap.heading_mode = 11;
    f.magpsi = f.psi = gyro_heading[0] = 358.0f;
    f.groundspeed = 70.0f;
    step();
    EXPECT_FLOAT_EQ(ap.heading_mag, 358.0f);   // engaged on the present heading
    ap.heading_mag = 5.0f;
    for (int i = 0; i < 40; ++i) {
        // A right turn at 2 degrees a second through north.
        f.psi = f.magpsi = gyro_heading[0] = std::fmod(f.psi + 0.1f, 360.0f);
        step();
        if (i < 25) {
            ASSERT_GT(ap.flight_director_roll, 0.0f) << "frame " << i;   // banked right until near 5
        }
        ASSERT_LT(std::fabs(autopilot.heading_integral), 2.0f) << "frame " << i;
    }
    EXPECT_TRUE(std::isfinite(joy.yolk_roll_ratio));
}

TEST_F(ControlStep, SpeedCapturedInTheIndicatorsUnitOnAnAircraftThatReadsMilesPerHour)
{
    a.acf_asi_kts = 0;   // the dial and its target read statute miles per hour
    ap.airspeed_mode = 10;
    step();
    EXPECT_NEAR(ap.airspeed, 150.0f / 0.86897624f, 1e-3f);
    step(20);
    EXPECT_NEAR(f.ENGN_thro[0], 0.5f, 1e-6f);   // on speed: the autothrottle holds its setting
}

TEST_F(ControlStep, AutothrottleLeadsTheSpeedTheBankKeepsToAStandardRateAndTheGlideSlopeCaptures)
{
    // The autothrottle commands 0.1 E + 0.5 - 0.2 c, E the target less the
    // speed 10 s ahead and c the acceleration.
    sim_operation_misc.frame_rate_period = 0.5f;
    f.indicated_airspeed = 150.0f;
    ap.airspeed_mode = 10;
    step();   // the speed captured, no acceleration yet: the throttles stay at 0.5
    EXPECT_NEAR(f.ENGN_thro[0], 0.5f, 1e-5f);
    f.indicated_airspeed = 150.005f;   // c = 0.01, E = -(0.1 + 0.005) = -0.105
    step();
    EXPECT_NEAR(f.ENGN_thro[0], 0.5f - 0.0105f - 0.002f, 2e-4f);
    ap.airspeed_mode = 9;
    sim_operation_misc.frame_rate_period = 0.05f;

    // The bank limit: the bank of a 3 degree-a-second turn at the ground
    // speed, atan(50 / 9.7982788 x 0.0523599) = 14.96 degrees, at most 25.
    ap.heading_mode = 11;
    f.magpsi = f.psi = gyro_heading[0] = 0.0f;
    step();   // engaged on the present heading
    for (const auto& [speed, bank] : {std::pair{50.0f, 14.96f}, std::pair{120.0f, 25.0f}}) {
        f.groundspeed = speed;
        ap.heading_mag = 90.0f;
        step();
        EXPECT_NEAR(ap.flight_director_roll, bank, 0.01f) << speed;
    }
    ap.heading_mode = 9;

    // The glide slope captures inside 0.05 of deflection and drops the
    // altitude mode; a receiver that hears no glide slope ahead reads no
    // deflection, which captures nothing.
    ap.altitude_mode = 15;
    ap.vnav_mode = 20;
    sim_cockpit_switches.HSI_selector = 0;
    sim_cockpit_radios.nav1_vdef_deg[0] = 0.0f;
    beam_ahead(300.0f);
    step();
    EXPECT_EQ(ap.vnav_mode, 20);
    sim_cockpit_radios.nav_type[0] = NAV_ILS_LOC, sim_cockpit_radios.nav1_fromto[0] = 1;
    sim_cockpit_radios.nav1_vdef_deg[0] = 0.06f;
    step();
    EXPECT_EQ(ap.vnav_mode, 20);
    EXPECT_EQ(ap.altitude_mode, 15);
    sim_cockpit_radios.nav1_vdef_deg[0] = -0.04f;
    step();
    EXPECT_EQ(ap.vnav_mode, 21);
    EXPECT_EQ(ap.altitude_mode, 9);
    // On the slope the autothrottle flies 1.3 Vso (80 kt: 104), at least 1.25 times the stall speed at the
    // flaps set (Vs 100 kt, half flaps: 112.5). With 150 dialled it closes the throttles at 120 kt, opens at 105,
    // 0.25 a second, taking up the speed and throttle of the moment it comes on the slope.
    a.acf_Vs = 100.0f, a.acf_Vso = 80.0f, f.flaprat = f.flaprqst = 0.5f;
    ap.airspeed_mode = 10;
    ap.airspeed = 150.0f;
    for (const float speed : {120.0f, 105.0f}) {
        ap.vnav_mode = 9, step();
        f.indicated_airspeed = speed, ap.vnav_mode = 21, step();
        const float throttle = f.ENGN_thro[0];
        step(4);
        EXPECT_NEAR(f.ENGN_thro[0], throttle + (speed > 112.5f ? -4.0f : 4.0f) * 0.25f * 0.05f, 1e-5f) << speed;
    }
    // From the first touch the nose comes down at 5 degrees a second to a
    // degree under the standing attitude, whatever the gear's thump (2 g up)
    // says: read as a call to pitch down, it ran the elevator to the
    // nose-down stop before the let-go; bounced, no lower than a degree over
    // the standing attitude (held, a gust lifted the plane off again).
    a.acf_the_eqlbm = -1.5f, gyro_pitch[0] = 0.2f;
    f.onground_any = 1, f.local_ay = 20.0f;
    step();
    EXPECT_NEAR(ap.flight_director_pitch, -0.05f, 1e-4f);
    f.onground_any = 0, step(2);
    EXPECT_NEAR(ap.flight_director_pitch, -0.5f, 1e-4f);
    f.onground_any = 1, step(8);
    EXPECT_EQ(ap.vnav_mode, 21);
    EXPECT_NEAR(ap.flight_director_pitch, -2.5f, 1e-4f);
    f.local_ay = 0.0f;
    // The rollout is held (the toe brakes on while every wheel is down) when
    // fast, 2 degrees off the runway's heading, yawing or a wheel up; let go,
    // brakes off, after every wheel has stood 1 s below a quarter of Vso
    // (80 kt: 20 kt), within 1.5 degrees and turning less than 1 deg/s.
    sim_cockpit_radios.nav1_course_degt[0] = 90.0f;
    struct held { float speed, heading, yaw; int all; };
    for (const held h : {held{30.0f, 90.0f, 0.0f, 1}, held{10.0f, 92.0f, 0.0f, 1}, held{10.0f, 90.0f, 1.5f, 1},
                         held{10.0f, 90.0f, 0.0f, 0}}) {
        f.groundspeed = h.speed, gyro_heading[0] = h.heading, f.R = h.yaw, f.onground_all = h.all;
        step(30);
        EXPECT_EQ(ap.vnav_mode, 21) << h.speed << " " << h.heading << " " << h.yaw << " " << h.all;
        EXPECT_FLOAT_EQ(f.l_brake_add, h.all ? 0.3f : 0.0f);
    }
    f.onground_all = 1, f.R = 0.0f, step(19);
    EXPECT_EQ(ap.vnav_mode, 21);
    step(2);
    EXPECT_EQ(ap.vnav_mode, 9);
    EXPECT_EQ(f.l_brake_add + f.r_brake_add, 0.0f);
}

// Armed, or captured over a dot off the localizer, the slope waits; in the air, armed where its beam (3 deg, 5 km on: 262 m)
// is met under 200 ft (from 455 m at 226 ft, 470 m at 177 ft) or behind, the altitude hold takes 500 m; on the ground not.
TEST_F(ControlStep, GlideSlopeWaitsForTheCourseAndIsGivenUpWhereItCannotBeMet)
{
    sim_cockpit_radios.nav_type[0] = NAV_ILS_LOC, sim_cockpit_radios.nav1_fromto[0] = 1;
    struct row { int32_t hnav; float hdef_deg, vdef_deg, elevation, x; int32_t ground, vnav, alt; long feet; };
    for (const row r : {row{18, 3.0f, 0.0f, 262.0f, 0.0f, 0, 20, 9, 0}, {19, 0.6f, 0.0f, 262.0f, 0.0f, 0, 20, 9, 0},
                        {19, 0.4f, 0.0f, 262.0f, 0.0f, 0, 21, 9, 0}, {19, 2.0f, 0.0f, 455.0f, 0.0f, 0, 20, 9, 0}, {19, 2.0f, 0.0f, 470.0f, 0.0f, 0, 9, 15, 1640},
                        {19, 0.0f, 1.0f, 262.0f, 5100.0f, 0, 9, 15, 1640}, {19, 2.0f, 0.0f, 470.0f, 0.0f, 1, 20, 9, 0}}) {
        beam_ahead(r.elevation), f.local_x = r.x, f.h_ind = 500.0f, f.onground_any = r.ground, ap.current_altitude = 0.0f;
        ap.hnav_mode = r.hnav, ap.vnav_mode = 20, ap.altitude_mode = 9;
        sim_cockpit_radios.nav1_hdef_deg[0] = r.hdef_deg, sim_cockpit_radios.nav1_vdef_deg[0] = r.vdef_deg;
        step();
        EXPECT_EQ(std::tuple(ap.vnav_mode, ap.altitude_mode, std::lround(ap.current_altitude)), std::tuple(r.vnav, r.alt, r.feet)) << r.hdef_deg << " " << r.elevation;
    }
}

// Armed, the glide slope holds the height it was armed at (up or down at a tenth of the error a second, at most
// 500 ft/min) till disarmed; a beam heard above brings it down, no steeper than twice the slope's sink (5.2 m/s).
TEST_F(ControlStep, ArmedGlideSlopeHoldsTheHeightItWasArmedAt)
{
    const float rows[][3] = {{500, 0, 0}, {490, 1, 0}, {540, -2.54f, 0}, {540, 0, -1}, {540, 0, 0}, {540, -2.7f, 0.5f}, {540, 0, -0.5f}};
    sim_cockpit_radios.nav1_slope_degt[0] = 3.0f, f.groundspeed = 50.0f;
    for (const auto& r : rows) {
        f.elevation = r[0], sim_cockpit_radios.nav1_vdef_deg[0] = r[2];
        if (r[2] > 0.0f) sim_cockpit_radios.nav_type[0] = NAV_ILS_LOC, sim_cockpit_radios.nav1_fromto[0] = 1;
        EXPECT_NEAR(AUTOLAND_armed_rate(0, a, f, 0, r[2] != -1.0f), r[1], r[1] < -2.6f ? 2.55f : 1e-4f) << r[0] << " " << r[2];
    }
}

// On the slope (Vs 100, Vso 80, half flaps: 112.5 kt) the approach speed carries the whole gust 50 ft up and
// more, half at the runway; the nose (pitch 2) rises no more than a degree a knot over 1.2 times the stall
// speed at the flaps (108 kt), nor a degree for each degree under the stall warning's angle (12) less 2.
TEST_F(ControlStep, ApproachSpeedCarriesTheGustsAndTheSpeedAndAngleOfAttackBoundTheNose)
{
    a.acf_Vs = 100.0f, a.acf_Vso = 80.0f, f.flaprat = 0.5f, a.acf_stall_warn_alpha = 12.0f;
    const float speeds[][3] = {{1000.0f, 0.0f, 112.5f}, {1000.0f, 10.0f, 122.5f}, {0.0f, 10.0f, 117.5f}};
    for (const auto& [height, gust, speed] : speeds) {
        f.y_agl = f.elevation = height;
        for (float& g : sim_weather.shear_speed_kt) g = gust;
        EXPECT_NEAR(AUTOLAND_approach_speed(0, a, f, 0, 150.0f), speed, 0.05f) << height << " " << gust;
    }
    const float bounds[][3] = {{118.0f, 4.0f, 8.0f}, {104.0f, 4.0f, -2.0f}, {130.0f, 11.0f, 1.0f}};
    for (const auto& [speed, alpha, ceiling] : bounds) {
        f.indicated_airspeed = speed, f.alpha = alpha;
        AUTOLAND_sense(f, false, 0.05f), AUTOLAND_sense(f, true, 0.05f);   // taken up afresh
        EXPECT_NEAR(AUTOLAND_pitch_ceiling(a, f, 2.0f), ceiling, 1e-4f) << speed << " " << alpha;
    }
}

// In the flare the nose rises at most 6 deg over the standing attitude (-1.5), and from 1.1 times the stall
// speed at the flaps (Vs 100, Vso 80, half flaps: 90 kt) to the stall itself only to the landing attitude (+2.6).
TEST_F(ControlStep, FlareStopsRaisingTheNoseNearTheStall)
{
    a.acf_Vs = 100.0f, a.acf_Vso = 80.0f, a.acf_the_eqlbm = -1.5f, f.flaprat = 0.5f;
    f.elevation = f.y_agl = 50.0f;
    for (const auto& [speed, highest] : {std::pair{99.0f, 4.5f}, std::pair{94.5f, 2.8f}, std::pair{90.0f, 1.1f}, std::pair{80.0f, 1.1f}}) {
        f.indicated_airspeed = speed;
        EXPECT_NEAR(AUTOLAND_flare_pitch(0, a, f, 0, 15.0f, -1.0f), highest, 1e-4f) << speed;
    }
}

// Fast (150 kt; hold-off 1.24 x 90 kt) 0.3 m up, the flare climbs back to 0.5 m, till 200-400 m past the glide
// slope's transmitter; slow, or past it, it comes down. North at 40 m/s, the runway at the transmitter's height.
TEST_F(ControlStep, FastFlareFloatsOverTheRunwayTillPastTheTouchdownZone)
{
    a.acf_Vs = 100.0f, a.acf_Vso = 80.0f, f.flaprat = 0.5f, sim_cockpit_radios.nav1_slope_degt[0] = 3.0f;
    f.groundspeed = 40.0f, f.local_vz = -40.0f, f.y_agl = f.elevation = 0.0f;
    f.y_agl = f.elevation = 0.3f - AUTOLAND_wheel_height_over_runway(0, a, f, 0);
    for (const auto& [speed, past_m, climbs] :
         {std::tuple{150.0f, 100.0f, true}, {150.0f, 500.0f, false}, {80.0f, 100.0f, false}}) {
        f.indicated_airspeed = speed, f.local_z = -past_m;
        EXPECT_EQ(AUTOLAND_glide_slope_rate(0, a, f, 0) > 0.0f, climbs) << speed << " " << past_m;
    }
}

// The flight director's laws worked out by hand (speed gain 1, groundspeed 50 m/s):
// - pitch hold engaged at 4 degrees: with the gyro at 6 the director asks 2 x 4 - 6 = 2;
//   a hold of 20 asks 34, limited to 15;
// - wings level with the gyro at 100, bank 10 and roll rate 2: target 100 - 5 - 2 = 93,
//   so the director banks -7 and the servo's roll is (-7 - 10)/45 - 2/90 = -0.4;
// - vertical speed 200 ft/min (1.016 m/s) from level flight: e = 3 x 1.016, d = 50,
//   path asin(0.02032) = 1.1643, correction asin(0.06096) = 3.4949, integrator 3.4949 x 0.05/3.
TEST_F(ControlStep, FlightDirectorLawsWorkedByHand)
{
    a.acf_est_Vs = 1000.0f;
    f.groundspeed = 50.0f;
    f.vh_ind = f.local_ay = 0.0f;

    gyro_pitch[0] = 4.0f;
    ap.altitude_mode = 17;
    step();
    EXPECT_FLOAT_EQ(ap.pitch_hold_deg, 4.0f);
    gyro_pitch[0] = 6.0f;
    step();
    EXPECT_NEAR(ap.flight_director_pitch, 2.0f, 1e-4f);
    ap.pitch_hold_deg = 20.0f;
    step();
    EXPECT_NEAR(ap.flight_director_pitch, 15.0f, 1e-4f);
    ap.altitude_mode = 9;
    gyro_pitch[0] = 0.0f;
    step();

    ap.heading_mode = 12;
    gyro_heading[0] = f.psi = f.magpsi = 100.0f;
    f.phi = 10.0f, f.P = 2.0f;
    stick.axis[ROLL] = 0.0f;   // no pilot input
    step(2);
    EXPECT_NEAR(ap.flight_director_roll, -7.0f, 1e-4f);
    EXPECT_NEAR(joy.yolk_roll_ratio, -0.4f, 1e-4f);
    ap.heading_mode = 9;
    f.phi = f.P = 0.0f;

    ap.altitude_mode = 14;   // entered in level flight: 0 ft/min
    step();
    EXPECT_FLOAT_EQ(ap.vertical_velocity, 0.0f);
    ap.vertical_velocity = 200.0f;
    step();
    EXPECT_NEAR(ap.flight_director_pitch, 1.1643f + 3.4949f + 3.4949f * 0.05f / 3.0f, 2e-3f);   // the integral in 3 s
    // Entered again in a 590-ft/min climb at 4 deg of pitch, the indicator lagging at 197: it takes up the
    // height's own rate with the nose where it is.
    ap.altitude_mode = 9, f.elevation += 0.15f, step(), f.elevation += 0.15f, f.vh_ind = 1.0f;
    gyro_pitch[0] = 4.0f, ap.altitude_mode = 14, step();
    EXPECT_NEAR(ap.vertical_velocity, 590.55f, 0.01f);
    EXPECT_NEAR(ap.flight_director_pitch, 4.0f, 1e-3f);
}

// The lags and the PID laws the control laws fly by, stepped by hand.
TEST(ControlMath, LagAndPidStepResponses)
{
    EXPECT_FLOAT_EQ(lag_toward(0.0f, 10.0f, 0.1f, 0.5f), 2.0f);                  // a fifth of the gap
    EXPECT_FLOAT_EQ(lag_toward(0.0f, 10.0f, 2.0f, 0.5f), 10.0f);                 // a long frame stops at it
    EXPECT_FLOAT_EQ(lag_with_rate(0.0f, 10.0f, 3.0f, 0.1f, 2.0f), 0.8f);         // 0.1 s x (3 + 10 / 2)
    EXPECT_FLOAT_EQ(lag_with_rate(0.0f, 10.0f, 3.0f, 5.0f, 2.0f), 25.0f);        // long: the gap, 10 + 5 x 3
    const pid_gains faded{.i = 1.0f, .lo = -1.0f, .hi = 1.0f, .fade = 0.5f, .leak = 0.5f};
    EXPECT_FLOAT_EQ(integral_step(0.4f, faded, 1.0f, 0.2f, 0.0f), 0.45f);       // (1 - 0.1) x (0.4 + 0.1)
    const pid_gains k{0.1f, 0.5f, 0.2f, 0.0f, 1.0f};
    float integral = 0.5f;
    EXPECT_FLOAT_EQ(pid_step(integral, k, 2.0f, 1.0f, 0.1f, 0.3f), 0.5f);        // 0.5 + 0.2 - 0.2
    EXPECT_FLOAT_EQ(integral, 0.6f);                                             // + 0.5 x 2 x 0.1
    EXPECT_FLOAT_EQ(pid_step(integral, k, 10.0f, 0.0f, 0.1f, 0.3f), 1.0f);       // at the top stop...
    EXPECT_FLOAT_EQ(integral, 0.6f);                                             // ...the integral stands
    EXPECT_FLOAT_EQ(pid_step(integral, k, -1.0f, 0.0f, 0.1f, 0.3f), 0.5f);       // pulled back it moves
    EXPECT_FLOAT_EQ(integral, 0.55f);
    EXPECT_FLOAT_EQ(pid_step(integral, k, std::nanf(""), 0.0f, 0.1f, 0.3f), 0.3f);   // no number: neutral
    EXPECT_FLOAT_EQ(integral, 0.3f);
    EXPECT_FLOAT_EQ(pid_rate_step(0.5f, k, 2.0f, 1.0f, 0.1f), 0.59f);           // + (1 - 0.1) x 0.1
}
