// Speech: texts spoken by the speech voice and shown on screen for a time
// that grows with their length.
//
// Reads: sim_operation_sound (has_speech_synth, speech_on, has_sound),
// frame_clock. Writes: speech_text, speech_text_until (core/overlay_texts.h).
#pragma once

#include "core/overlay_texts.h"

constexpr float SPEECH_SHOW_SEC = 6.0f;             // every shown text stays this long
constexpr float SPEECH_SHOW_PER_CHAR_SEC = 0.125f;  // and this much longer per character

// Starts the speech voice; 1 when it is ready, 0 without one.
int SOUND_init_speech();
// Shows the text (show flag set) and speaks it when speech is available and
// switched on. Returns at once; a new text interrupts the one being spoken.
// Texts are cut to 499 characters.
void SOUND_speak(const char* text, int show);
// Releases the speech voice and the sound device.
void SOUND_close_speech();
