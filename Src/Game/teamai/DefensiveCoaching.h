// Defensive coaching: the defending team's set, press, matchups, help,
// double teams and the designated fouler.
#pragma once

struct SimEntity;

// 1 when this defender should commit the intentional foul now: he becomes
// the designated fouler when there is none, or takes over from a fouler
// farther from the holder who is not in an emote move; otherwise 1 exactly
// in the intentional-foul set.
int Cch_ClaimFoul(SimEntity* defender);

