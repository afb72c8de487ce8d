// Writer of the audio sliders package ("KAUDIO_SLIDERS", KAudioSliders.iff):
// its data is the sliders text itself. The readable source is that text,
// where a crowd event's section may name its group or team as "*" to stand
// for all of them ([2_PTR_SCORE.*.HOME] is the NS and EW home sections), and
// its event as "*" for every crowd event that has no such section of its own
// ([*.COMMON], [*.*.*]).
#pragma once

#include <string>
#include <vector>

// The sliders text of a source, every line ending in CR LF, the wildcard
// sections written out in the order NS/HOME, NS/AWAY, NS/LOCAL, EW/HOME,
// EW/AWAY, EW/LOCAL. False with the line and reason in `error` for a
// section named twice or a header that is not closed.
bool Sliders_ExpandSource(const std::string& source, std::string* text, std::string* error);

// The package: one "DATA" item "KAudioSliders" holding the text.
std::vector<uint8_t> Sliders_BuildPackage(const std::string& text);
