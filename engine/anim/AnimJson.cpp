// Readers of the JSON descriptions of skeletons, animators and particles
// (the formats are documented in their headers).
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// Collects the complaints about one description; single bad values are
// logged and replaced by their defaults.
struct Reader {
  std::string source;
  void Warn(const std::string& what) const { Log::Warning(source + ": " + what); }

  float Number(const Json& j, const char* key, float def) const {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) {
      Warn(std::string(key) + " is not a number; using its default");
      return def;
    }
    return Finite(it->get<double>());
  }
  // Counts, kept to a sane range before they become ints.
  int Count(const Json& j, const char* key, int def) const {
    return static_cast<int>(std::clamp(Number(j, key, static_cast<float>(def)), 0.0f, 1e6f));
  }
  static float Finite(double v) { return static_cast<float>(std::clamp(v, -1e9, 1e9)); }
  bool Bool(const Json& j, const char* key, bool def) const {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_boolean()) {
      Warn(std::string(key) + " is not true or false");
      return def;
    }
    return it->get<bool>();
  }
  std::string String(const Json& j, const char* key) const {
    auto it = j.find(key);
    if (it == j.end()) return "";
    if (!it->is_string()) {
      Warn(std::string(key) + " is not a string");
      return "";
    }
    return it->get<std::string>();
  }
  // [x, y, ...] of exactly n numbers.
  bool Numbers(const Json& j, size_t n, float* out) const {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      out[i] = Finite(j[i].get<double>());
    }
    return true;
  }
  ParticleRange Range(const Json& j, const char* key, ParticleRange def) const {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (it->is_number()) return {Finite(it->get<double>()), Finite(it->get<double>())};
    float v[2];
    if (Numbers(*it, 2, v)) return {std::min(v[0], v[1]), std::max(v[0], v[1])};
    Warn(std::string(key) + " is neither a number nor [min, max]");
    return def;
  }

  // Keys [t, v...] of width values each.
  template <class T>
  void Channel(const Json& track, const char* key, const std::string& where, KeyChannel<T>& out) const {
    auto it = track.find(key);
    if (it == track.end()) return;
    constexpr size_t width = std::is_same_v<T, float> ? 1 : 2;
    if (!it->is_array()) return Warn(where + ": " + key + " is not a list of keys");
    for (const Json& k : *it) {
      float v[1 + width];
      if (!Numbers(k, 1 + width, v)) {
        Warn(where + ": a " + key + " key is not [t" + (width == 1 ? ", v]" : ", x, y]") + "; skipped");
        continue;
      }
      if constexpr (width == 1)
        out.keys.push_back({v[0], v[1]});
      else
        out.keys.push_back({v[0], T{v[1], v[2]}});
    }
    std::stable_sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
  }

  KeyClip Clip(const std::string& name, const Json& j) const {
    KeyClip clip;
    clip.name = name;
    if (!j.is_object()) {
      Warn(name + " is not an object; empty");
      return clip;
    }
    clip.loop = Bool(j, "loop", false);
    float last = 0;
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
      if (!tracks->is_object()) Warn(name + ": tracks is not an object");
      else
        for (auto& [path, t] : tracks->items()) {
          KeyTrack track;
          std::string where = name + "/" + path;
          if (!t.is_object()) {
            Warn(where + " is not an object; skipped");
            continue;
          }
          Channel(t, "position", where, track.position);
          Channel(t, "rotation", where, track.rotation);
          Channel(t, "scale", where, track.scale);
          Channel(t, "alpha", where, track.alpha);
          for (auto* keys : {&track.position.keys, &track.scale.keys})
            if (!keys->empty()) last = std::max(last, keys->back().first);
          for (auto* keys : {&track.rotation.keys, &track.alpha.keys})
            if (!keys->empty()) last = std::max(last, keys->back().first);
          clip.tracks.emplace_back(path, std::move(track));
        }
    }
    clip.duration = std::max(0.0f, Number(j, "duration", last));
    return clip;
  }

  // A clip name under key that must name one of clips ("" when absent or unknown).
  std::string ClipName(const Json& j, const char* key, const std::vector<KeyClip>& clips) const {
    std::string name = String(j, key);
    if (name.empty() || std::any_of(clips.begin(), clips.end(), [&](auto& c) { return c.name == name; })) return name;
    Warn(std::string(key) + " names nothing: " + name);
    return "";
  }

  std::vector<KeyClip> Clips(const Json& j, const char* key) const {
    std::vector<KeyClip> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (!it->is_object()) {
      Warn(std::string(key) + " is not an object");
      return out;
    }
    for (auto& [name, c] : it->items()) out.push_back(Clip(name, c));
    return out;
  }
};

