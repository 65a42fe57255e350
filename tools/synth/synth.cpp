// The game's sounds, composed and rendered by code: five short effects and a calm music loop,
// written as 16-bit mono WAV files. Run by the build; nothing here runs when the game starts.
//
//   synth OUTPUT_DIR          writes ButtonClick.wav, Vera.wav, VeraSelected.wav,
//                             HalumSelected.wav, Halum.wav and Music.wav into OUTPUT_DIR
//   synth --report OUTPUT_DIR also prints each clip's length, peak and edge levels
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Buffer = std::vector<double>;

size_t samples(double seconds) {
  return static_cast<size_t>(std::lround(seconds * kRate));
}

// A fixed-seed generator: the same build gives the same bytes.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Uniform in [-1, 1).
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1;
  }

 private:
  uint64_t state_;
};

// One-pole low-pass, for smoothing noise into slow random motion and for softening.
class OnePole {
 public:
  explicit OnePole(double cutoffHz) : a_(1 - std::exp(-kTwoPi * cutoffHz / kRate)) {}
  double operator()(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_;
  double y_ = 0;
};

// A resonant band-pass (constant peak gain), for noise with a colour.
class BandPass {
 public:
  BandPass(double centreHz, double q) {
    double w = kTwoPi * centreHz / kRate;
    double alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  double operator()(double x) {
    double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A raised-cosine ramp from 0 to 1 over [0, 1].
double smooth(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Soft fades at both ends, so that no clip starts or stops on a step.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
  const size_t in = samples(inSeconds), out = samples(outSeconds);
  for (size_t i = 0; i < b.size(); ++i) {
    double g = 1;
    if (i < in) g *= smooth(static_cast<double>(i) / static_cast<double>(in));
    if (i + out > b.size())
      g *= smooth(static_cast<double>(b.size() - i) / static_cast<double>(out));
    b[i] *= g;
  }
}

double peakOf(const Buffer& b) {
  double p = 0;
  for (double x : b) p = std::max(p, std::abs(x));
  return p;
}

void normalize(Buffer& b, double peak) {
  const double p = peakOf(b);
  if (p <= 0) return;
  for (double& x : b) x *= peak / p;
}

double midiHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12);
}

// A vowel as a few resonances: the voice's harmonics are weighted by how near each one lies to a
// resonance, which gives a goat its bleat and a tiger its "aw" without any filter ringing.
struct Formant {
  double hz, width, gain;
};

double formantGain(double hz, const std::vector<Formant>& formants) {
  double g = 0;
  for (const Formant& f : formants) {
    double d = (hz - f.hz) / f.width;
    g += f.gain / (1 + d * d);
  }
  return g;
}

// A voiced sound: its pitch, loudness and vowel may change along the clip; the harmonics stop
// well below half the sample rate, so nothing folds back.
struct Voice {
  double seconds;
  double (*pitch)(double t);     // Hz at time t
  double (*loudness)(double t);  // 0..1 at time t
  std::vector<Formant> (*vowel)(double t);
  double roughness = 0;   // depth of random amplitude motion (a growl)
  double roughRate = 30;  // how fast that motion is, Hz
  double jitter = 0;      // random pitch motion, as a fraction of the pitch
  uint64_t seed = 1;
};

Buffer renderVoice(const Voice& v) {
  Buffer out(samples(v.seconds));
  Noise noise(v.seed);
  OnePole roughA(v.roughRate), roughB(v.roughRate);
  OnePole jitterLp(12);
  constexpr int kMaxHarmonics = 48;
  std::array<double, kMaxHarmonics> phase{};
  std::vector<Formant> vowel;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The vowel moves slowly; reading it every 64 samples is plenty.
    if (i % 64 == 0) vowel = v.vowel(t);
    double rough = roughB(roughA(noise.next()));
    double wobble = jitterLp(noise.next());
    double f0 = v.pitch(t) * (1 + v.jitter * 8 * wobble);
    double amp = v.loudness(t) * (1 + v.roughness * 6 * rough);
    double s = 0;
    for (int k = 1; k <= kMaxHarmonics; ++k) {
      double hz = f0 * k;
      if (hz > 9000) break;
      phase[k - 1] += kTwoPi * hz / kRate;
      if (phase[k - 1] > kTwoPi) phase[k - 1] -= kTwoPi;
      // A gently falling source spectrum, shaped by the vowel.
      s += std::sin(phase[k - 1]) * formantGain(hz, vowel) / std::sqrt(static_cast<double>(k));
    }
    out[i] = s * std::max(0.0, amp);
  }
  return out;
}

// ---- The five effects ----------------------------------------------------------------------

// A soft wooden tick: a few quickly damped modes of a small block, struck by a felt-soft blow.
Buffer buttonClick() {
  Buffer b(samples(0.07));
  struct Mode {
    double hz, amp, decay;
  };
  const Mode modes[] = {{740, 1.0, 0.011}, {1780, 0.45, 0.006}, {3050, 0.18, 0.0035}};
  Noise noise(7);
  OnePole soft(3500);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = 0;
    for (const Mode& m : modes) s += m.amp * std::sin(kTwoPi * m.hz * t) * std::exp(-t / m.decay);
    // The blow itself: two milliseconds of soft noise.
    s += 0.25 * soft(noise.next()) * std::exp(-t / 0.0012);
    b[i] = s;
  }
  fadeEdges(b, 0.0008, 0.02);
  normalize(b, 0.36);
  return b;
}

