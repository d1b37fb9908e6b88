/*
 * Builds asset bundles from folders of descriptions. Run reads the settings and the startup queue,
 * turns each bundle.json into payload entries, checks the references between bundles and has the
 * dependencies planned; only then does it replace the ab_local folder with masked bundles and a
 * manifest. Helpers report bad input by throwing a Refusal, which Pack turns into an error line
 * and a result of 1, so a bad description stops the run while the earlier bundles are still in
 * place.
 */
#include "tools/abpack/Packer.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/Manifest.h"
#include "engine/core/Utf8.h"
#include "tools/abpack/Raster.h"
#include "tools/abpack/Synth.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace abpack {

namespace {

// Carries a message for the user up to Pack. It does not derive from std::exception, so Pack needs
// a separate catch for it.
struct Refusal {
  std::string what;
};

[[noreturn]] void Refuse(const std::string& what) { throw Refusal{what}; }

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) Refuse("cannot read " + p.string());
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadText(const fs::path& p) {
  auto b = ReadBytes(p);
  return std::string(b.begin(), b.end());
}

json ReadJson(const fs::path& p) {
  // With exceptions off, bad JSON comes back as a discarded value, which lets the message name the
  // file.
  auto j = json::parse(ReadText(p), nullptr, false);
  if (j.is_discarded()) Refuse(p.string() + " is not valid JSON");
  return j;
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) Refuse("cannot write " + p.string());
}

// A file named by a bundle description: relative, inside the bundle folder.
fs::path Inside(const fs::path& dir, const std::string& rel) {
  if (!engine::bundle::IsSafeName(rel)) Refuse("bad file name '" + rel + "' in " + dir.string());
  return dir / rel;
}

// Every character of the text files in a folder, and printable ASCII.
std::set<uint32_t> TextCharacters(const fs::path& dir) {
  std::set<uint32_t> cps;
  for (uint32_t c = 0x20; c < 0x7F; ++c) cps.insert(c);
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  // With no texts the fonts would shrink to ASCII alone, so a missing or empty folder is refused.
  if (files.empty()) Refuse("no text files in " + dir.string() + " to subset the fonts to");
  for (const auto& f : files) {
    const std::string t = ReadText(f);
    size_t i = 0;
    uint32_t cp = 0;
    while (engine::Utf8::Next(t, i, cp)) {
      // U+FFFD is taken as the mark of a decoding error, so a text that really contains that
      // character is refused as well.
      if (cp == 0xFFFD) Refuse(f.string() + " is not UTF-8");
      // Control characters, DEL and the byte order mark need no glyph.
      if (cp >= 0x20 && cp != 0x7F && cp != 0xFEFF) cps.insert(cp);
    }
  }
  return cps;
}

// Runs a program with an argument vector (no shell); true when it exits 0.
bool RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the call; the cast only satisfies the C
  // signature.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so the first argument must be a path to the program.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again; other
  // errors count as failure.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  // A child killed by a signal has no exit code and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The font cut down to the characters of the game's texts, by the subsetter
// of Debian's python3-fonttools (its own interpreter, whatever python3 the
// PATH names). The same font and texts give the same bytes.
std::vector<uint8_t> SubsetFont(const fs::path& font, int faceIndex, const fs::path& textsDir, const fs::path& work) {
  // Bundles that carry the same face share one run of the subsetter.
  static std::map<std::pair<std::string, int>, std::vector<uint8_t>> made;
  // The texts folder is not part of the key. Run passes the same Options to every bundle, and
  // callers within one process must keep to one texts folder for the cached bytes to fit.
  const auto key = std::make_pair(font.string(), faceIndex);
  if (auto it = made.find(key); it != made.end()) return it->second;
  std::string chars;
  for (uint32_t cp : TextCharacters(textsDir)) engine::Utf8::Append(chars, cp);
  fs::create_directories(work);
  const fs::path list = work / "subset-chars.txt", out = work / "subset-font.otf";
  WriteBytes(list, std::vector<uint8_t>(chars.begin(), chars.end()));
  // Clears any earlier output, so that the existence check below speaks for this run.
  fs::remove(out);
  const bool ok = RunProgram({"/usr/bin/python3", "-m", "fontTools.subset", font.string(),
                              "--font-number=" + std::to_string(faceIndex), "--text-file=" + list.string(),
                              "--output-file=" + out.string()});
  if (!ok || !fs::exists(out))
    Refuse("subsetting " + font.string() + " failed (it needs python3-fonttools; scripts/setup installs it)");
  auto bytes = ReadBytes(out);
  fs::remove(list);
  fs::remove(out);
  fs::remove(work);  // when empty
  made[key] = bytes;
  return bytes;
}