// The top-level object, or null with a log line.
std::optional<Json> ParseObject(std::string_view text, const Reader& r) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error(r.source + ": not valid JSON");
    return std::nullopt;
  }
  if (!j.is_object()) {
    Log::Error(r.source + ": the top level is not an object");
    return std::nullopt;
  }
  return j;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(std::string_view json, const std::string& source) {
  Reader r{"skeleton " + source};
  auto j = ParseObject(json, r);
  if (!j) return nullptr;
  auto data = std::make_shared<SkeletonData>();
  if (auto parts = j->find("parts"); parts != j->end()) {
    if (!parts->is_array()) {
      Log::Error(r.source + ": parts is not a list");
      return nullptr;
    }
    for (const Json& p : *parts) {
      SkeletonPart part;
      part.name = p.is_object() ? r.String(p, "name") : "";
      if (part.name.empty()) {
        r.Warn("a part without a name; skipped");
        continue;
      }
      bool seen = std::any_of(data->parts.begin(), data->parts.end(), [&](auto& q) { return q.name == part.name; });
      if (seen) {
        r.Warn("part " + part.name + " appears twice; the second is skipped");
        continue;
      }
      part.parent = r.String(p, "parent");
      part.sprite = r.String(p, "sprite");
      part.position = {r.Number(p, "x", 0), r.Number(p, "y", 0)};
      part.rotation = r.Number(p, "rotation", 0);
      part.scale = {r.Number(p, "scaleX", 1), r.Number(p, "scaleY", 1)};
      part.alpha = r.Number(p, "alpha", 1);
      part.size = {r.Number(p, "width", 0), r.Number(p, "height", 0)};
      if (auto pv = p.find("pivot"); pv != p.end()) {
        float v[2];
        if (r.Numbers(*pv, 2, v)) part.pivot = {v[0], v[1]};
        else r.Warn("pivot of " + part.name + " is not [x, y]");
      }
      data->parts.push_back(std::move(part));
    }
  }
  data->animations = r.Clips(*j, "animations");
  data->autoplay = r.ClipName(*j, "autoplay", data->animations);
  return data;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view json,
                                                                       const std::string& source) {
  Reader r{"animator " + source};
  auto j = ParseObject(json, r);
  if (!j) return nullptr;
  auto c = std::make_shared<AnimatorController>();
  c->states = r.Clips(*j, "states");
  c->defaultState = r.ClipName(*j, "default", c->states);
  return c;
}

std::optional<ParticleSettings> ParticleSettings::FromJson(std::string_view json, const std::string& source) {
  Reader r{"particles " + source};
  auto j = ParseObject(json, r);
  if (!j) return std::nullopt;
  ParticleSettings s;
  s.duration = std::max(0.0f, r.Number(*j, "duration", s.duration));
  s.looping = r.Bool(*j, "looping", s.looping);
  s.playOnEnable = r.Bool(*j, "playOnEnable", s.playOnEnable);
  s.maxParticles = r.Count(*j, "maxParticles", s.maxParticles);
  s.startLifetime = r.Range(*j, "startLifetime", s.startLifetime);
  s.startSpeed = r.Range(*j, "startSpeed", s.startSpeed);
  s.startSize = r.Range(*j, "startSize", s.startSize);
  if (auto c = j->find("startColor"); c != j->end()) {
    float v[4];
    if (r.Numbers(*c, 4, v)) s.startColor = {v[0], v[1], v[2], v[3]};
    else r.Warn("startColor is not [r, g, b, a]");
  }
  s.rateOverTime = std::max(0.0f, r.Number(*j, "rateOverTime", s.rateOverTime));
  if (auto b = j->find("bursts"); b != j->end()) {
    if (!b->is_array()) r.Warn("bursts is not a list");
    else
      for (const Json& burst : *b) {
        if (!burst.is_object()) {
          r.Warn("a burst is not an object; skipped");
          continue;
        }
        s.bursts.push_back({r.Number(burst, "time", 0), r.Count(burst, "count", 0)});
      }
  }
  if (auto shape = j->find("shape"); shape != j->end()) {
    if (!shape->is_object()) r.Warn("shape is not an object");
    else {
      s.radius = std::max(0.0f, r.Number(*shape, "radius", s.radius));
      s.arc = std::clamp(r.Number(*shape, "arc", s.arc), 0.0f, 360.0f);
      s.arcRotation = r.Number(*shape, "rotation", s.arcRotation);
    }
  }
  s.gravity = r.Number(*j, "gravity", s.gravity);
  s.endSize = r.Number(*j, "endSize", s.endSize);
  s.endAlpha = r.Number(*j, "endAlpha", s.endAlpha);
  s.sprite = r.String(*j, "sprite");
  return s;
}

}  // namespace engine