// A goat's light chirp when it is picked up: short, high, with a quick flutter.
Buffer veraSelected() {
  Voice v;
  v.seconds = 0.2;
  v.pitch = [](double t) {
    double rise = 640 + 180 * smooth(t / 0.08) - 60 * smooth((t - 0.1) / 0.1);
    return rise * (1 + 0.025 * std::sin(kTwoPi * 24 * t));
  };
  v.loudness = [](double t) {
    double flutter = 1 - 0.35 * (0.5 + 0.5 * std::sin(kTwoPi * 24 * t));
    return smooth(t / 0.015) * (1 - 0.5 * smooth((t - 0.05) / 0.15)) * flutter;
  };
  v.vowel = [](double) {
    return std::vector<Formant>{{1000, 260, 1.0}, {2300, 380, 0.55}, {3400, 500, 0.2}};
  };
  v.seed = 3;
  Buffer b = renderVoice(v);
  fadeEdges(b, 0.004, 0.06);
  normalize(b, 0.4);
  return b;
}

// A tiger picked up: a low, short growl.
Buffer halumSelected() {
  Voice v;
  v.seconds = 0.42;
  v.pitch = [](double t) { return 72 + 14 * std::sin(std::numbers::pi * std::min(t / 0.42, 1.0)); };
  v.loudness = [](double t) { return smooth(t / 0.05) * (1 - 0.35 * smooth((t - 0.1) / 0.3)); };
  v.vowel = [](double) {
    return std::vector<Formant>{{420, 140, 1.0}, {900, 200, 0.6}, {2200, 400, 0.12}};
  };
  v.roughness = 0.55;
  v.roughRate = 28;
  v.jitter = 0.02;
  v.seed = 5;
  Buffer b = renderVoice(v);
  // A breath of low noise under the voice.
  Noise noise(9);
  BandPass breath(380, 0.8);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    b[i] += 0.05 * breath(noise.next()) * smooth(t / 0.05);
  }
  fadeEdges(b, 0.01, 0.16);
  normalize(b, 0.45);
  return b;
}

// A goat's short cry, "meh-eh-eh": a falling voice with the bleat's quaver, from a closed
// mouth to an open "e".
Buffer vera() {
  Voice v;
  v.seconds = 0.58;
  v.pitch = [](double t) {
    double base = 500 - 70 * smooth(t / 0.58) + 40 * smooth(t / 0.04);
    return base * (1 + 0.035 * std::sin(kTwoPi * 8.5 * t));
  };
  v.loudness = [](double t) {
    double quaver = 1 - 0.4 * (0.5 + 0.5 * std::sin(kTwoPi * 8.5 * t - 1.2));
    return smooth(t / 0.03) * (1 - 0.45 * smooth((t - 0.15) / 0.43)) * quaver;
  };
  v.vowel = [](double t) {
    double open = smooth(t / 0.09);
    return std::vector<Formant>{{350 + 380 * open, 160, 1.0},
                                {1200 + 600 * open, 260, 0.25 + 0.45 * open},
                                {2650, 400, 0.18 * open}};
  };
  v.jitter = 0.004;
  v.seed = 11;
  Buffer b = renderVoice(v);
  Noise noise(13);
  BandPass breath(2400, 1.5);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    b[i] += 0.03 * breath(noise.next()) * smooth(t / 0.03) * (1 - smooth((t - 0.1) / 0.4));
  }
  fadeEdges(b, 0.003, 0.22);
  normalize(b, 0.42);
  return b;
}

