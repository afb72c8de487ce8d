// Writer of the Shell's packages: 'STBL' string tables, the readable sources
// of a mode's screens (`.mnu` texts, string tables, colour tables and
// generated textures) and the two packages they become: the mode's asset
// package and its package of 'MNU!' descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/package_writer.h"

// The body of a 'STBL' item: u16 count, the u16 offsets, the strings each
// ended by a zero byte. False when the strings do not fit 16-bit offsets.
bool StringTableWriter_Build(const std::vector<std::string>& strings, std::vector<uint8_t>* out);

struct ShellNamedStrings {
    std::string name;
    std::vector<std::string> strings;
};

// "[name]" starts a table; each further line is one string, `""` an empty
// one; '#' lines and blank lines are left out; "\n" in a line is a newline.
bool ShellWriter_ParseStrings(const std::string& text, std::vector<ShellNamedStrings>* tables, std::string* error);

// Textures drawn from a line "name|width|height|kind|colour|colour2":
// kinds solid, vgradient (colour at the top, colour2 at the bottom),
// hgradient (left to right), checker (8-pixel squares), frame (a 2-pixel
// border of colour2 around colour), tick (frame with a cross of colour2),
// disc (a round button of colour rimmed with colour2), keys (rows of key
// caps in colour2 on colour, the keyboard pictures) and corner (the top-left
// quarter of a round box: colour inside the arc, colour2 outside), court
// (a quarter of the playbook's court: lines of colour2 on a colour floor)
// and icons (four by two round markers, the upper row colour, the lower
// colour2). Colours are "r,g,b,a" on the 0..255 scale.
bool ShellWriter_AddTextures(PackageWriter* w, const std::string& text, std::string* error);

// Build directories from lines "TYPE|name|offset,size offset,size ...",
// TYPE 'DIR!' or 'DIRh': the u32 count, then the u32 pairs.
bool ShellWriter_AddDirectories(PackageWriter* w, const std::string& text, std::string* error);

// A mode's source folder: every NNN.mnu, strings.txt, colors.txt (tables of
// "a|r|g|b" rows under "[name]" headers), textures.txt and directories.txt,
// each optional.
// The descriptions go to `descriptions`, the rest to `assets`.
bool ShellWriter_BuildFolder(const std::string& folder, PackageWriter* assets, PackageWriter* descriptions,
                             std::string* error);

// The dialog contents ("KDlgContent.iff"'s one 'DATA' item): the word 47,
// then 47 definitions of 1640 bytes. The source has one "[N]" section per
// definition (0..46; the others stay empty) of "key = value" lines: type
// (0..5), heading, item (up to eight; "text|disabled" starts it disabled),
// button1, button2 and colour ("r,g,b,a"). Texts fit 79 characters, button
// texts 23; anything else is refused with the line.
bool DialogWriter_Build(const std::string& text, std::vector<uint8_t>* out, std::string* error);
