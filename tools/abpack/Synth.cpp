/*
 * Renders a JSON recipe to a WAV file in memory. SynthesiseWav checks the recipe, adds each part
 * into one buffer of doubles as wave or noise times envelope times gain, and only then scales and
 * writes 16-bit samples. The scale depends on the loudest sample of the finished mix, so nothing
 * can be written while parts are still being added.
 */
#include "tools/abpack/Synth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace abpack {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Wave(const std::string& kind, double phase) {  // phase in cycles
  // Keeps the fraction of a cycle, so the caller's phase may grow without limit. A wave name not
  // matched below becomes a sine.
  double f = phase - std::floor(phase);
  if (kind == "triangle") return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
  if (kind == "square") return f < 0.5 ? 1 : -1;
  if (kind == "saw") return 2 * f - 1;
  return std::sin(2 * kPi * f);
}

double Envelope(const nlohmann::json& env, double t, double length) {
  double a = env.value("attack", 0.005), d = env.value("decay", 0.0), s = env.value("sustain", 1.0),
         r = env.value("release", 0.02);
  double level;
  // Strict comparisons mean that a zero attack or decay skips its branch and never divides by
  // zero. With attack 0.004, decay 0.05 and sustain 0.4, t = 0.029 gives 1 - 0.6 * 0.025 / 0.05 =
  // 0.7.
  if (t < a)
    level = t / a;
  else if (t < a + d)
    level = 1 - (1 - s) * (t - a) / d;
  else
    level = s;
  double left = length - t;
  // The fade multiplies the level, so in a short part it can start during attack or decay.
  if (left < r) level *= std::max(0.0, left / r);
  return level;
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (const char* c = tag; *c; ++c) out.push_back(static_cast<uint8_t>(*c));
}

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool SynthesiseWav(const std::string& recipeJson, std::vector<uint8_t>& wav, std::string& error) {
  auto recipe = nlohmann::json::parse(recipeJson, nullptr, false);
  if (recipe.is_discarded() || !recipe.is_object() || !recipe.contains("parts") || !recipe["parts"].is_array()) {
    error = "a sound recipe needs a list of parts";
    return false;
  }
  const int rate = recipe.value("sampleRate", 44100);
  const double peak = std::clamp(recipe.value("peak", 0.5), 0.05, 0.9);
  if (rate < 8000 || rate > 96000) {
    error = "sample rate out of range";
    return false;
  }
  double end = 0;
  for (const auto& p : recipe["parts"]) end = std::max(end, p.value("start", 0.0) + p.value("length", 0.0));
  if (end <= 0 || end > 10) {
    error = "a sound must last between 0 and 10 seconds";
    return false;
  }
  // Rounded up so that a fractional last sample has room. The limits above keep this to 960000
  // samples.
  std::vector<double> mix(static_cast<size_t>(std::ceil(end * rate)), 0.0);
  for (const auto& p : recipe["parts"]) {
    const std::string kind = p.value("kind", "tone");
    const double start = p.value("start", 0.0), length = p.value("length", 0.0), gain = p.value("gain", 1.0);
    const nlohmann::json env = p.value("envelope", nlohmann::json::object());
    const std::string wave = p.value("wave", "sine");
    if (kind != "tone" && kind != "sweep" && kind != "noise") {
      error = "unknown part kind '" + kind + "'";
      return false;
    }
    const double from = kind == "sweep" ? p.value("from", 440.0) : p.value("freq", 440.0);
    const double to = kind == "sweep" ? p.value("to", 440.0) : from;
    const double smooth = std::clamp(p.value("smooth", 0.0), 0.0, 0.99);
    // Restarted for each part, so noise parts with equal seeds get the same sequence. Unsigned
    // overflow wraps by definition, which keeps it repeatable.
    uint32_t seed = p.value("seed", 1u) * 2654435761u + 1;
    double phase = 0, lp = 0;
    size_t first = static_cast<size_t>(start * rate);
    size_t count = static_cast<size_t>(length * rate);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      double t = static_cast<double>(i) / rate;
      double v;
      if (kind == "noise") {
        seed = seed * 1664525u + 1013904223u;
        double white = (seed >> 8) / double(1u << 24) * 2 - 1;
        lp = lp * smooth + white * (1 - smooth);
        // Smoothing lowers the level, and this division makes up for part of it: smooth 0.8
        // divides by 0.28.
        v = lp / (1 - smooth * 0.9);
      } else {
        double freq = from + (to - from) * (t / length);
        // Phase is summed step by step so that a sweep stays continuous while freq changes. From
        // 440 to 180, freq is 310 halfway through.
        phase += freq / rate;
        v = Wave(wave, phase);
      }
      mix[first + i] += gain * Envelope(env, t, length) * v;
    }
  }
  double loudest = 0;
  for (double v : mix) loudest = std::max(loudest, std::abs(v));
  // A silent mix gets scale 0 instead of a division by zero.
  double scale = loudest > 0 ? peak / loudest : 0;

  const uint32_t dataBytes = static_cast<uint32_t>(mix.size() * 2);
  wav.clear();
  PutTag(wav, "RIFF");
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header. One second at 44100 has
  // 88200 data bytes, so 88236 is written.
  PutLE(wav, 36 + dataBytes, 4);
  PutTag(wav, "WAVEfmt ");
  PutLE(wav, 16, 4);
  PutLE(wav, 1, 2);  // PCM
  PutLE(wav, 1, 2);  // mono
  PutLE(wav, static_cast<uint32_t>(rate), 4);
  PutLE(wav, static_cast<uint32_t>(rate * 2), 4);
  PutLE(wav, 2, 2);
  PutLE(wav, 16, 2);
  PutTag(wav, "data");
  PutLE(wav, dataBytes, 4);
  for (double v : mix) {
    auto s = static_cast<int16_t>(std::lround(std::clamp(v * scale, -1.0, 1.0) * 32767));
    PutLE(wav, static_cast<uint16_t>(s), 2);
  }
  return true;
}

}  // namespace abpack