// A tiger's pounce: a heavy thump as it lands, and a short roar over it.
Buffer halum() {
  const double seconds = 0.85;
  Voice v;
  v.seconds = seconds;
  v.pitch = [](double t) { return 92 + 58 * std::exp(-t / 0.25) + 10 * smooth(t / 0.06); };
  v.loudness = [](double t) {
    return smooth((t - 0.015) / 0.07) * (1 - 0.85 * smooth((t - 0.12) / 0.7));
  };
  v.vowel = [](double t) {
    double open = smooth(t / 0.12) * (1 - 0.4 * smooth((t - 0.3) / 0.5));
    return std::vector<Formant>{
        {480 + 220 * open, 170, 1.0}, {950 + 200 * open, 240, 0.7}, {2400, 450, 0.15 + 0.1 * open}};
  };
  v.roughness = 0.75;
  v.roughRate = 38;
  v.jitter = 0.03;
  v.seed = 17;
  Buffer roar = renderVoice(v);
  normalize(roar, 1.0);

  Buffer b(samples(seconds));
  Noise noise(19);
  BandPass dust(480, 0.9);
  // The dust of the landing stays low: hiss would make the tiger small.
  OnePole darkA(900), darkB(900);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += kTwoPi * (46 + 100 * std::exp(-t / 0.03)) / kRate;
    double thump = std::sin(phase) * std::exp(-t / 0.09);
    double air = 2.2 * darkB(darkA(dust(noise.next()))) * std::exp(-t / 0.12);
    b[i] = 0.9 * thump + 0.75 * roar[i] + 0.8 * air;
  }
  fadeEdges(b, 0.002, 0.3);
  normalize(b, 0.5);
  return b;
}

// ---- The music -----------------------------------------------------------------------------

// A calm loop in D major pentatonic: soft pads, a round bass, a mallet melody with its echo, and
// from the middle on a quiet harp-like figure. Every sound is added with wrap-around, so tails that
// run past the end sound at the start and the end joins the start without a seam.
constexpr double kBeat = 1.0;  // 60 beats a minute
constexpr int kBars = 16;
constexpr double kBar = 4 * kBeat;
constexpr double kLoopSeconds = kBars * kBar;

class Loop {
 public:
  Loop() : out_(samples(kLoopSeconds)) {}
  // Adds a rendered sound starting at `at` seconds.
  void add(double at, const Buffer& sound, double gain) {
    const size_t n = out_.size();
    size_t start = samples(at) % n;
    for (size_t i = 0; i < sound.size(); ++i) out_[(start + i) % n] += gain * sound[i];
  }
  Buffer& buffer() { return out_; }

 private:
  Buffer out_;
};

// A pad note: three slightly detuned warm tones with a slow swell and a long release.
Buffer padNote(double note, double hold, uint64_t seed) {
  const double attack = 1.8, release = 2.6;
  Buffer b(samples(hold + release));
  const double hz = midiHz(note);
  const double detune[] = {-0.004, 0.0, 0.0045};
  Noise noise(seed);
  double phase[3] = {noise.next() * kTwoPi, noise.next() * kTwoPi, noise.next() * kTwoPi};
  const double lfo = 0.11 + 0.05 * noise.next();
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = 0;
    for (int k = 0; k < 3; ++k) {
      phase[k] += kTwoPi * hz * (1 + detune[k]) / kRate;
      const double p = phase[k];
      s += std::sin(p) + 0.28 * std::sin(2 * p) + 0.09 * std::sin(3 * p) + 0.03 * std::sin(4 * p);
    }
    double env = smooth(t / attack) * (1 - smooth((t - hold) / release));
    env *= 1 + 0.12 * std::sin(kTwoPi * lfo * t + seed);
    b[i] = s * env / 3;
  }
  return b;
}

// A round bass note: a sine with a little of its octave, soft start, gentle decay.
Buffer bassNote(double note, double seconds) {
  Buffer b(samples(seconds + 0.6));
  const double hz = midiHz(note);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = kTwoPi * hz * t;
    double env = smooth(t / 0.04) * std::exp(-t / 2.2) * (1 - smooth((t - seconds) / 0.6));
    b[i] = (std::sin(p) + 0.2 * std::sin(2 * p)) * env;
  }
  return b;
}

// A soft mallet, like a kalimba struck with the thumb: the higher partials die first. `bright`
// below 1 darkens it, for the echoes and the harp figure.
Buffer malletNote(double note, double bright) {
  const double seconds = 2.6;
  Buffer b(samples(seconds));
  const double hz = midiHz(note);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double p = kTwoPi * hz * t;
    double s = std::sin(p) * std::exp(-t / 1.1) +
               bright * 0.22 * std::sin(2 * p) * std::exp(-t / 0.45) +
               bright * bright * 0.08 * std::sin(3.0 * p) * std::exp(-t / 0.2) +
               bright * bright * 0.05 * std::sin(5.4 * p) * std::exp(-t / 0.05);
    b[i] = s * smooth(t / 0.006);
  }
  fadeEdges(b, 0, 0.4);
  return b;
}

