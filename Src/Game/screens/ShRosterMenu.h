// The roster menu (the ratings editor, the created players, the two
// playbooks and the roster reset) and the name edit screen, which edits a
// player's or a career user's first and last name on a 30-key letter grid
// beside the list of names the name tables know.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct ZkFont;

constexpr int kNameEditLength = 16;        // characters of a name, without its 0
constexpr int kNameEditKeys = 30;          // 26 letters, ".", "-", "'", delete
constexpr int kNameEditDeleteKey = 29;
constexpr int kNameEditMaxWidth = 209;     // a name this wide in its font is refused
constexpr int kNameEditFirstTableMax = 1000;
constexpr int kNameEditLastTableMax = 1500;

// The player whose names the next name edit edits (null none), and whether
// a change is asked about first; the user clears the player.
void ShNameEdit_SetPlayer(PlayerRecord* player, int confirm);
// The next name edit starts on the first name.
void ShNameEdit_EditFirstName();
// The career user whose names the next name edit edits (-1 none); clears
// the player.
void ShNameEdit_SetUser(int user);

// The key grid's character for key 0..28 (a..z, A..Z with capitals, ".",
// "-", "'"); 0 for the delete key and any other number.
char ShNameEdit_KeyChar(int key, int capitals);
// Key `key` typed into a name of 17 bytes: delete drops the last character,
// another key is appended below 16 characters and taken back when the name
// is then kNameEditMaxWidth pixels or wider in the font (none: no width
// limit). 1 when the name changed.
int ShNameEdit_TypeKey(char* name, int key, int capitals, ZkFont* font);
// Entries of a name table before its first empty name, at most `max`.
int ShNameEdit_CountNames(int lastNames, int max);
// The first entry of the table whose name is not alphabetically before the
// text (case-insensitive), or -1.
int ShNameEdit_FindName(int lastNames, const char* text);

// The name edit's texts (17 bytes each) and whether it edits the last name.
char* ShNameEdit_GetFirstName();
char* ShNameEdit_GetLastName();
int ShNameEdit_IsEditingLast();
// The screen's start from its player or user (enter's steps without the
// grids): 0 when there is neither.
int ShNameEdit_Load();
// The commit on leaving: 1 when names were given, 0 when nothing changed
// (a name empty, the question answered No, nobody named).
int ShNameEdit_Commit();

// The roster menu's cursor (0..4).
int ShRosterMenu_GetCursor();