// A leading '@' marks a reference, and ':' and '#' split it into bundle, asset and sprite, so a
// name using them that way could not be referred to. Slashes and control characters are refused
// too. The cast keeps UTF-8 bytes above 0x7F from comparing as negative where char is signed.
void CheckAssetName(const std::string& name, const std::string& where) {
  bool ok = !name.empty() && name[0] != '@';
  for (char c : name) ok = ok && c != '/' && c != '\\' && c != ':' && c != '#' && static_cast<unsigned char>(c) >= 0x20;
  if (!ok) Refuse("bad asset name '" + name + "' in " + where);
}

// Strings go in bare and other JSON values in their JSON form: with r set to 5, "${r}px" becomes
// "5px". The search resumes after the inserted value, so a value that contains its own placeholder
// cannot loop for ever.
std::string Substitute(std::string text, const json& vars) {
  for (const auto& [k, v] : vars.items()) {
    std::string key = "${" + k + "}", value = v.is_string() ? v.get<std::string>() : v.dump();
    for (size_t pos = 0; (pos = text.find(key, pos)) != std::string::npos; pos += value.size())
      text.replace(pos, key.size(), value);
  }
  // Catches variables the description does not supply, and also a placeholder brought in by a
  // value after its own key has had its turn.
  if (auto pos = text.find("${"); pos != std::string::npos)
    Refuse("unfilled placeholder " + text.substr(pos, text.find('}', pos) - pos + 1));
  return text;
}

// Keeps a sprite's description with its decoded pixels until the final texture is made.
struct SpriteSource {
  engine::bundle::SpriteInfo info;
  Pixels pixels;
};

// A non-empty svgText is a family template already filled in, and wins over any file named in
// desc. Without a "size" the SVG branches pass 0 by 0 to the rasteriser; the PNG branch does not
// use the size at all.
SpriteSource LoadSprite(const fs::path& dir, const json& desc, const std::string& svgText = "") {
  SpriteSource s;
  s.info.name = desc.value("name", "");
  CheckAssetName(s.info.name, dir.string());
  int w = 0, h = 0;
  if (desc.contains("size")) w = desc["size"][0].get<int>(), h = desc["size"][1].get<int>();
  std::string error;
  bool ok;
  if (!svgText.empty())
    ok = RasteriseSvg(svgText, w, h, s.pixels, error);
  else if (desc.contains("svg"))
    ok = RasteriseSvg(ReadText(Inside(dir, desc["svg"].get<std::string>())), w, h, s.pixels, error);
  else if (desc.contains("png"))
    ok = ReadPng(ReadBytes(Inside(dir, desc["png"].get<std::string>())), s.pixels, error);
  else
    Refuse("sprite '" + s.info.name + "' names no svg or png");
  if (!ok) Refuse("sprite '" + s.info.name + "': " + error);
  if (desc.contains("pivot")) s.info.pivot = {desc["pivot"][0].get<float>(), desc["pivot"][1].get<float>()};
  if (desc.contains("border"))
    for (int i = 0; i < 4; ++i) s.info.border[i] = desc["border"][i].get<float>();
  // Covers the whole image, which is right for a sprite with its own texture; BuildSheet replaces
  // it with the sprite's place in the sheet.
  s.info.rect = {0, 0, float(s.pixels.width), float(s.pixels.height)};
  return s;
}

