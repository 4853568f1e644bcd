/// A component that plays sounds through the engine's audio device: one clip of its own, which may loop, and
/// any number of one-shots that overlap it and each other. Main thread only.
#pragma once

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

namespace Zorlo::Engine {

struct AudioClip;

class AudioSource final : public Component {
public:
    const Handle<AudioClip>& Clip() const { return m_clip; }
    /// Leaves a playing voice alone; the next Play takes the new clip.
    void SetClip(Handle<AudioClip> clip) { m_clip = clip; }

    bool Loop() const { return m_loop; }
    /// For the next Play.
    void SetLoop(bool loop) { m_loop = loop; }

    /// 0 to 1; the own clip follows at once, one-shots are scaled by it when they start.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);

    /// Starts the own clip from its beginning, in place of whatever own clip was playing. One-shots go on.
    /// Without a clip it only stops the own clip.
    void Play();
    /// Stops the own clip and every one-shot.
    void Stop();
    /// The own clip.
    bool IsPlaying() const;

    /// `volumeScale` multiplies the source's volume; the clip need not outlive the sound.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

protected:
    void OnDestroy() override { Stop(); }

private:
    Handle<AudioClip> m_clip;
    bool m_loop = false;
    float m_volume = 1;
    AudioDevice::Voice m_voice = 0;
    std::vector<AudioDevice::Voice> m_oneShots;
};

}  // namespace Zorlo::Engine
