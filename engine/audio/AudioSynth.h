#pragma once
// Sounds made from recipes (content/audio/NAME.yaml): oscillator and noise layers with pitch
// sweeps, vibrato, tremolo, ADSR envelopes, filters, saturation and repeats, mixed to mono.
//
//   frequency: 22050          # samples per second (8000 to 48000), default 22050
//   length: 1.0               # seconds (up to 30)
//   gain: 1                   # applied to the mix
//   normalize: 0.8            # optional: scale the mix so its peak is this
//   loopFade: 0.05            # optional: blend the tail into the head so the clip loops seamlessly
//   caption: Door creaks      # optional: the caption term shown when it plays (a language term)
//   layers:
//     - wave: saw             # sine, square, saw, triangle, noise
//       freq: [30, 90]        # Hz, or [from, to] swept over the layer; noise: sample-and-hold rate (0 = white)
//       sweep: exp            # linear (default) or exp
//       amp: 0.5
//       start: 0              # seconds into the clip
//       duration: 1.0         # default: to the end of the clip
//       duty: 0.5             # square waves
//       envelope: {attack: 0.01, decay: 0.1, sustain: 0.7, release: 0.2}
//       vibrato: {rate: 6, depth: 0.02}     # frequency wobble, a fraction of the frequency
//       tremolo: {rate: 12, depth: 0.5}     # amplitude wobble, 0 to 1
//       lowpass: 800          # Hz (one pole), or [from, to]
//       highpass: 100
//       drive: 3              # tanh saturation
//       repeat: {count: 4, every: 0.5}      # copies shifted by `every` seconds
//       seed: 7               # noise seed
#include <memory>
#include <string>

namespace eng {

class AudioClip;

std::shared_ptr<AudioClip> SynthesizeClip(const std::string& text, const std::string& name, const std::string& file,
                                          std::string& error);

}  // namespace eng
