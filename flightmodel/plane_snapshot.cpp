/*
 * Saves the user plane's flight and aircraft records, every other plane's weapon slots and the
 * global state the plane's stages move, and writes all of it back when the snapshot ends. The
 * constructor fills a records block with take, and the destructor restores it with put_back, so
 * the globals may change freely in between. Blocks pass through one static spare: a constructor
 * uses it when it is free and allocates otherwise.
 */
#include "flightmodel/plane_snapshot.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "aircraft/acf_struct.h"
#include "aircraft/launch_flags.h"
#include "core/random.h"
#include "core/simvars.h"
#include "flightmodel/control/governing.h"
#include "flightmodel/derived_data.h"
#include "flightmodel/effects/particle_list.h"
#include "flightmodel/forces/forces.h"
#include "flightmodel/ground/contact.h"
#include "flightmodel/ground/ground_stages.h"
#include "flightmodel/propulsion/propulsion.h"
#include "flightmodel/step_record.h"
#include "flightmodel/systems/wind_at_plane.h"
#include "flightmodel/weapons/projectiles.h"
#include "flightmodel/weapons/weapons_internal.h"

using weapon_slots = wpn_slot_record[ACF_WPN_SLOTS];

struct plane_snapshot::records {
    flt_struct plane;
    acf_struct aircraft;   // copied bytewise: the record is plain data, 3.4 MB
    // Plane 0's weapon slots travel inside aircraft, so only planes 1 and up are kept here, plane
    // p at index p - 1.
    weapon_slots others_weapons[ACF_SLOTS - 1];
    forces_state forces;
    propulsion_state engines;
    contact_state ground_contact;
    ground_stage_state ground_stages;
    governing_state governor;
    launch_flags_block launch;
    rope_points_block ropes;
    wpn_fire_state_record weapons_fire;
    projectile_list_record projectiles;
    std::vector<particle_record> particles;
    sim_cockpit_engine_block cockpit_engine;
    sim_cockpit_switches_block cockpit_switches;
    sim_flightmodel_misc_block tests;
    float dim = 0.0f;
    uint32_t random = 0;
    float period = 0.0f;
    fm_step_record step;
    float wind[3] = {};
    int32_t report = 0;

    void take()
    {
        // The memcpy into aircraft is valid only for a trivially copyable type, so the build stops
        // if acf_struct gains a member that is not.
        static_assert(std::is_trivially_copyable_v<acf_struct>);
        plane = flt[0];
        std::memcpy(static_cast<void*>(&aircraft), &pln[0], sizeof aircraft);
        for (int p = 1; p < ACF_SLOTS; ++p)
            std::memcpy(others_weapons[p - 1], pln[p].acf_wpn_slot, sizeof(weapon_slots));
        forces = fm_state;
        engines = prop_state;
        ground_contact = contact;
        ground_stages = ground_state;
        governor = governing;
        launch = launch_flags;
        ropes = rope_points;
        weapons_fire = wpn_fire_state;
        projectiles = projectile_list;
        particles = particle_list;
        cockpit_engine = sim_cockpit_engine;
        cockpit_switches = sim_cockpit_switches;
        tests = sim_flightmodel_misc;
        dim = gload_dim_factor;
        // The generator's state is reseeded from this in put_back, so draws made while the
        // snapshot is held leave the simulation's sequence as it was.
        random = UTIL_rand_state();
        period = sim_operation_misc.frame_rate_period;
        step = fm_step;
        for (int k = 0; k < 3; ++k) wind[k] = wind_vector[k];
        report = sim_network_dataout.dump_next_cycle;
    }

    void put_back() const
    {
        flt[0] = plane;
        std::memcpy(static_cast<void*>(&pln[0]), &aircraft, sizeof aircraft);
        for (int p = 1; p < ACF_SLOTS; ++p)
            std::memcpy(pln[p].acf_wpn_slot, others_weapons[p - 1], sizeof(weapon_slots));
        fm_state = forces;
        prop_state = engines;
        contact = ground_contact;
        ground_state = ground_stages;
        governing = governor;
        launch_flags = launch;
        rope_points = ropes;
        wpn_fire_state = weapons_fire;
        projectile_list = projectiles;
        particle_list = particles;
        sim_cockpit_engine = cockpit_engine;
        sim_cockpit_switches = cockpit_switches;
        sim_flightmodel_misc = tests;
        gload_dim_factor = dim;
        UTIL_srand(random);
        sim_operation_misc.frame_rate_period = period;
        fm_step = step;
        for (int k = 0; k < 3; ++k) wind_vector[k] = wind[k];
        sim_network_dataout.dump_next_cycle = report;
    }
};

// The records take some megabytes, and the start's trim takes a snapshot for
// each of its trials: the storage of the last snapshot ended is kept for the
// next, which then only copies, instead of allocating, touching fresh pages
// and handing them back every time. A snapshot taken while another is held
// gets storage of its own. The simulation's records are the simulation
// thread's alone, and so is this.
std::unique_ptr<plane_snapshot::records>& plane_snapshot::spare()
{
    static std::unique_ptr<records> kept;
    return kept;
}

// Moving out of the spare leaves it empty, so a second snapshot taken while this one lives finds
// nothing there and allocates a block of its own.
plane_snapshot::plane_snapshot() : kept_(spare() ? std::move(spare()) : std::make_unique<records>())
{
    kept_->take();
}

plane_snapshot::~plane_snapshot()
{
    // When snapshots end in the reverse order of their taking, the outer one restores last, so the
    // state taken first is the state left behind.
    kept_->put_back();
    // Only one block is kept: if a nested snapshot already returned its block, this one is freed
    // along with the object.
    if (!spare()) spare() = std::move(kept_);
}

// The reference points into the kept block and is valid only while this snapshot lives.
const flt_struct& plane_snapshot::plane() const { return kept_->plane; }
