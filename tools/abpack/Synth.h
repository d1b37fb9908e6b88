#pragma once
// Sound effects from small JSON recipes, written as 16-bit mono WAV.
//
//   {"sampleRate": 44100, "peak": 0.5,
//    "parts": [
//      {"kind": "tone",  "wave": "sine", "freq": 880, "start": 0, "length": 0.12, "gain": 1,
//       "envelope": {"attack": 0.004, "decay": 0.05, "sustain": 0.4, "release": 0.06}},
//      {"kind": "sweep", "wave": "triangle", "from": 440, "to": 180, "start": 0, "length": 0.6},
//      {"kind": "noise", "start": 0.1, "length": 0.2, "smooth": 0.8, "seed": 7}]}
//
// Waves: sine, triangle, square, saw. A part's envelope rises over attack,
// falls to the sustain level over decay, holds, and fades out over the last
// release seconds of the part (defaults: 0.005, 0, 1, 0.02). "smooth" (0..1)
// is a one-pole low-pass over the noise. The mix is scaled so that its
// loudest sample is "peak" of full scale (default 0.5, at most 0.9), so a
// recipe never clips. Noise comes from a seeded generator: the same recipe
// gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace abpack {

bool SynthesiseWav(const std::string& recipeJson, std::vector<uint8_t>& wav, std::string& error);

}  // namespace abpack
