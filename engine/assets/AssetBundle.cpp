/*
 * Keeps loaded bundles in a registry by name and decodes their entries on demand. LoadFromMemory
 * parses the bytes and registers the bundle; LoadAsset and LoadAssetWithSubAssets find an entry
 * and pass it to Decode, which caches the result in decoded_. Handles given out share ownership
 * with that cache, so ReleaseUnused can tell from reference counts what nobody else holds. Bundles
 * leaving the registry are marked unloaded_, because callers may still hold them.
 */
#include "engine/assets/AssetBundle.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <mutex>

#include "engine/assets/Manifest.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Material.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<AssetBundle>>& Loaded() {
  static std::map<std::string, std::shared_ptr<AssetBundle>> loaded;
  // The static's initialiser registers the reset once, on first use. The reset calls UnloadAll,
  // which comes back here for the same map.
  static const bool reset = [] {
    StaticResets::Register("engine.AssetBundle", [] { AssetBundle::UnloadAll(); });
    return true;
  }();
  (void)reset;
  return loaded;
}

int& ReleaseRuns() {
  static int runs = 0;
  static const bool reset = [] {
    StaticResets::Register("engine.AssetBundle.releaseRuns", [] { runs = 0; });
    return true;
  }();
  (void)reset;
  return runs;
}

template <class T>
AssetHandle Handle(std::string name, std::shared_ptr<T> p) {
  // A null pointer becomes an empty handle, so decoders report failure just by returning null.
  // Otherwise the handle records T itself, which LoadAsset compares with the requested type.
  if (!p) return {};
  return {std::move(name), typeid(T), std::move(p)};
}

std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> data, const std::string& name) {
  // SDL reads straight from the span without a copy, so data must stay alive until the stream is
  // closed.
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* raw = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
  if (rw) SDL_RWclose(rw);
  if (!raw) return nullptr;
  // RGBA32 means the bytes R, G, B, A in that order on any platform.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return nullptr;
  std::vector<uint8_t> rgba(static_cast<size_t>(s->w) * s->h * 4);
  // Copied row by row because a surface row may be padded: at width 3 only 12 bytes are pixels,
  // while pitch may be larger.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * s->w * 4,
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * 4);
  auto tex = std::make_shared<Texture>(s->w, s->h, std::move(rgba), name);
  SDL_FreeSurface(s);
  return tex;
}

std::shared_ptr<Material> DecodeMaterial(std::span<const uint8_t> data, const std::string& name) {
  // The last argument turns off parse exceptions; bad JSON comes back as a discarded value
  // instead.
  auto j = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return nullptr;
  std::string kind = j.value("kind", "Default");
  // An unknown kind falls back to Default without a message.
  Material::Kind k = kind == "Grey" ? Material::Kind::Grey
                     : kind == "HollowOut" ? Material::Kind::HollowOut
                                           : Material::Kind::Default;
  auto m = std::make_shared<Material>(name, k);
  if (j.contains("floats") && j["floats"].is_object())
    for (const auto& [prop, v] : j["floats"].items())
      if (v.is_number()) m->SetFloat(prop, v.get<float>());
  return m;
}

std::string AsText(std::span<const uint8_t> data) { return std::string(data.begin(), data.end()); }

}  // namespace

// The cached result of one entry. An empty main records a failed decode.
struct AssetBundle::Decoded {
  AssetHandle main;
  std::vector<AssetHandle> subs;  // sprites of a texture
};

AssetBundle::AssetBundle(std::string name, bundle::Contents contents)
    : name_(std::move(name)), contents_(std::move(contents)) {}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, const std::string& name,
                                                         std::string* error) {
  auto contents = bundle::Parse(std::move(bytes), error);
  // A failed parse returns before the registry is touched, so an earlier bundle of that name stays
  // loaded.
  if (!contents) return nullptr;
  std::shared_ptr<AssetBundle> b(new AssetBundle(name, std::move(*contents)));
  auto& loaded = Loaded();
  // The newer bundle takes over the name. The older one is only marked; its holders keep it along
  // with its decoded assets.
  if (auto it = loaded.find(name); it != loaded.end()) it->second->unloaded_ = true;
  loaded[name] = b;
  return b;
}

std::shared_ptr<AssetBundle> AssetBundle::Find(const std::string& name) {
  auto& loaded = Loaded();
  auto it = loaded.find(name);
  return it == loaded.end() ? nullptr : it->second;
}

void AssetBundle::UnloadAll() {
  auto& loaded = Loaded();
  // Marked before the map lets go, so that bundles held elsewhere show as unloaded. Their decoded
  // assets stay, unlike in Unload.
  for (auto& kv : loaded) kv.second->unloaded_ = true;
  loaded.clear();
}

int AssetBundle::ReleaseUnused() {
  ++ReleaseRuns();
  int released = 0;
  // Covers registered bundles only; one that was replaced or unloaded is not swept.
  for (auto& [name, bundle] : Loaded()) {
    for (auto it = bundle->decoded_.begin(); it != bundle->decoded_.end();) {
      const Decoded& d = *it->second;
      // A sheet's sprites hold its texture.
      const long inside = 1 + static_cast<long>(d.subs.size());
      // A texture with 3 sprites has 4 references from the cache: main and one per sprite. A fifth
      // means someone outside uses it.
      bool unused = it->second.use_count() == 1 && (!d.main.ptr || d.main.ptr.use_count() <= inside);
      // One sprite held outside keeps the whole sheet, since dropping the entry would make the
      // next load decode a second copy of the texture.
      for (const AssetHandle& sub : d.subs) unused = unused && (!sub.ptr || sub.ptr.use_count() == 1);
      if (unused) {
        it = bundle->decoded_.erase(it);
        ++released;
      } else {
        ++it;
      }
    }
  }
  return released;
}

