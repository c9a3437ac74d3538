#include "art/SoundEffects.h"

#include <array>
#include <cmath>
#include <numbers>

#include "art/StereoBuffer.h"
#include "art/Synthesis.h"

namespace klondike::art {

namespace {

// Every clip's loudest sample, as a share of full scale: a few decibels below it, so that no
// clip clips even when two play together with the music.
constexpr float kEffectPeak = 0.6F;
constexpr float kFanfarePeak = 0.55F;
constexpr float kUndoPeak = 0.45F;
// A short fade at each end of every clip, so that none starts or stops with a click.
constexpr double kEdgeFadeSeconds = 0.003;

void FadeEdges(StereoBuffer& clip, double fadeOutSeconds) {
  const double length = clip.lengthSeconds();
  clip.Shape([length, fadeOutSeconds](double seconds) {
    return FadeInOut(seconds, length, kEdgeFadeSeconds, fadeOutSeconds);
  });
}

// One card of a riffle snapping past the next: a few milliseconds of band-passed noise.
void AddRiffleClick(StereoBuffer& clip, NoiseSource& random, double startSeconds, float loudness, float pan) {
  const int rate = clip.sampleRate();
  BandPassFilter crackle(random.Between(2200.0F, 4200.0F), 1.4F, rate);
  BandPassFilter body(random.Between(700.0F, 1100.0F), 1.0F, rate);
  NoiseSource grain(static_cast<std::uint32_t>(random.Between(1.0F, 65535.0F)));
  const double decay = random.Between(0.0015F, 0.0028F);
  clip.Add(startSeconds, 0.014, pan, [&](double seconds) {
    const float noise = grain.Next();
    const float sound = crackle.Filter(noise) + 0.5F * body.Filter(noise);
    return sound * loudness * AttackDecay(seconds, 0.0004, decay) * FadeInOut(seconds, 0.014, 0, 0.004);
  });
}

// The shuffled deck squared up at the end of the riffle: a dull thump.
void AddDeckSettling(StereoBuffer& clip, double startSeconds) {
  const int rate = clip.sampleRate();
  NoiseSource grain(0x51A7U);
  LowPassFilter muffle(700.0F, rate);
  constexpr double duration = 0.08;
  clip.Add(startSeconds, duration, 0.0F, [&](double seconds) {
    const float knock = Sine(150.0 * seconds) * AttackDecay(seconds, 0.002, 0.025);
    const float rustle = muffle.Filter(grain.Next()) * AttackDecay(seconds, 0.001, 0.018);
    return (0.35F * knock + 1.2F * rustle) * FadeInOut(seconds, duration, 0, 0.02);
  });
}

// A voice with a little of its second to fourth harmonics, the upper ones dying faster, and a
// slight vibrato: the sound of a struck bell or a plucked string, bright but round.
[[nodiscard]] float BrightTone(double frequency, double seconds, double decaySeconds) {
  constexpr std::array<float, 4> kPartialLevels = {1.0F, 0.42F, 0.2F, 0.08F};
  constexpr double kVibratoHertz = 5.5;
  constexpr double kVibratoDepth = 0.0025;
  const double vibratoAngle = 2 * std::numbers::pi * kVibratoHertz * seconds;
  // The time that the vibrato's varying frequency has run through, as the phase of a tone.
  const double wobbledSeconds =
      seconds + kVibratoDepth / (2 * std::numbers::pi * kVibratoHertz) * (1 - std::cos(vibratoAngle));
  float sound = 0;
  for (std::size_t partial = 0; partial < kPartialLevels.size(); ++partial) {
    const auto harmonic = static_cast<double>(partial + 1);
    sound += kPartialLevels[partial] * Sine(frequency * harmonic * wobbledSeconds) *
             AttackDecay(seconds, 0.006, decaySeconds / harmonic);
  }
  return sound;
}

}  // namespace

std::vector<std::int16_t> SynthesizeShuffle(int sampleRate) {
  constexpr double length = 0.62;
  constexpr int clickCount = 46;
  StereoBuffer clip(sampleRate, length, ClipEnds::Separate);
  NoiseSource random(0x5EEDU);
  double seconds = 0.01;
  for (int click = 0; click < clickCount; ++click) {
    const double progress = static_cast<double>(click) / (clickCount - 1);
    const double fromMiddle = 2 * progress - 1;
    // The two halves of the deck fall alternately, one from each thumb.
    const float side = click % 2 == 0 ? -0.3F : 0.3F;
    const auto swell = static_cast<float>(0.45 + 0.55 * std::sin(std::numbers::pi * progress));
    AddRiffleClick(clip, random, seconds, swell * random.Between(0.6F, 1.0F),
                   side + random.Between(-0.1F, 0.1F));
    seconds += 0.007 + 0.01 * fromMiddle * fromMiddle + random.Between(-0.0015F, 0.0015F);
  }
  AddDeckSettling(clip, seconds + 0.02);
  FadeEdges(clip, 0.03);
  return clip.ToSamples(kEffectPeak);
}

std::vector<std::int16_t> SynthesizeCardFlick(int sampleRate) {
  constexpr double length = 0.1;
  StereoBuffer clip(sampleRate, length, ClipEnds::Separate);
  NoiseSource grain(0xF11CU);
  BandPassFilter snap(3600.0F, 1.2F, sampleRate);
  BandPassFilter swish(1500.0F, 0.7F, sampleRate);
  LowPassFilter soften(5000.0F, sampleRate);
  clip.Add(0, length, 0.1F, [&](double seconds) {
    const float noise = grain.Next();
    const float sound = 0.8F * snap.Filter(noise) * AttackDecay(seconds, 0.0005, 0.003) +
                        swish.Filter(noise) * AttackDecay(seconds, 0.008, 0.022);
    return soften.Filter(sound);
  });
  FadeEdges(clip, 0.03);
  return clip.ToSamples(kEffectPeak);
}

std::vector<std::int16_t> SynthesizeCardPlaced(int sampleRate) {
  constexpr double length = 0.12;
  StereoBuffer clip(sampleRate, length, ClipEnds::Separate);
  NoiseSource grain(0x7A0CU);
  LowPassFilter muffle(1300.0F, sampleRate);
  double phase = 0;
  clip.Add(0, length, 0.0F, [&](double seconds) {
    // The knock drops in pitch as it dies, like a card slapping onto felt over wood.
    phase += (115.0 + 80.0 * std::exp(-seconds / 0.02)) / sampleRate;
    const float knock = Sine(phase) * AttackDecay(seconds, 0.0015, 0.03);
    const float slap = muffle.Filter(grain.Next()) * AttackDecay(seconds, 0.0005, 0.008);
    return knock + 2.5F * slap;
  });
  FadeEdges(clip, 0.04);
  return clip.ToSamples(kEffectPeak);
}

std::vector<std::int16_t> SynthesizeUndo(int sampleRate) {
  constexpr double length = 0.21;
  constexpr double noteSeconds = 0.11;
  constexpr std::array<double, 2> kNotes = {880.0, 659.26};
  StereoBuffer clip(sampleRate, length, ClipEnds::Separate);
  for (std::size_t note = 0; note < kNotes.size(); ++note) {
    const double frequency = kNotes[note];
    clip.Add(0.005 + 0.085 * static_cast<double>(note), noteSeconds, 0.0F, [frequency](double seconds) {
      const float tone = Sine(frequency * seconds) + 0.2F * Sine(2 * frequency * seconds);
      return tone * AttackDecay(seconds, 0.006, 0.04) * FadeInOut(seconds, noteSeconds, 0, 0.02);
    });
  }
  FadeEdges(clip, 0.02);
  return clip.ToSamples(kUndoPeak);
}

std::vector<std::int16_t> SynthesizeFanfare(int sampleRate) {
  constexpr double length = 1.2;
  constexpr std::array<int, 4> kArpeggio = {72, 76, 79, 84};
  constexpr std::array<int, 5> kChord = {72, 76, 79, 84, 88};
  constexpr double arpeggioStep = 0.075;
  constexpr double chordStart = 0.32;
  StereoBuffer clip(sampleRate, length, ClipEnds::Separate);
  for (std::size_t step = 0; step < kArpeggio.size(); ++step) {
    const double frequency = NoteFrequency(kArpeggio[step]);
    const auto pan = static_cast<float>(-0.3 + 0.2 * static_cast<double>(step));
    clip.Add(arpeggioStep * static_cast<double>(step), length, pan,
             [frequency](double seconds) { return BrightTone(frequency, seconds, 0.18); });
  }
  for (std::size_t voice = 0; voice < kChord.size(); ++voice) {
    const double frequency = NoteFrequency(kChord[voice]);
    const auto pan = static_cast<float>(-0.4 + 0.2 * static_cast<double>(voice));
    clip.Add(chordStart, length - chordStart, pan,
             [frequency](double seconds) { return 0.8F * BrightTone(frequency, seconds, 0.5); });
  }
  FadeEdges(clip, 0.3);
  return clip.ToSamples(kFanfarePeak);
}

}  // namespace klondike::art