struct Chord {
  double bass;
  std::vector<double> pad;
  std::vector<double> tones;  // pitch classes the melody leans on
};

// Two bars each. The last chord leads back into the first, so the loop's seam is a cadence.
std::vector<Chord> progression() {
  const Chord D{50, {57, 62, 64, 66}, {2, 6, 9}};
  const Chord Bm{47, {59, 62, 66, 69}, {11, 2, 6}};
  const Chord G{43, {55, 59, 62, 66}, {7, 11, 2}};
  const Chord Asus{45, {57, 62, 64, 69}, {9, 2, 4}};
  const Chord Em{40, {55, 59, 62, 64}, {4, 7, 11}};
  const Chord A{45, {57, 61, 64, 69}, {9, 4, 1}};
  return {D, Bm, G, Asus, D, Em, G, A};
}

// The melody's notes: D major pentatonic from A4 to E6, above the pads so that it sings clear.
const std::vector<int> kScale = {69, 71, 74, 76, 78, 81, 83, 86, 88};

bool chordTone(int note, const Chord& chord) {
  for (double pc : chord.tones)
    if (note % 12 == static_cast<int>(pc)) return true;
  return false;
}

struct Note {
  double at;  // seconds from the loop's start
  int pitch;
};

// A phrase of four bars: rhythms in eighth notes, pitches by small steps over the scale that land
// on a chord tone on each bar's first beat, and a long note at the end.
std::vector<Note> phrase(int firstBar, uint64_t seed, int startIndex, int endPitchClass) {
  static const std::vector<std::vector<int>> rhythms = {
      {0, 2, 3, 4, 6}, {0, 3, 4, 6}, {0, 1, 2, 4, 6}, {0, 2, 4, 5, 6}, {0, 3, 6}};
  const std::vector<Chord> chords = progression();
  Noise noise(seed);
  std::vector<Note> out;
  int index = startIndex;
  for (int bar = 0; bar < 4; ++bar) {
    const int absBar = firstBar + bar;
    const Chord& chord = chords[static_cast<size_t>(absBar / 2) % chords.size()];
    const bool last = bar == 3;
    std::vector<int> rhythm =
        last ? std::vector<int>{0, 2}
             : rhythms[static_cast<size_t>((noise.next() + 1) / 2 * 4.999) % rhythms.size()];
    for (size_t k = 0; k < rhythm.size(); ++k) {
      const bool strong = rhythm[k] == 0;
      int step = static_cast<int>(std::lround(noise.next() * 2));
      if (step == 0) step = noise.next() > 0 ? 1 : -1;
      index = std::clamp(index + step, 1, static_cast<int>(kScale.size()) - 2);
      if (strong) {
        // The nearest chord tone.
        for (int d = 0; d < static_cast<int>(kScale.size()); ++d) {
          int up = std::min(index + d, static_cast<int>(kScale.size()) - 1);
          int down = std::max(index - d, 0);
          if (chordTone(kScale[static_cast<size_t>(down)], chord)) {
            index = down;
            break;
          }
          if (chordTone(kScale[static_cast<size_t>(up)], chord)) {
            index = up;
            break;
          }
        }
      }
      if (last && k + 1 == rhythm.size()) {
        // The phrase comes to rest on the pitch class asked for, nearest to where it is.
        int best = -1;
        for (int j = 0; j < static_cast<int>(kScale.size()); ++j)
          if (kScale[static_cast<size_t>(j)] % 12 == endPitchClass &&
              (best < 0 || std::abs(j - index) < std::abs(best - index)))
            best = j;
        if (best >= 0) index = best;
      }
      out.push_back({absBar * kBar + rhythm[k] * kBeat / 2, kScale[static_cast<size_t>(index)]});
    }
  }
  return out;
}

