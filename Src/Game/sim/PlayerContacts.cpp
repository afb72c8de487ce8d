#include "Game/sim/PlayerContacts.h"

// The contact tables are filled by the shot and collision events; until those
// exist the referees' records stay as the game start cleared them.
