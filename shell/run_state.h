// The program's run state and its ways out: whether the start-up has read the
// user's settings and whether the main loop runs; the shut-down, the end of a
// fatal alert and the abandoned start. The entry (shell/main.cpp) keeps the
// state and defines them. They have a header of their own so that the
// modules that ask for the state or end the run (the commands, the window
// procedure, the alert box) need not include the entry's header: the entry
// calls every one of those modules, and including it back would knot the
// spine's modules into one include cycle.
#pragma once

// True from the main loop's start on: the user's settings have been loaded.
bool APPLICATION_running();
// True once the start-up has read the preferences and loaded the world: from
// then on a quit saves the preferences wherever the flight is.
bool APPLICATION_started();

// The shut-down: movie, plug-ins, resolution preferences (only when the window
// was set up: after a failed display set-up the file keeps its reset header),
// display mode, the links and the log streams, in that order (the window goes
// with the process). Runs once; a second call (from a fatal alert raised during
// the shut-down itself) does nothing.
void MACIBM_quit();
// The end of a fatal alert: the preferences and the logbook are saved (once
// the start-up has read them, and unless a quit already did), then the quit
// flag, the shut-down, and the process ends with a non-zero status.
[[noreturn]] void MACIBM_fatal_exit();
// The window was closed before the program finished loading: nothing of the
// user's has been read, so nothing is saved; the shut-down runs and the
// process ends with status 0.
[[noreturn]] void APPLICATION_abandon_start();
