// Stand-ins for the program core's services not built yet, under their own
// names.

// The roster is not reloaded before a career start yet: the one in memory
// carries on.
void Game_ResetRoster() {}
