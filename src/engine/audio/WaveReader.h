/// Reads WAV files of 16-bit samples, mono or stereo.
#pragma once

#include "engine/resources/AssetFile.h"

namespace Zorlo::Engine {

/// Gives an AudioClip.
void ReadWave(AssetFile& file);

}  // namespace Zorlo::Engine
