// The platform's console output: a line of text from the game for whoever
// watches the console (on the host, standard output).
#pragma once

void scePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
