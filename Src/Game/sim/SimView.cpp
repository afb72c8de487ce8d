/*
 * Defines the one shared view state, zeroed until something writes it.
 */
#include "Game/sim/SimView.h"

SimViewState g_SimView = {};
