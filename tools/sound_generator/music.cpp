#include <array>
#include <cmath>

#include "tools/sound_generator/sounds.h"

namespace sound_generator {
namespace {

constexpr double kBeat = 60.0 / 96.0;  // seconds
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 12;
constexpr double kLength = kBeat * kBeatsPerBar * kBars;  // 30 s
constexpr double kMusicPeakDbfs = -14.0;  // a little under the effects, which play over it

struct Chord {
  int bass;                  // MIDI note of the root, low
  std::array<int, 3> tones;  // close voicing around middle C
};

// C, Am, F, G; C, Em, F, G; Am, F, Dm, G, which leads back into the C at the start.
constexpr std::array<Chord, kBars> kChords = {{
    {48, {55, 60, 64}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {55, 59, 62}},
    {48, {55, 60, 64}},
    {40, {55, 59, 64}},
    {41, {57, 60, 65}},
    {43, {55, 59, 62}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {50, {57, 62, 65}},
    {43, {55, 59, 62}},
}};

struct Note {
  double beat;   // from the start of the track
  double beats;  // how long it is held
  int midi;
};

constexpr Note kMelody[] = {
    {0, 1.5, 76},  {1.5, 0.5, 74},  {2, 1, 72},  {3, 1, 67},   // C
    {4, 1.5, 69},  {5.5, 0.5, 72},  {6, 2, 76},                // Am
    {8, 1, 77},    {9, 1, 76},      {10, 1, 72}, {11, 1, 69},  // F
    {12, 2, 74},   {14, 1, 71},     {15, 1, 67},               // G
    {16, 1.5, 79}, {17.5, 0.5, 76}, {18, 2, 72},               // C
    {20, 1, 71},   {21, 1, 76},     {22, 2, 79},               // Em
    {24, 1.5, 81}, {25.5, 0.5, 79}, {26, 1, 77}, {27, 1, 76},  // F
    {28, 3, 74},                                               // G
    {32, 1, 72},   {33, 1, 76},     {34, 2, 81},               // Am
    {36, 1, 79},   {37, 1, 77},     {38, 1, 76}, {39, 1, 72},  // F
    {40, 1.5, 74}, {41.5, 0.5, 77}, {42, 1, 81}, {43, 1, 77},  // Dm
    {44, 2, 74},   {46, 1, 71},     {47, 1, 67},               // G
};

// Soft sustained chords: two slightly detuned sines a voice, slow swell, long release.
void AddPad(Buffer& out) {
  const double bar = kBeat * kBeatsPerBar;
  for (int b = 0; b < kBars; ++b) {
    for (int tone : kChords[b].tones) {
      const double hz = NoteHz(tone);
      const double length = bar + 0.6;
      for (double detune : {1.0, 1.0025}) {
        AddTone(
            out, b * bar, length, [=](double) { return hz * detune; },
            [=](double t) { return 0.07 * Swell(t, length, 0.5, 0.9); }, true);
      }
    }
  }
}

// Root notes on beats one and three.
void AddBass(Buffer& out) {
  for (int b = 0; b < kBars; ++b) {
    const double hz = NoteHz(kChords[b].bass);
    for (int beat : {0, 2}) {
      const double at = (b * kBeatsPerBar + beat) * kBeat;
      AddTone(
          out, at, 2 * kBeat, [=](double) { return hz; },
          [](double t) { return 0.22 * Pluck(t, 0.02, 0.45) * Swell(t, 2 * kBeat, 0.0, 0.1); },
          true);
    }
  }
}

// Quiet eighth-note plucks over the chord, an octave up.
void AddArpeggio(Buffer& out) {
  constexpr int kPattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
  for (int b = 0; b < kBars; ++b) {
    for (int step = 0; step < 8; ++step) {
      const double hz = NoteHz(kChords[b].tones[kPattern[step]] + 12);
      const double at = (b * kBeatsPerBar + step * 0.5) * kBeat;
      AddTone(
          out, at, 0.6, [=](double) { return hz; },
          [](double t) { return 0.05 * Pluck(t, 0.006, 0.16) * Swell(t, 0.6, 0.0, 0.1); }, true);
    }
  }
}

// The tune: a sine with a slow, shallow vibrato that fades in over each note.
void AddMelody(Buffer& out) {
  for (const Note& note : kMelody) {
    const double hz = NoteHz(note.midi);
    const double held = note.beats * kBeat;
    const double length = held + 0.35;
    AddTone(
        out, note.beat * kBeat, length,
        [=](double t) {
          return hz * (1.0 + 0.003 * std::min(t / 0.4, 1.0) * std::sin(kTau * 5.0 * t));
        },
        [=](double t) {
          return 0.26 * Swell(t, length, 0.025, 0.35) * (0.75 + 0.25 * std::exp(-t / 0.3));
        },
        true);
  }
}

// A soft echo a dotted eighth behind. Two laps round the loop, so the echo of the end is
// already present at the start.
void AddEcho(Buffer& out) {
  const std::size_t delay = SampleAt(0.75 * kBeat);
  const double feedback = 0.35;
  const double wet = 0.3;
  const Buffer dry = out;
  Buffer echo(out.size(), 0.0);
  for (int lap = 0; lap < 2; ++lap) {
    for (std::size_t i = 0; i < echo.size(); ++i) {
      const std::size_t from = (i + echo.size() - delay) % echo.size();
      echo[i] = feedback * (dry[from] + echo[from]);
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = dry[i] + wet * echo[i];
}

}  // namespace

Sound MakeBackgroundMusic() {
  Buffer out = Silence(kLength);
  AddPad(out);
  AddBass(out);
  AddArpeggio(out);
  AddMelody(out);
  AddEcho(out);
  NormalizePeak(out, kMusicPeakDbfs);
  return {"bgm", std::move(out)};
}

}  // namespace sound_generator
