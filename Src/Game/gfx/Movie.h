// Movie playback on the image-processing unit.
#pragma once

void Movie_InitModule();
void Movie_Shutdown();
