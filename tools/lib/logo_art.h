// The Shell's logo and portrait art of the default data set: team logos
// (256 x 256: the nickname band in the top 64 rows, the crest below on a
// clear ground), conference logos (64 x 64, pixel (0, 0) the conference's
// colour), coach logos (64 x 64) and the "nophoto" portrait (128 x 128).
// Each picture's colours come from its number alone.
#pragma once

#include <string>
#include <vector>

#include "lib/texture_writer.h"

enum LogoKind { LOGO_TEAM, LOGO_CONFERENCE, LOGO_COACH, LOGO_PORTRAIT };

// `number` -1 draws the kind's "generic" picture; the item is named after
// the number as the game looks it up ("%03d" teams and conferences, "%04d"
// coaches and portraits).
TextureImage LogoArt_Build(LogoKind kind, int number);

struct LogoList {
    std::vector<int> numbers[4];   // by LogoKind; -1 the generic picture
};

// Lines "team N", "conference N", "coach N", "portrait N" (N a number or
// "generic"); '#' starts a comment. False with a reason on a bad line.
bool LogoArt_ReadList(const std::string& path, LogoList* list, std::string* error);
