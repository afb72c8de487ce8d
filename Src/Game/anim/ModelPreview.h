// The front end's player preview: one player shown on his own, rotating and
// animated, from the game's player model set with a single instance, always
// drawn at the highest detail, rebuilt whenever his looks are edited. The
// screen calls Model_BuildPlayerInit, Model_LoadPreviewPlayer and
// Model_LoadPreviewModels on entering; Model_RefreshPreviewPlayer after an
// edit once the builder is idle; Model_FreePreviewModels,
// Model_UnloadPreviewPlayer and Model_BuildPlayerShutdown on leaving. He is
// drawn through Model_SubmitPlayer and Model_RenderPlayers.
#pragma once

struct PlayerRecord;

// The generic team whose package a player without a team wears.
constexpr int kPreviewGenericTeam = 340;

// His team's package as "HOME" and the first uniform set as "HomeUni", his
// head build queued, and a message box until both are in; false without a
// player.
bool Model_LoadPreviewPlayer(PlayerRecord* player);
// The scenes of the set and instance 0 dressed in them.
void Model_LoadPreviewModels();
// His looks bound again, his number redrawn and his head rebuilt: a new face
// preset takes that head's face shape, any other edit keeps his own.
void Model_RefreshPreviewPlayer(PlayerRecord* player);
// 1 while packages load or a head build is pending.
int Model_IsPreviewLoading();
void Model_FreePreviewModels();
void Model_UnloadPreviewPlayer(PlayerRecord* player);