int AssetBundle::releaseRuns() { return ReleaseRuns(); }

bool AssetBundle::Contains(const std::string& assetName) const { return contents_.Find(assetName) != nullptr; }

std::vector<std::string> AssetBundle::AssetNames() const {
  std::vector<std::string> out;
  for (const auto& e : contents_.entries()) out.push_back(e.name);
  return out;
}

std::string AssetBundle::EntryType(const std::string& assetName) const {
  const auto* e = contents_.Find(assetName);
  return e ? e->type : "";
}

std::vector<std::string> AssetBundle::SpriteNames(const std::string& assetName) const {
  std::vector<std::string> out;
  // Read from the entry table without decoding, so this also lists sprites that Decode would skip.
  if (const auto* e = contents_.Find(assetName))
    for (const auto& s : e->sprites) out.push_back(s.name);
  return out;
}

AssetBundle::Decoded* AssetBundle::Decode(const bundle::Entry& e) {
  // Failures are cached like successes, so a broken asset is decoded and logged once, until
  // ReleaseUnused drops its empty entry and the next load tries again.
  if (auto it = decoded_.find(e.name); it != decoded_.end()) return it->second.get();
  auto d = std::make_shared<Decoded>();
  auto data = contents_.Payload(e);
  ++decodeCount_;
  if (e.type == "texture") {
    if (auto tex = DecodePng(data, e.name)) {
      d->main = Handle(e.name, tex);
      for (const auto& s : e.sprites) {
        // The edge itself is allowed: on a texture 64 wide, a right edge at 64 passes and 65 is
        // skipped. The other sprites still load.
        if (s.rect.x < 0 || s.rect.y < 0 || s.rect.xMax() > tex->width() || s.rect.yMax() > tex->height()) {
          Log::Warning("Bundle '" + name_ + "': sprite '" + s.name + "' lies outside its texture; skipped");
          continue;
        }
        auto sp = std::make_shared<Sprite>();
        sp->name = s.name;
        sp->texture = tex;
        sp->rect = s.rect;
        sp->pivot = s.pivot;
        for (int i = 0; i < 4; ++i) sp->border[i] = s.border[i];
        d->subs.push_back(Handle(s.name, sp));
      }
    }
  } else if (e.type == "template") {
    std::string error;
    d->main = Handle(e.name, Template::Parse(AsText(data), e.name, name_, &error));
    if (!d->main) Log::Warning("Bundle '" + name_ + "': template '" + e.name + "' is broken: " + error);
  } else if (e.type == "material") {
    d->main = Handle(e.name, DecodeMaterial(data, e.name));
  } else if (e.type == "font") {
    d->main = Handle(e.name, Font::LoadMemory(std::vector<uint8_t>(data.begin(), data.end()), e.name));
  } else if (e.type == "audio") {
    d->main = Handle(e.name, AudioClip::FromBytes(e.name, std::vector<uint8_t>(data.begin(), data.end())));
  } else if (e.type == "text" || e.type == "json") {
    d->main = Handle(e.name, std::make_shared<TextAsset>(e.name, AsText(data)));
  } else if (e.type == "manifest") {
    std::string error;
    if (auto m = bundle::Manifest::Parse(AsText(data), &error))
      d->main = Handle(e.name, std::make_shared<bundle::Manifest>(std::move(*m)));
    else
      Log::Warning("Bundle '" + name_ + "': the manifest is broken: " + error);
  }
  // Templates and manifests have logged their own reason above. An unknown type matches no branch
  // and ends up here with an empty main.
  if (!d->main && e.type != "template" && e.type != "manifest")
    Log::Warning("Bundle '" + name_ + "': asset '" + e.name + "' of type '" + e.type + "' could not be read");
  // The cache owns the result; the returned pointer is good only until the entry is erased by
  // ReleaseUnused or Unload.
  return (decoded_[e.name] = std::move(d)).get();
}

AssetHandle AssetBundle::LoadAsset(const std::string& assetName, std::type_index type) {
  // Counts every request, even for a missing name, whereas decodeCount_ grows only when Decode
  // does real work.
  ++loadRequests_;
  const auto* e = contents_.Find(assetName);
  if (!e) return {};
  Decoded* d = Decode(*e);
  if (d->main.type == type) return d->main;
  // A lone sprite: the texture's one sprite of its own name.
  for (const auto& s : d->subs)
    if (s.name == assetName && s.type == type) return s;
  return {};
}

std::vector<AssetHandle> AssetBundle::LoadAssetWithSubAssets(const std::string& assetName) {
  ++loadRequests_;
  std::vector<AssetHandle> out;
  const auto* e = contents_.Find(assetName);
  if (!e) return out;
  Decoded* d = Decode(*e);
  // The main asset comes first, if it decoded, then the sprites in the entry's order.
  if (d->main) out.push_back(d->main);
  out.insert(out.end(), d->subs.begin(), d->subs.end());
  return out;
}

void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
  // Drops only the cache's references; assets still held through handles live on. The flag
  // parameter has no effect.
  decoded_.clear();
  unloaded_ = true;
  auto& loaded = Loaded();
  std::shared_ptr<AssetBundle> keep;  // the registry may hold the last reference
  // The name may belong to a newer bundle by now, which must stay registered, hence the check
  // against this.
  if (auto it = loaded.find(name_); it != loaded.end() && it->second.get() == this) {
    // Moved out first so that erase cannot destroy this object while its own method runs; keep
    // lets go on return.
    keep = std::move(it->second);
    loaded.erase(it);
  }
}

}  // namespace engine
