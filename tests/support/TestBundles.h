/// Bundles, and the files that go into them, made by a test. docs/content.md describes the formats.
#pragma once

#include <map>
#include <string>

namespace Zorlo::Testing {

/// Paths and contents.
using BundleFiles = std::map<std::string, std::string>;

/// The content of a bundle file, for TempFolder::Write.
std::string BundleOf(const BundleFiles& files);

/// A PNG file with an alpha channel, all of the colour 0xRRGGBBAA.
std::string PngOf(int width, int height, uint32_t color = 0xffffffff);

/// A WAV file at 8000 Hz in which every sample is 258.
std::string WaveOf(int samples, int channels);

}  // namespace Zorlo::Testing
