// Save images: the bit-packed format every memory-card image and the
// in-game roster backup are built with.
//
// Bit offset b lies in byte b / 8 at bit b mod 8, bit 0 being a byte's least
// significant bit; a field of width n holds its value least significant bit
// first, crossing byte borders upward. Values are unsigned: the writer keeps
// the low n bits, and fields that carry small negative values are biased.
//
// A save is one image written as one file; its type is told by its size.
// The settings image is a plain copy of a few records; the game-data image
// (a roster, season, tournament or legacy save) packs the players, their
// statistics, the teams, the coaches, the schedule, the tournament, the
// front-end state and the custom names into 478,196 bytes.
#pragma once

#include <cstdint>

#include "Game/core/zkstring.h"

struct PlayerRecord;

enum SaveType : int {
    kSaveTypeSettings = 0,
    kSaveTypePlayerExport = 1,
    kSaveTypeRoster = 2,
    kSaveTypeSeason = 3,
    kSaveTypeTournament = 4,
    kSaveTypeLegacy = 5,
    kSaveTypeDamaged = 6,
};

constexpr uint32_t kSaveSettingsImageSize = 4716;
constexpr uint32_t kSaveGameDataSize = 478196;        // the content of every game-data type
constexpr uint32_t kSaveLargestImageSize = kSaveGameDataSize + kSaveTypeLegacy;
constexpr uint32_t kSavePackedPlayerSize = 52;
constexpr uint32_t kSaveGrowthSize = 7;
constexpr uint32_t kSaveTourneyTeamSize = 244;
constexpr uint32_t kSaveScheduleSize = 64884;
constexpr uint32_t kSaveTourneySize = 1424;
constexpr uint32_t kSaveFrontEndSize = 2580;
constexpr uint32_t kSaveNamePoolsSize = 30004;

// Block offsets of the game-data image.
constexpr uint32_t kSaveOffPlayers = 0;               // 4,078 packed players
constexpr uint32_t kSaveOffGrowth = 212056;
constexpr uint32_t kSaveOffCreated = 239440;
constexpr uint32_t kSaveOffStatLines = 246132;        // 4,078 packed statistics lines
constexpr uint32_t kSaveOffProspectFlag = 327692;
constexpr uint32_t kSaveOffProspects = 327694;
constexpr uint32_t kSaveOffTeams = 336046;
constexpr uint32_t kSaveOffCoachTeams = 344522;
constexpr uint32_t kSaveOffCoaches = 349086;
constexpr uint32_t kSaveOffSchedule = 358866;
constexpr uint32_t kSaveOffRpi = 423750;
constexpr uint32_t kSaveOffTourney = 427664;
constexpr uint32_t kSaveOffTourneyTeams = 429088;
constexpr uint32_t kSaveOffCareer = 444948;
constexpr uint32_t kSaveOffFrontEnd = 445612;
constexpr uint32_t kSaveOffNames = 448192;

constexpr uint32_t kSavePlayerBodySize = 47;   // 372 bits used
constexpr uint32_t kSaveStatLineSize = 20;     // 157 bits used
constexpr int kSaveMaxFieldWidth = 24;

// The field's value, or 0 when the width is outside 1..24 or the field does
// not lie wholly inside the buffer of bufferSize bytes.
uint32_t Save_ReadBits(const uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width);

// Writes the low `width` bits of `value`. In the field's first byte the bits
// below the field are kept and those above it cleared; in every further byte
// the bits above the field are kept, so records are written field by field in
// increasing bit order. Nothing is written for a width outside 1..24 or a
// field that does not lie wholly inside the buffer.
void Save_WriteBits(uint8_t* buffer, uint32_t bufferSize, uint32_t bitOffset, int width,
                    uint32_t value);

// The player of a slot (the roster block's player array; created players sit
// at 5500..5521), or null when no roster is loaded or the slot does not exist.
PlayerRecord* Save_GetSlotPlayer(int index);

// The packed player body (47 bytes) and the packed season statistics line
// (20 bytes) of a slot. Answer 1, or 0 without touching the buffer or the
// record when the slot does not exist. Fields the format does not hold keep
// their values on an unpack.
int Save_PackPlayerBody(int index, uint8_t* body);
int Save_UnpackPlayerBody(int index, const uint8_t* body);
int Save_PackStatLine(int index, uint8_t* line);
int Save_UnpackStatLine(int index, const uint8_t* line);

// The same on a record, for callers that hold one.
void Save_PackPlayerBodyFrom(const PlayerRecord* player, uint8_t* body);
void Save_UnpackPlayerBodyInto(PlayerRecord* player, const uint8_t* body);
void Save_PackStatLineFrom(const PlayerRecord* player, uint8_t* line);
void Save_UnpackStatLineInto(PlayerRecord* player, const uint8_t* line);

// ---------------------------------------------------------------------------
// Sizes, types and their texts

// The image size of a type (0 for any other); type 1 asks the player export.
uint32_t Save_GetImageSize(int type);
// The first type 0..5 whose size is `size`, else kSaveTypeDamaged.
int Save_GetTypeFromSize(uint32_t size);
const ZkWChar* Save_GetTypeName(int type);
const ZkWChar* Save_GetTypeListName(int type);
const ZkWChar* Save_GetTypeArticleName(int type);

// ---------------------------------------------------------------------------
// Whole images. The buffer holds Save_GetImageSize(type) bytes.

// Fills the image of a type 0..5 (0 for any other): every byte the format
// does not write is 0.
int Save_PrepareSave(uint8_t* image, int type);
// 1 when an image read from a card may be loaded: its counts, indexes and
// settings lie inside what the program can hold.
int Save_ValidateImage(const uint8_t* image, int type);
// Puts an image of a type 0..5 back; 0, changing nothing, for any other type
// or an image that does not validate.
int Save_LoadImage(const uint8_t* image, int type);
// After a successful load: the front end goes to the screen where play
// resumes.
void Save_PrepareLoad(int type);
int Save_WriteGameImage(uint8_t* image);
int Save_ReadGameImage(const uint8_t* image);
int Save_WriteSettingsImage(uint8_t* image);
int Save_ReadSettingsImage(const uint8_t* image);

// ---------------------------------------------------------------------------
// Records ("index" is a player slot: 0..4055, 5500..5521). Each answers 1, or
// 0 leaving everything alone when the slot has no player.

int Save_PackPlayer(int index, uint8_t* record);           // 52 bytes
int Save_UnpackPlayer(int index, const uint8_t* record);
int Save_PackGrowth(int index, uint8_t* record);           // 7 bytes, slots 0..3911
int Save_UnpackGrowth(int index, const uint8_t* record);
void Save_PackSchedule(uint8_t* block);
void Save_UnpackSchedule(const uint8_t* block);
void Save_PackTourney(uint8_t* block);
void Save_UnpackTourney(const uint8_t* block);
int Save_PackTourneyTeam(int entry, uint8_t* record);      // 244 bytes
int Save_UnpackTourneyTeam(int entry, const uint8_t* record);
void Save_WriteFrontEndState(uint8_t* block);
void Save_ReadFrontEndState(const uint8_t* block);
void Save_WriteNamePools(uint8_t* block);
void Save_ReadNamePools(const uint8_t* block);
// The 6-bit name alphabet.
uint32_t Save_EncodeNameChar(ZkWChar c);
ZkWChar Save_DecodeNameChar(uint32_t code);
