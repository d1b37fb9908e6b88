#pragma once
// A loaded asset bundle: typed assets by name, decoded on first use.
//
// Asset types and the entries they come from (see BundleFormat.h):
//   Texture       "texture" entries (the PNG)
//   Sprite        the sprites of a "texture" entry; Load<Sprite>(name) finds
//                 the lone sprite of a texture named name
//   Template      "template" entries
//   Material      "material" entries
//   Font          "font" entries
//   AudioClip     "audio" entries (WAV)
//   TextAsset     "text" and "json" entries
//   Manifest      the "manifest" entry of the manifest file
// Every asset is decoded once and shared: loading the same name twice gives
// the same object. Bundles that are loaded can be found by name, which is
// how templates reach the sprites and fonts of other bundles.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/BundleFormat.h"

namespace engine {

// Any loaded asset, with its exact type.
struct AssetHandle {
  std::string name;
  std::type_index type = typeid(void);
  std::shared_ptr<void> ptr;
  explicit operator bool() const { return ptr != nullptr; }
  template <class T>
  std::shared_ptr<T> As() const {
    return type == typeid(T) ? std::static_pointer_cast<T>(ptr) : nullptr;
  }
};

// The text of a "text" or "json" entry.
class TextAsset {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }

 private:
  std::string name_, text_;
};

class AssetBundle {
 public:
  // Loads a bundle from its unmasked bytes and registers it under name
  // (replacing an earlier bundle of that name, whose assets already handed out
  // stay alive). Nothing, and the reason in *error, when no bundle came out.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, const std::string& name,
                                                     std::string* error = nullptr);
  // A registered bundle by name, or nullptr.
  static std::shared_ptr<AssetBundle> Find(const std::string& name);
  // Unregisters every bundle (tests; also a static reset).
  static void UnloadAll();
  // Drops the decoded payloads that nothing outside the bundles uses any more
  // (a later request decodes them again) and returns how many went.
  static int ReleaseUnused();
  // Runs of ReleaseUnused since the last reset.
  static int releaseRuns();

  const std::string& name() const { return name_; }
  bool Contains(const std::string& assetName) const;
  std::vector<std::string> AssetNames() const;
  // The type of an entry ("texture", "template", ...) or "".
  std::string EntryType(const std::string& assetName) const;
  // Sprite names of a texture entry.
  std::vector<std::string> SpriteNames(const std::string& assetName) const;

  // The asset of that name and exact type; empty when there is none.
  AssetHandle LoadAsset(const std::string& assetName, std::type_index type);
  template <class T>
  std::shared_ptr<T> Load(const std::string& assetName) {
    return LoadAsset(assetName, typeid(T)).template As<T>();
  }
  // The asset and its sub-assets: for a texture the texture, then its sprites
  // in sheet order; for other entries the asset alone. Empty when absent.
  std::vector<AssetHandle> LoadAssetWithSubAssets(const std::string& assetName);

  // Unregisters the bundle and drops its decoded assets. Assets handed out are
  // shared and stay valid while they are used, whichever flag is given.
  void Unload(bool unloadAllLoadedObjects);
  bool unloaded() const { return unloaded_; }

  // Requests that reached the bundle, and payloads decoded (tests).
  int loadRequests() const { return loadRequests_; }
  int decodeCount() const { return decodeCount_; }

 private:
  struct Decoded;
  AssetBundle(std::string name, bundle::Contents contents);
  Decoded* Decode(const bundle::Entry& e);

  std::string name_;
  bundle::Contents contents_;
  std::map<std::string, std::shared_ptr<Decoded>> decoded_;
  int loadRequests_ = 0;
  int decodeCount_ = 0;
  bool unloaded_ = false;

 public:
  ~AssetBundle();
};

}  // namespace engine
