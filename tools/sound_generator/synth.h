#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sound_generator {

// Everything is generated at this rate, mono, as doubles in -1..1.
inline constexpr int kSampleRate = 22050;
inline constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<double>;

Buffer Silence(double seconds);
std::size_t SampleAt(double seconds);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

// A smooth rise from 0 to 1 over `attack` seconds (half a cosine, so there is no corner to
// click), then an exponential fall with time constant `decay`.
double Pluck(double t, double attack, double decay);
// Rises over `attack`, holds 1 until `release` seconds before `length`, then falls to 0 at
// `length`; 0 outside 0..length. Both edges are half cosines.
double Swell(double t, double length, double attack, double release);

// Adds a sine whose frequency (Hz) may change with time t (seconds from the start of the tone),
// shaped by `envelope(t)`, starting at `start` seconds into `out`. When `wrap` is set, samples
// past the end continue at the start (for loops); otherwise they are dropped.
void AddTone(Buffer& out, double start, double seconds, const std::function<double(double)>& hz,
             const std::function<double(double)>& envelope, bool wrap = false);

// White noise from a fixed seed, so every run writes the same files.
class Noise {
 public:
  double Next();

 private:
  std::uint32_t state_ = 0x2545F491u;
};

// A state-variable band-pass filter; centre and width may change per sample.
class BandPass {
 public:
  double Process(double in, double centreHz, double q);

 private:
  double low_ = 0.0;
  double band_ = 0.0;
};

// A one-pole low-pass, for taking the edge off noise.
class LowPass {
 public:
  explicit LowPass(double cutoffHz);
  double Process(double in);

 private:
  double coefficient_;
  double state_ = 0.0;
};

// Scales so the highest peak is `dbfs` decibels below full scale (-12 gives a peak of 0.25).
void NormalizePeak(Buffer& buffer, double dbfs);
// Fades the last `seconds` to exact silence, so a sound never ends on a step.
void FadeOutEnd(Buffer& buffer, double seconds);

}  // namespace sound_generator
