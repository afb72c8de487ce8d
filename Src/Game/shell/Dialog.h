// Dialog definitions.
#pragma once

#include <cstdint>

void Dialog_LoadContent();
void Dialog_Init();
