// tilepreview --data DIR --palette FILE --out FILE.png
//   DIR      the packed data folder (bundles and settings.json)
//   FILE     the tile palette (its "numberColor" per tile)
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, which the JSON parsing in main then turns
// into a discarded value.
std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Bundles are stored head-masked, so the mask is applied to the bytes in place before they are
// parsed. On failure the reason is printed and the result is null.
std::shared_ptr<engine::AssetBundle> Load(const fs::path& data, const engine::bundle::MaskKey& key,
                                          const std::string& name) {
  auto bytes = ReadAll(data / "ab_local" / name);
  engine::bundle::ApplyHeadMask(bytes, key);
  std::string error;
  auto b = engine::AssetBundle::LoadFromMemory(std::move(bytes), name, &error);
  if (!b) std::cerr << "tilepreview: " << name << ": " << error << "\n";
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path data, palette, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--data") data = argv[i + 1];
    if (flag == "--palette") palette = argv[i + 1];
    if (flag == "--out") out = argv[i + 1];
  }
  if (data.empty() || palette.empty() || out.empty()) {
    std::cerr << "usage: tilepreview --data DIR --palette FILE --out FILE.png\n";
    return 2;
  }
  auto settings = nlohmann::json::parse(ReadAll(data / "settings.json"), nullptr, false);
  // The is_object test matters because value() throws on a discarded or non-object document.
  auto key = engine::bundle::ParseMaskKey(settings.is_object() ? settings.value("bundleMaskKey", "") : "");
  auto pal = nlohmann::json::parse(ReadAll(palette), nullptr, false);
  if (!key || pal.is_discarded()) {
    std::cerr << "tilepreview: no mask key or no palette\n";
    return 1;
  }
  auto textures = Load(data, *key, "textures/textures.ab");
  auto fonts = Load(data, *key, "fonts/fonts.ab");
  if (!textures || !fonts) return 1;
  auto font = fonts->Load<engine::Font>("DejaVuSansBold");

  constexpr int kCols = 10, kRows = 3, kCell = 150, kMargin = 20;
  // Gives 10 * 150 + 40 = 1540 by 3 * 150 + 40 = 490 pixels.
  const int width = kCols * kCell + 2 * kMargin, height = kRows * kCell + 2 * kMargin;
  engine::OffscreenRenderer renderer(width, height);
  if (!renderer.ok()) return 1;
  engine::Object* root = engine::Object::Create("Preview");
  root->AddComponent<engine::Canvas>();
  // Scaled so that one reference pixel is one screen pixel.
  engine::Object* grid = engine::Object::Create("Grid", root);
  const float scale = 1920.0f / height;
  grid->transform().SetLocalScale({scale, scale, 1});
  root->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(0x8A, 0x5A, 0x2E));

  std::vector<std::shared_ptr<engine::Sprite>> tiles;
  // Sub-assets that are not sprites give a null cast and are left out.
  for (auto& h : textures->LoadAssetWithSubAssets("blocksWood"))
    if (auto s = h.As<engine::Sprite>()) tiles.push_back(s);
  // If the palette object has no "sprites", this is a null value of size 0 and the loop draws no
  // tiles.
  const auto& entries = pal["sprites"];
  for (int n = 1; n <= kCols * kRows && n <= int(entries.size()); ++n) {
    const std::string name = "item" + std::to_string(n) + "wood";
    std::shared_ptr<engine::Sprite> sprite;
    // Matched by name, so the order of sprites in the sheet does not matter. Without a match
    // sprite stays null, and the tile and its number are still created.
    for (auto& s : tiles)
      if (s->name == name) sprite = s;
    engine::Object* tile = engine::Object::Create(name, grid);
    int col = (n - 1) % kCols, row = (n - 1) / kCols;
    // Centres the grid on its parent: columns run from x = -675 to 675 and rows from y = 150 down
    // to -150. Tile 11 has col 0 and row 1, so it sits at (-675, 0).
    tile->transform().SetAnchoredPosition({float((col - (kCols - 1) / 2.0f) * kCell),
                                           float(((kRows - 1) / 2.0f - row) * kCell)});
    // 136 in a cell of 150 leaves a gap of 14 between tiles.
    tile->transform().SetSizeDelta({136, 136});
    tile->AddComponent<engine::Image>()->SetSprite(sprite);
    engine::Object* label = engine::Object::Create("Num", tile);
    label->transform().SetAnchors({0, 0}, {1, 1});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFont(font);
    // Two-digit numbers get a smaller size, being wider.
    text->SetFontSize(n < 10 ? 60 : 50);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetText(std::to_string(n));
    std::string hex = entries[n - 1].value("numberColor", "#000000");
    // Drops the leading "#" and reads the rest as hexadecimal, so the value must have hex digits
    // there. "#102030" becomes 16, 32 and 48 for the three channels below.
    unsigned rgb = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
    text->SetColor(engine::Color::FromBytes(int(rgb >> 16), int((rgb >> 8) & 255), int(rgb & 255)));
  }
  // The order matters: the tree is complete before the renderer is attached, and one step runs
  // before the screenshot is taken.
  renderer.Attach();
  engine::Runtime::Get().Step(1.0f / 60);
  bool ok = renderer.SaveScreenshot(out.string());
  // Runs whether or not the save worked, and while renderer still exists, since that is destroyed
  // only when main returns.
  engine::Runtime::Get().Reset();
  return ok ? 0 : 1;
}
