// The support library's records that the game's own records are built from.
#pragma once

// A character of a 16-bit ("wide") string.
typedef char16_t ZkWChar;
