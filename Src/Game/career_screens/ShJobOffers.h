// Screen 134, the job offers: up to three schools that want the career
// user's coach, each with its history; the user takes one of them or, unless
// he was fired, keeps his job.
#pragma once

#include <cstdint>

struct ShellGrid;
struct ShellObject;
struct ShellScreen;
extern ShellScreen g_ShJobOffersScreen;

constexpr int kJobOffersMax = 3;
constexpr int kJobOffersDialog = 34;         // take the job or keep it
constexpr int kJobOffersForcedDialog = 46;   // a fired coach's choice
constexpr int kJobOffersGridRows = 6;
constexpr uint32_t kJobOffersCellColour = 0x80d2d2d2u;
// Schools offered when the job search finds none.
constexpr int kJobOffersFallback[kJobOffersMax] = {3, 100, 250};

// A school's history as the offers show it.
struct CoachSeasonRecord {
    uint16_t wins, losses;
    uint16_t conferenceWins, conferenceLosses;   // conference tournament
    uint16_t nationalWins, nationalLosses;       // national tournament
};

void ShJobOffers_Setup();
void ShJobOffers_LoadOffers(int user);
// The offers from the job search's answer (null or unused entries -1: the
// fallback schools) for a coach of the job status; the first one shown.
void ShJobOffers_UseOffers(const int* found, int jobStatus);
void ShJobOffers_Update(ShellObject* shell);
void ShJobOffers_HandleInput(ShellObject* shell, int32_t controller);
void ShJobOffers_DrawCell(ShellGrid* grid, int32_t row, int32_t column);
// The history cell's text; 0 when the cell stays empty.
int ShJobOffers_FormatCell(char* out, int size, int row, int column);
int ShJobOffers_GetCount();
int ShJobOffers_GetIndex();
// The offered school in slot `index` (0..2), -1 for an unused slot.
int ShJobOffers_GetOffer(int index);
const CoachSeasonRecord* ShJobOffers_GetRecord();
void ShJobOffers_OnOfferAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states, void* data);
void ShJobOffers_OnForcedOfferAnswer(int32_t answer, int32_t type, int32_t count, const int32_t* states,
                                     void* data);