Buffer music() {
  Loop loop;
  const std::vector<Chord> chords = progression();
  for (size_t c = 0; c < chords.size(); ++c) {
    const double at = static_cast<double>(c) * 2 * kBar;
    for (size_t v = 0; v < chords[c].pad.size(); ++v)
      loop.add(at, padNote(chords[c].pad[v], 2 * kBar, c * 10 + v + 1), 0.16);
    for (int beat : {0, 3, 4, 6})
      loop.add(at + beat * kBeat, bassNote(chords[c].bass, beat == 3 ? 0.8 : 1.6),
               beat == 0 || beat == 4 ? 0.34 : 0.18);
  }

  // A, B, A again with another ending, and C that hands back to the start.
  std::vector<Note> melody;
  for (auto [bar, seed, end] : {std::array<int, 3>{0, 21, 6}, std::array<int, 3>{4, 34, 9},
                                std::array<int, 3>{8, 21, 2}, std::array<int, 3>{12, 55, 9}}) {
    std::vector<Note> p = phrase(bar, static_cast<uint64_t>(seed), 3, end);
    melody.insert(melody.end(), p.begin(), p.end());
  }
  for (const Note& n : melody) {
    loop.add(n.at, malletNote(n.pitch, 1.0), 0.3);
    // A dotted-eighth echo, darker and quieter each time.
    loop.add(n.at + 0.75 * kBeat, malletNote(n.pitch, 0.6), 0.09);
    loop.add(n.at + 1.5 * kBeat, malletNote(n.pitch, 0.4), 0.03);
  }

  // In the second half a quiet harp walks up and down the chord on the off-beats.
  for (int bar = 8; bar < kBars; ++bar) {
    const Chord& chord = chords[static_cast<size_t>(bar / 2)];
    for (int eighth = 1; eighth < 8; eighth += 2) {
      const size_t pick = static_cast<size_t>(eighth / 2 + bar) % chord.pad.size();
      loop.add(bar * kBar + eighth * kBeat / 2, malletNote(chord.pad[pick] + 12, 0.35), 0.07);
    }
  }

  Buffer b = std::move(loop.buffer());
  // A gentle roll-off of the highest frequencies, run twice around the loop so that the filter's
  // state at the start is the one it has at the end.
  OnePole air(6000);
  for (double x : b) air(x);
  for (double& x : b) x = air(x);
  normalize(b, 0.42);
  return b;
}

// ---- Output --------------------------------------------------------------------------------

void put16(std::FILE* f, uint16_t v) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(v & 0xff),
                                  static_cast<unsigned char>(v >> 8)};
  std::fwrite(bytes, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v & 0xffff));
  put16(f, static_cast<uint16_t>(v >> 16));
}

bool writeWav(const std::string& path, const Buffer& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  put32(f, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);
  put16(f, 1);  // PCM
  put16(f, 1);  // mono
  put32(f, kRate);
  put32(f, kRate * 2);
  put16(f, 2);
  put16(f, 16);
  std::fwrite("data", 1, 4, f);
  put32(f, dataBytes);
  for (double x : b) {
    long v = std::lround(std::clamp(x, -1.0, 1.0) * 32767);
    put16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return std::fclose(f) == 0;
}

void report(const std::string& name, const Buffer& b, bool loops) {
  const size_t edge = samples(0.002);
  double head = 0, tail = 0;
  for (size_t i = 0; i < edge && i < b.size(); ++i) {
    head = std::max(head, std::abs(b[i]));
    tail = std::max(tail, std::abs(b[b.size() - 1 - i]));
  }
  double rms = 0;
  for (double x : b) rms += x * x;
  rms = std::sqrt(rms / static_cast<double>(b.size()));
  std::printf("%-14s %7.3f s  peak %.3f  rms %.3f  first/last 2 ms %.4f/%.4f", name.c_str(),
              static_cast<double>(b.size()) / kRate, peakOf(b), rms, head, tail);
  if (loops) std::printf("  join step %.5f", std::abs(b.front() - b.back()));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  bool wantReport = argc == 3 && std::strcmp(argv[1], "--report") == 0;
  if (argc != 2 && !wantReport) {
    std::fprintf(stderr, "usage: synth [--report] OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[argc - 1];
  struct Clip {
    const char* name;
    Buffer (*make)();
    bool loops;
  };
  const Clip clips[] = {{"ButtonClick", buttonClick, false},
                        {"Vera", vera, false},
                        {"VeraSelected", veraSelected, false},
                        {"HalumSelected", halumSelected, false},
                        {"Halum", halum, false},
                        {"Music", music, true}};
  for (const Clip& c : clips) {
    Buffer b = c.make();
    const std::string path = dir + "/" + c.name + ".wav";
    if (!writeWav(path, b)) {
      std::fprintf(stderr, "synth: cannot write %s\n", path.c_str());
      return 1;
    }
    if (wantReport) report(c.name, b, c.loops);
  }
  return 0;
}
