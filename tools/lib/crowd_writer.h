// Writer of the crowd's data: the sprite chunk ("CTEX": an index of
// {figure, frame} pairs and 16 x 64 images of palette indices), the "CWDS"
// chunk of 17 self-relative pointers, the palette file "CrowdAnims.Pal"
// (four 256-colour palettes in the hardware's entry order: regular, home,
// away, band) and the card rows of the stands ("CARD": 72-byte rows, their
// count in the chunk header's third word). Also the painter of the default
// data set's spectators.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Game/arena/CardStunt.h"
#include "lib/package_writer.h"

// Palette indices the painted figures use: 0 see-through, skins, hair,
// trousers; three shirt ramps of 16 (16-31 and 32-47 take the home team's
// colours in the fans' palettes) and the accent ramp 240-255 (hats, foam
// fingers: the team's fourth colour type).
constexpr int kCrowdIndexSkin = 1;      // 1-3
constexpr int kCrowdIndexHair = 4;      // 4-7
constexpr int kCrowdIndexTrousers = 8;  // 8-9
constexpr int kCrowdIndexShoe = 10;
constexpr int kCrowdIndexWhite = 11;
constexpr int kCrowdIndexMouth = 12;
constexpr int kCrowdIndexShirtA = 16;
constexpr int kCrowdIndexShirtB = 32;
constexpr int kCrowdIndexShirtC = 48;
constexpr int kCrowdIndexAccent = 240;
// Frames each painted figure has (figure 13, the still crowd, has frame 1).
constexpr int kCrowdPaintedFrames = 12;

struct CrowdSprite {
    uint16_t figure;    // 1-13
    uint16_t frame;     // 1-120
    std::vector<uint8_t> pixels;   // 16 x 64, row by row
};

// The item data of a sprite chunk: count, data offset D, width, height, the
// index, and the images from D + 128 on.
std::vector<uint8_t> CrowdWriter_BuildSprites(const std::vector<CrowdSprite>& sprites);
void CrowdWriter_AddSprites(PackageWriter* w, const std::string& name, const std::vector<CrowdSprite>& sprites);
// A "CWDS" item: 17 pointers, each to a word of the block behind them.
void CrowdWriter_AddCwds(PackageWriter* w, const std::string& name);
// The four palettes' colours (index order, 0xAABBGGRR) as the file stores
// them.
std::vector<uint8_t> CrowdWriter_BuildPaletteFile(const std::vector<uint32_t> (&palettes)[4]);
// The rows; `count` is what the header says (-1: the number given).
void CrowdWriter_AddCardRows(PackageWriter* w, const std::string& name, const std::vector<CardRow>& rows,
                             int count = -1);

// The default data set's spectators: every figure's frames, and the palettes.
std::vector<CrowdSprite> CrowdWriter_PaintFigures();
std::vector<uint8_t> CrowdWriter_DefaultPalettes();