std::vector<uint8_t> Png(const Pixels& px, const std::string& name) {
  std::vector<uint8_t> out;
  std::string error;
  if (!EncodePng(px, out, error)) Refuse("cannot encode '" + name + "': " + error);
  return out;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// One bundle being built.
struct Bundle {
  std::string name;  // full name
  fs::path dir;
  std::vector<engine::bundle::PayloadEntry> entries;
  std::vector<std::string> names;  // every name inside
  std::map<std::string, std::set<std::string>> sprites;  // texture -> its sprite names
  // Bundles declared in bundle.json; Run merges them with those found through references.
  std::vector<std::string> explicitDeps;
  std::vector<std::pair<std::string, std::string>> refs;  // (reference, where)
};

// Visits values at any depth, but not object keys, and keeps each string that starts with '@'.
// Checking has to wait for ResolveRefs, because the bundle named may not be built yet.
void CollectRefs(const json& j, const std::string& where, Bundle& b) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (!s.empty() && s[0] == '@') b.refs.emplace_back(s, where);
  } else if (j.is_structured()) {
    for (const auto& v : j) CollectRefs(v, where, b);
  }
}

void AddEntry(Bundle& b, const std::string& name, const std::string& type, std::vector<uint8_t> data,
              std::vector<engine::bundle::SpriteInfo> sprites = {}) {
  engine::bundle::PayloadEntry pe;
  pe.entry.name = name;
  pe.entry.type = type;
  b.names.push_back(name);
  for (const auto& s : sprites) {
    // A lone sprite shares its texture's name, which is already listed; adding it again would give
    // the plan a duplicate. The sprite map still records it, so a reference with '#' finds it.
    if (s.name != name) b.names.push_back(s.name);
    b.sprites[name].insert(s.name);
  }
  pe.entry.sprites = std::move(sprites);
  pe.data = std::move(data);
  b.entries.push_back(std::move(pe));
}

