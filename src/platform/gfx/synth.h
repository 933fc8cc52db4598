// The game's sounds are made, not recorded: each clip in sounds.json carries a recipe that is rendered to samples
// when the window starts.
//
//   recipe := layer ( "|" layer )*      layers sound at the same time
//   layer  := part ( ";" part )*        parts of a layer follow one another
//   part   := one of
//     tone PITCH SECONDS                a steady note (a sine unless a wave word says otherwise)
//     sweep PITCH PITCH SECONDS         a note gliding from one pitch to the other
//     notes PITCH PITCH ... step SECONDS  a tune, each note `step` long ("-" rests)
//     noise [CUTOFF] SECONDS            a hiss; with a cut-off in Hz, softened above it (a rumble, a thud)
//     rest SECONDS                      silence
//     sine|square|saw|triangle PITCH[>PITCH] SECONDS   a note in that wave, gliding when given two pitches
//   followed by any of these words:
//     sine square saw triangle          the wave
//     decay                             fades away over the part (a pluck, a knock)
//     soft quiet loud                   volume 0.3, 0.15, 0.8 (default 0.5)
//     lowpass HZ, highpass HZ           keeps what lies below / above HZ
//     pulse HZ                          beats HZ times a second (crunching, purring)
//     wobble HZ                         a vibrato HZ times a second
//     loop                              the layer repeats until the clip's length is filled
//     v=VOLUME a=ATTACK r=RELEASE d=DECAY vib=RATE:DEPTH duty=WIDTH   the same settings by number: volume
//                                       0..1, attack and release in seconds, decay as the time in which the
//                                       level falls by e, vibrato rate in Hz and depth as a fraction of the
//                                       pitch, the pulse width of a square wave
// PITCH is a frequency in Hz ("440") or a note name ("A4", "C#5", "Eb3"). Example, a coin:
// "tone B5 0.06 square soft; tone E6 0.18 square soft decay". A clip is as long as its `length` (the recipe cut
// or padded with silence to it), or as the recipe when the length is 0.
#pragma once

#include <string>
#include <vector>

namespace mg::gfx {

// Renders a recipe to mono samples at `rate` Hz. False with `error` naming the bad word.
bool Synthesize(const std::string& recipe, float length, int rate, std::vector<float>& out, std::string& error);

// A note name to Hz ("A4" is 440); false when it is not one.
bool NoteFrequency(const std::string& name, double& hz);

}  // namespace mg::gfx
