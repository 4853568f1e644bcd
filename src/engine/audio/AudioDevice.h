/// Where sounds are heard. The engine has one at a time; until a back end installs its own, sounds play
/// silently but take their length, so that whatever waits for a sound to end behaves the same everywhere.
/// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

namespace Zorlo::Engine {

struct AudioClip;

class AudioDevice {
public:
    /// A sound that is playing or was played; 0 names none.
    using Voice = uint32_t;

    virtual ~AudioDevice() = default;

    /// The device may keep its own copy of the samples: the clip may be destroyed while it plays.
    /// `volume` is 0 to 1.
    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    /// Does nothing for a voice that has ended.
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    /// While paused nothing is heard and no voice advances.
    virtual void SetPaused(bool paused) = 0;
};

/// The installed device, or the silent one.
AudioDevice& Audio();
/// Null goes back to the silent device, stopping every voice of the one it replaces.
void SetAudio(std::unique_ptr<AudioDevice> device);

}  // namespace Zorlo::Engine
