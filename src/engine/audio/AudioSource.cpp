/*
 * Turns a component's calls into voices of the audio device and keeps their numbers: one for the
 * own clip, 0 when there is none, and a list for the one-shots. A kept number does not mean that
 * the sound is still heard, so the device is asked whenever that matters.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace Zorlo::Engine {

namespace {

float Clamped(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace

void AudioSource::SetVolume(float volume) {
    m_volume = Clamped(volume);
    if (m_voice != 0)
        Audio().SetVolume(m_voice, m_volume);
}

void AudioSource::Play() {
    AudioDevice& device = Audio();
    if (m_voice != 0)
        device.Stop(m_voice);
    // Cleared before the clip is looked at, so that without one no stopped voice is left behind.
    m_voice = 0;
    if (const AudioClip* clip = m_clip.Get())
        m_voice = device.Play(*clip, m_volume, m_loop);
}

void AudioSource::Stop() {
    AudioDevice& device = Audio();
    if (m_voice != 0)
        device.Stop(m_voice);
    m_voice = 0;
    for (const AudioDevice::Voice voice : m_oneShots)
        device.Stop(voice);
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const { return m_voice != 0 && Audio().IsPlaying(m_voice); }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AudioDevice& device = Audio();
    // Those that have ended are forgotten here, so the list stays as long as what is heard.
    std::erase_if(m_oneShots, [&device](AudioDevice::Voice voice) { return !device.IsPlaying(voice); });
    // At volume 0.5 a scale of 3 gives 1.5, which is clamped to 1.
    m_oneShots.push_back(device.Play(clip, Clamped(m_volume * volumeScale), false));
}

}  // namespace Zorlo::Engine
