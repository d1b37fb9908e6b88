#pragma once
// Images for the packer: SVG rasterising, PNG reading and writing, and sheet
// layout. Pixels are RGBA, rows from the top.
#include <cstdint>
#include <string>
#include <vector>

namespace abpack {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Rasterises SVG text at the given size (0, 0 = the size the SVG declares).
bool RasteriseSvg(const std::string& svg, int width, int height, Pixels& out, std::string& error);
bool ReadPng(const std::vector<uint8_t>& png, Pixels& out, std::string& error);
bool EncodePng(const Pixels& px, std::vector<uint8_t>& out, std::string& error);

// Copies src into dst with its top-left corner at (x, y).
void Blit(const Pixels& src, Pixels& dst, int x, int y);

struct Placement {
  int x = 0, y = 0;
};
// Shelf layout with padding between images: the narrowest power-of-two width
// (128..4096) whose layout is no taller than wide. Deterministic.
bool LayoutSheet(const std::vector<Pixels>& images, int padding, int& width, int& height,
                 std::vector<Placement>& placements);

}  // namespace abpack
