#include <cmath>

#include "tools/sound_generator/sounds.h"

namespace sound_generator {
namespace {

constexpr double kEffectPeakDbfs = -12.0;

Sound Finish(std::string name, Buffer samples) {
  FadeOutEnd(samples, 0.01);
  NormalizePeak(samples, kEffectPeakDbfs);
  return {std::move(name), std::move(samples)};
}

// A sine that glides exponentially from `fromHz` to `toHz` over `glide` seconds.
auto Glide(double fromHz, double toHz, double glide) {
  return [=](double t) { return fromHz * std::pow(toHz / fromHz, std::min(t / glide, 1.0)); };
}

auto Steady(double hz) {
  return [=](double) { return hz; };
}

// A soft, short tick: a falling sine with a faint octave.
Sound Button() {
  Buffer out = Silence(0.09);
  AddTone(out, 0.0, 0.09, Glide(1100, 760, 0.05), [](double t) { return Pluck(t, 0.003, 0.022); });
  AddTone(out, 0.0, 0.09, Glide(2200, 1520, 0.05),
          [](double t) { return 0.15 * Pluck(t, 0.003, 0.012); });
  return Finish("sfx_button", std::move(out));
}

// A blip that slides up (opening) or down (closing).
Sound Blip(std::string name, double fromHz, double toHz) {
  Buffer out = Silence(0.2);
  AddTone(out, 0.0, 0.2, Glide(fromHz, toHz, 0.09), [](double t) { return Pluck(t, 0.012, 0.05); });
  AddTone(out, 0.0, 0.2, Glide(2 * fromHz, 2 * toHz, 0.09),
          [](double t) { return 0.12 * Pluck(t, 0.012, 0.03); });
  return Finish(std::move(name), std::move(out));
}

// A ball dropping into a cup: a hollow plunk and a smaller bounce.
Sound BallIntoCup() {
  Buffer out = Silence(0.34);
  const double hits[][2] = {{0.0, 1.0}, {0.11, 0.45}, {0.19, 0.18}};
  for (const auto& [at, level] : hits) {
    AddTone(out, at, 0.14, Glide(430, 330, 0.03),
            [level = level](double t) { return level * Pluck(t, 0.002, 0.045); });
    AddTone(out, at, 0.1, Glide(1010, 900, 0.03),
            [level = level](double t) { return 0.3 * level * Pluck(t, 0.002, 0.02); });
  }
  return Finish("ball_intocup", std::move(out));
}

// A cup set down on a wooden table: a few damped body modes and a short muffled tap.
Sound CupOnTable() {
  Buffer out = Silence(0.26);
  const double modes[][3] = {{180, 1.0, 0.06}, {415, 0.55, 0.035}, {790, 0.25, 0.018}};
  for (const auto& [hz, level, decay] : modes) {
    AddTone(out, 0.0, 0.26, Steady(hz),
            [level = level, decay = decay](double t) { return level * Pluck(t, 0.0025, decay); });
  }
  Noise noise;
  LowPass soften(1800);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] += 0.35 * soften.Process(noise.Next()) * Pluck(t, 0.002, 0.006);
  }
  return Finish("cup_putontable", std::move(out));
}

// Cups sliding over the cloth: band-passed noise that swells and sweeps up and back.
Sound CupShuffle() {
  const double length = 0.45;
  Buffer out = Silence(length);
  Noise noise;
  BandPass band;
  // Two gentle low-passes keep the hiss out: a slide, not a spray.
  LowPass soften(2200);
  LowPass softenMore(2200);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(out.size());
    const double centre = 500 + 800 * std::sin((kTau / 2) * x);
    const double swell = std::pow(std::sin((kTau / 2) * x), 2.0);
    out[i] = softenMore.Process(soften.Process(band.Process(noise.Next(), centre, 1.2))) * swell;
  }
  return Finish("cup_shuffle", std::move(out));
}

// A bell-like note: a few harmonics, the higher ones dying first.
void AddBell(Buffer& out, double at, double hz, double level, double decay) {
  const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.5}, {3.0, 0.08, 0.3}};
  for (const auto& [ratio, amount, decayScale] : partials) {
    AddTone(out, at, 1.2, Steady(hz * ratio),
            [=, amount = amount, decayScale = decayScale](double t) {
              return level * amount * Pluck(t, 0.004, decay * decayScale);
            });
  }
}

// Two rising notes, C6 then G6.
Sound ScoreAcquired() {
  Buffer out = Silence(0.95);
  AddBell(out, 0.0, NoteHz(84), 0.8, 0.25);
  AddBell(out, 0.12, NoteHz(91), 1.0, 0.32);
  return Finish("score_acquired", std::move(out));
}

// A quick rising arpeggio of C major, its top note left to ring.
Sound SkillAcquired() {
  Buffer out = Silence(1.15);
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    const double at = 0.085 * i;
    const double decay = i == 3 ? 0.32 : 0.16;
    AddTone(out, at, 1.15 - at, Steady(NoteHz(notes[i])),
            [decay](double t) { return Pluck(t, 0.005, decay); });
    // A faint third harmonic gives the notes a soft, triangle-like body.
    AddTone(out, at, 1.15 - at, Steady(3 * NoteHz(notes[i])),
            [decay](double t) { return 0.1 * Pluck(t, 0.005, decay * 0.5); });
  }
  return Finish("skill_acquired", std::move(out));
}

}  // namespace

std::vector<Sound> MakeSoundEffects() {
  std::vector<Sound> sounds;
  sounds.push_back(Button());
  sounds.push_back(BallIntoCup());
  sounds.push_back(CupOnTable());
  sounds.push_back(CupShuffle());
  sounds.push_back(Blip("popup_open", 520, 900));
  sounds.push_back(Blip("popup_close", 860, 500));
  sounds.push_back(ScoreAcquired());
  sounds.push_back(SkillAcquired());
  return sounds;
}

}  // namespace sound_generator
