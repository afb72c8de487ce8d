// Shape chunks (SHAP) and their stream handler.
#pragma once

#include <cstdint>

void Shape_RegisterChunkType();
void Shape_UnregisterChunkType();
