/*
 * The building blocks for making sounds sample by sample: tones, envelopes, noise, filters, and a
 * final gain and fade. Tones are added to what a buffer already holds, so layers can overlap, and
 * their levels matter only relative to each other if the peak is normalized afterwards. The noise
 * source and the filters carry state from one sample to the next, so each signal needs its own
 * filter object, fed in time order.
 */
#include "tools/sound_generator/synth.h"

#include <algorithm>
#include <cmath>

namespace sound_generator {
namespace {

constexpr double kPi = kTau / 2.0;

double HalfCosineRise(double x) {
  return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0));
}

}  // namespace

Buffer Silence(double seconds) {
  return Buffer(SampleAt(seconds), 0.0);
}

std::size_t SampleAt(double seconds) {
  // Rounds to the nearest sample, so 0.003 s (66.15 samples) gives 66; negative times count as 0.
  return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kSampleRate));
}

double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double Pluck(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return HalfCosineRise(t / attack);
  return std::exp(-(t - attack) / decay);
}

double Swell(double t, double length, double attack, double release) {
  if (t < 0.0 || t > length) return 0.0;
  // An attack or release of 0 never reaches its division, because the range check above has
  // already returned.
  if (t < attack) return HalfCosineRise(t / attack);
  if (t > length - release) return HalfCosineRise((length - t) / release);
  return 1.0;
}

void AddTone(Buffer& out, double start, double seconds, const std::function<double(double)>& hz,
             const std::function<double(double)>& envelope, bool wrap) {
  if (out.empty()) return;
  const std::size_t first = SampleAt(start);
  const std::size_t count = SampleAt(seconds);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = first + i;
    if (at >= out.size()) {
      if (!wrap) break;
      // The remainder, rather than one subtraction, lets a tone longer than the buffer go round
      // several times.
      at %= out.size();
    }
    const double t = static_cast<double>(i) / kSampleRate;
    out[at] += std::sin(phase) * envelope(t);
    // Integrating the frequency keeps the waveform continuous through glides.
    phase += kTau * hz(t) / kSampleRate;
  }
}

double Noise::Next() {
  // A xorshift step: a nonzero state never becomes 0, where it would stay stuck.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double BandPass::Process(double in, double centreHz, double q) {
  const double f = 2.0 * std::sin(kPi * std::min(centreHz, kSampleRate / 6.0) / kSampleRate);
  const double damping = 1.0 / std::max(q, 0.5);
  const double high = in - low_ - damping * band_;
  // The order matters: low_ is fed by the band_ value just computed.
  band_ += f * high;
  low_ += f * band_;
  return band_;
}

// The share of the remaining distance covered per sample, about 0.40 for 1800 Hz.
LowPass::LowPass(double cutoffHz) : coefficient_(1.0 - std::exp(-kTau * cutoffHz / kSampleRate)) {}

double LowPass::Process(double in) {
  state_ += coefficient_ * (in - state_);
  return state_;
}

void NormalizePeak(Buffer& buffer, double dbfs) {
  double peak = 0.0;
  for (double s : buffer)
    peak = std::max(peak, std::abs(s));
  // A silent buffer stays as it is; the gain would divide by zero.
  if (peak <= 0.0) return;
  const double gain = std::pow(10.0, dbfs / 20.0) / peak;
  for (double& s : buffer)
    s *= gain;
}

void FadeOutEnd(Buffer& buffer, double seconds) {
  const std::size_t count = std::min(SampleAt(seconds), buffer.size());
  const std::size_t first = buffer.size() - count;
  // With count 4 the gains are about 0.85, 0.5, 0.15 and 0.
  for (std::size_t j = 0; j < count; ++j) {
    // The very last sample gets gain 0.
    buffer[first + j] *=
        HalfCosineRise(static_cast<double>(count - 1 - j) / static_cast<double>(count));
  }
}

}  // namespace sound_generator
