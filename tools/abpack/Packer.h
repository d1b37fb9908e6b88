#pragma once
// The packer: reads the source asset tree and writes the bundle folder.
//
// Source tree:
//   assets/startup.json               {"queue": [[group, bundle], ...]}: the order in which
//                                     the start-up loads its bundles, one after another
//   assets/<group>/<bundle>/bundle.json
//     {"dependencies": [full name, ...],           optional, besides the references
//      "assets": [
//        {"name", "type": "sprite", "svg" | "png", "size": [w, h], "pivot", "border"},
//        {"name", "type": "sheet", "sprites": [sprite as above, ...],
//         "family": {"svg": template, "palette": file, "size": [w, h]}},
//        {"name", "type": "template" | "json" | "text", "file"},
//        {"name", "type": "material", "kind", "floats"},
//        {"name", "type": "font", "font": path under the font folder,
//         "face": index in a font collection (0), "subset": true to keep only
//         the characters of the text files (and printable ASCII)},
//        {"name", "type": "sound", "recipe": file}]}
// Files are named relative to the bundle's folder. A family is one SVG with
// ${var} placeholders and a palette {"sprites": [{"name", "vars": {...}}]}:
// one sprite per palette entry.
//
// In templates and JSON descriptions a string that begins with "@" names an
// asset: "@asset", "@asset#sprite", or with another bundle in front,
// "@group/bundle.ab:asset#sprite". The packer checks that each one exists; a
// name of another bundle makes that bundle a dependency.
//
// Output: <out>/ab_local/<group>/<bundle>.ab (head-masked) and the manifest
// <out>/ab_local/ab_local (not masked).
#include <filesystem>
#include <string>

namespace abpack {

struct Options {
  std::filesystem::path assets;    // source tree
  std::filesystem::path out;       // data folder
  std::filesystem::path settings;  // packed default settings (bundleMaskKey)
  std::filesystem::path fonts;     // system font folder
  std::filesystem::path texts;     // the game's text files, for font subsets
};

// 0 on success; on a refusal prints the reason and returns 1.
int Pack(const Options& options);

}  // namespace abpack