// Gathers sprites from two sources: those listed one by one, then a family, where a single SVG
// template is filled in once per palette entry, so six entries give six sprites. All of them end
// up in one texture. The vectors parts, images and at share one index, so their order must not
// change between steps.
void BuildSheet(Bundle& b, const json& desc, const std::string& name) {
  std::vector<SpriteSource> parts;
  for (const auto& s : desc.value("sprites", json::array())) parts.push_back(LoadSprite(b.dir, s));
  if (desc.contains("family")) {
    const auto& fam = desc["family"];
    std::string svg = ReadText(Inside(b.dir, fam.at("svg").get<std::string>()));
    json palette = ReadJson(Inside(b.dir, fam.at("palette").get<std::string>()));
    for (const auto& entry : palette.at("sprites")) {
      json one = {{"name", entry.at("name")}};
      if (fam.contains("size")) one["size"] = fam["size"];
      parts.push_back(LoadSprite(b.dir, one, Substitute(svg, entry.value("vars", json::object()))));
    }
  }
  if (parts.empty()) Refuse("sheet '" + name + "' has no sprites");
  std::vector<Pixels> images;
  for (const auto& p : parts) images.push_back(p.pixels);
  int w = 0, h = 0;
  std::vector<Placement> at;
  if (!LayoutSheet(images, 2, w, h, at)) Refuse("sheet '" + name + "' does not fit 4096 pixels");
  // Four bytes per pixel, all zero where no sprite lands. The cast comes first so that the product
  // is computed in size_t rather than int.
  Pixels sheet{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
  std::vector<engine::bundle::SpriteInfo> infos;
  for (size_t i = 0; i < parts.size(); ++i) {
    Blit(parts[i].pixels, sheet, at[i].x, at[i].y);
    auto info = parts[i].info;
    info.rect = {float(at[i].x), float(at[i].y), float(parts[i].pixels.width), float(parts[i].pixels.height)};
    infos.push_back(info);
  }
  AddEntry(b, name, "texture", Png(sheet, name), std::move(infos));
}

// Chooses the builder by type. The entry type can differ from the description's: sprite and sheet
// both become "texture", and sound becomes "audio". File names are resolved against the bundle
// folder, except fonts, which come from the shared fonts folder.
void BuildAsset(Bundle& b, const json& desc, const Options& opt) {
  const std::string name = desc.value("name", "");
  const std::string type = desc.value("type", "");
  CheckAssetName(name, b.dir.string());
  const std::string where = b.name + ":" + name;
  if (type == "sprite") {
    auto s = LoadSprite(b.dir, desc);
    AddEntry(b, name, "texture", Png(s.pixels, name), {s.info});
  } else if (type == "sheet") {
    BuildSheet(b, desc, name);
  } else if (type == "template" || type == "json") {
    json j = ReadJson(Inside(b.dir, desc.at("file").get<std::string>()));
    if (type == "template" && !j.is_object()) Refuse("template '" + name + "' is not an object");
    CollectRefs(j, where, b);
    // Writing the parsed value back drops white space and sorts object keys, so reformatting the
    // source file does not change the bundle.
    AddEntry(b, name, type, Bytes(j.dump()));
  } else if (type == "text") {
    AddEntry(b, name, "text", ReadBytes(Inside(b.dir, desc.at("file").get<std::string>())));
  } else if (type == "material") {
    // Only these two fields reach the bundle; a missing kind becomes Default and missing floats an
    // empty object.
    json m = {{"kind", desc.value("kind", "Default")}, {"floats", desc.value("floats", json::object())}};
    const std::string kind = m["kind"];
    if (kind != "Default" && kind != "Grey" && kind != "HollowOut") Refuse("material '" + name + "': unknown kind");
    AddEntry(b, name, "material", Bytes(m.dump()));
  } else if (type == "font") {
    const fs::path file = Inside(opt.fonts, desc.at("font").get<std::string>());
    // A subset keeps one face, number 0 unless told otherwise; without it the file goes in
    // unchanged with every face it holds.
    if (desc.value("subset", false))
      AddEntry(b, name, "font", SubsetFont(file, desc.value("face", 0), opt.texts, opt.out / ".abpack"));
    else
      AddEntry(b, name, "font", ReadBytes(file));
  } else if (type == "sound") {
    std::vector<uint8_t> wav;
    std::string error;
    if (!SynthesiseWav(ReadText(Inside(b.dir, desc.at("recipe").get<std::string>())), wav, error))
      Refuse("sound '" + name + "': " + error);
    AddEntry(b, name, "audio", std::move(wav));
  } else {
    Refuse("asset '" + where + "' has the unknown type '" + type + "'");
  }
}

// Checks every "@" reference; returns the other bundles they name.
std::set<std::string> ResolveRefs(const Bundle& b, const std::map<std::string, Bundle*>& all) {
  std::set<std::string> deps;
  for (const auto& [ref, where] : b.refs) {
    // In "@menu:Icons#Star" the bundle is menu, the asset Icons and the sprite Star. In "@Icons"
    // there is no colon, so the target stays this bundle.
    std::string body = ref.substr(1), target = b.name;
    if (auto colon = body.find(':'); colon != std::string::npos) {
      target = body.substr(0, colon);
      body = body.substr(colon + 1);
    }
    std::string asset = body, sprite;
    if (auto hash = body.find('#'); hash != std::string::npos) {
      asset = body.substr(0, hash);
      sprite = body.substr(hash + 1);
    }
    if (!engine::bundle::IsSafeName(target)) Refuse(where + ": bad bundle name in '" + ref + "'");
    auto it = all.find(target);
    if (it == all.end()) Refuse(where + ": '" + ref + "' names an unknown bundle");
    const Bundle& t = *it->second;
    bool found = false;
    // Only entry names count here. A sprite inside a sheet must be reached through its texture, as
    // in "@Icons#Star"; "@Star" alone would need an entry of that name.
    for (const auto& e : t.entries) found = found || e.entry.name == asset;
    if (!found) Refuse(where + ": '" + ref + "' names a missing asset");
    // Nothing after the '#' is treated like no sprite at all.
    if (!sprite.empty()) {
      auto sp = t.sprites.find(asset);
      if (sp == t.sprites.end() || !sp->second.count(sprite)) Refuse(where + ": '" + ref + "' names a missing sprite");
    }
    if (target != b.name) deps.insert(target);
  }
  return deps;
}

void Run(const Options& opt) {
  json settings = ReadJson(opt.settings);
  // Parsed before any asset is built, so a malformed key stops the run early.
  auto key = engine::bundle::ParseMaskKey(settings.value("bundleMaskKey", ""));
  if (!key) Refuse(opt.settings.string() + ": bundleMaskKey must be 54 hexadecimal digits");

  // Each pair holds a group and a bundle name, joined in the same way as the folder names below so
  // that the two match. The queue keeps its order from the file.
  std::vector<std::string> queue;
  for (const auto& pair : ReadJson(opt.assets / "startup.json").at("queue"))
    queue.push_back(engine::bundle::FullName(pair.at(0).get<std::string>(), pair.at(1).get<std::string>()));

  // Bundles in sorted folder order, so that the output never depends on the file system.
  std::vector<fs::path> groups;
  for (const auto& g : fs::directory_iterator(opt.assets))
    if (g.is_directory()) groups.push_back(g.path());
  std::sort(groups.begin(), groups.end());
  std::vector<std::unique_ptr<Bundle>> bundles;
  for (const auto& g : groups) {
    std::vector<fs::path> dirs;
    for (const auto& d : fs::directory_iterator(g))
      if (d.is_directory() && fs::exists(d.path() / "bundle.json")) dirs.push_back(d.path());
    std::sort(dirs.begin(), dirs.end());
    for (const auto& d : dirs) {
      auto b = std::make_unique<Bundle>();
      b->name = engine::bundle::FullName(g.filename().string(), d.filename().string());
      b->dir = d;
      json desc = ReadJson(d / "bundle.json");
      for (const auto& dep : desc.value("dependencies", json::array())) b->explicitDeps.push_back(dep);
      for (const auto& desc : desc.value("assets", json::array())) BuildAsset(*b, desc, opt);
      bundles.push_back(std::move(b));
    }
  }

  // References may point to a bundle built later, so they are resolved only when all bundles
  // exist. The raw pointers stay valid because the unique_ptrs in bundles own the objects until
  // Run ends.
  std::map<std::string, Bundle*> byName;
  for (auto& b : bundles) byName[b->name] = b.get();
  std::vector<engine::bundle::BundlePlanInput> plan;
  for (auto& b : bundles) {
    std::set<std::string> deps = ResolveRefs(*b, byName);
    // The set merges declared and discovered dependencies, drops duplicates and gives them a
    // sorted order.
    deps.insert(b->explicitDeps.begin(), b->explicitDeps.end());
    plan.push_back({b->name, b->names, std::vector<std::string>(deps.begin(), deps.end())});
  }
  auto result = engine::bundle::PlanBundles(plan, queue);
  if (!result.manifest) Refuse(result.error);

  fs::path root = opt.out / "ab_local";
  // Removing the whole folder keeps bundles that are no longer described from lingering. It
  // happens only after every bundle is built and the plan accepted.
  fs::remove_all(root);
  for (auto& b : bundles) {
    auto bytes = engine::bundle::Write(b->entries);
    // The mask works on the finished bytes, so it has to follow Write.
    engine::bundle::ApplyHeadMask(bytes, *key);
    WriteBytes(root / b->name, bytes);
  }
  // The manifest uses the same container with a single entry but gets no head mask, so it must be
  // read without the key.
  engine::bundle::PayloadEntry manifest;
  manifest.entry.name = "AssetBundleManifest";
  manifest.entry.type = "manifest";
  manifest.data = Bytes(result.manifest->ToJson());
  WriteBytes(root / "ab_local", engine::bundle::Write({manifest}));
  std::cout << "abpack: " << bundles.size() << " bundles written to " << root.string() << "\n";
}

}  // namespace

int Pack(const Options& options) {
  // Standard exceptions are caught as well, since JSON access with a missing key or wrong type and
  // failing file system calls throw their own types rather than a Refusal.
  try {
    Run(options);
    return 0;
  } catch (const Refusal& r) {
    std::cerr << "abpack: error: " << r.what << "\n";
  } catch (const std::exception& e) {
    std::cerr << "abpack: error: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace abpack
