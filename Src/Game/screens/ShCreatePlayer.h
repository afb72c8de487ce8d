// The created players list (screen 50: the 22 created players with their
// teams, creating, deleting, and the way to the player rosters) and the
// create/edit player screen (screen 51: the attribute table's pages in a
// grid beside a turning preview of the player, framed by the current row).
#pragma once

#include <cstdint>

#include "Game/core/zktypes.h"

struct PlayerRecord;
struct ShellGrid;

constexpr int kCreatedPlayersMax = 22;

// The list's rows for a count of created players: one more for "Create a
// new player" while a free record is left.
int ShCreatedPlayers_GetRowCount(int count);
// The text of a list cell as it is drawn (empty for none).
void ShCreatedPlayers_FormatCell(int row, int column, char* out, int size);
// The list's state: players listed, the remembered row and the grid.
int ShCreatedPlayers_GetCount();
int ShCreatedPlayers_GetRememberedRow();
ShellGrid* ShCreatedPlayers_GetGrid();

// The preview's framing of a view for a player of the given height: the
// offset and the yaw (65536ths of a turn) with the user's rotation added.
struct CreatePlayerFrame {
    float x, y, z;
    int32_t yaw;
};
CreatePlayerFrame ShCreatePlayer_GetFraming(int view, float heightInches, int32_t rotation);
// A left stick's horizontal axis as the turn value: 0 inside the dead zone
// (0.3), else (magnitude - 0.3) / 0.7 with the stick's sign.
float ShCreatePlayer_GetTurnValue(float axis);

// The create/edit screen's state.
struct CreatePlayerScreenState {
    ShellGrid* grid;
    int32_t page;
    PlayerRecord* player;
    int32_t modelReady;
    int32_t dirty;
    float rotation;
    int32_t currentView;
    int32_t lastView;
};
const CreatePlayerScreenState* ShCreatePlayer_GetState();
