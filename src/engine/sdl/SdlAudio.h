/// The engine's sound device on the mixer: each voice plays on a channel of its own from a copy of its
/// clip's samples in the device's format, so the clip may go while it plays. With SDL_AUDIODRIVER=disk the
/// sound goes to a file instead of a speaker.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace Zorlo::Engine::Sdl {

class SdlAudio final : public AudioDevice {
public:
    static constexpr int32_t kFrequency = 44100;
    static constexpr int32_t kChannels = 2;
    /// Voices heard at once; a further one is refused while they all play.
    static constexpr int32_t kVoices = 32;

    /// Null, with the fault logged, when no sound device opens.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// 0 when the clip cannot be converted or every channel is taken.
    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    void SetPaused(bool paused) override;

private:
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::unique_ptr<uint8_t[]> samples;
    };

    SdlAudio(int frequency, uint16_t format, int channels);
    /// The channel's voice, if that voice still plays.
    const Playing* Find(Voice voice) const;
    /// Frees the samples of voices that have ended.
    void Sweep();
    void Free(Playing& playing);

    int m_frequency;
    uint16_t m_format;
    int m_channels;
    Voice m_lastVoice = 0;
    // Voice by channel: a channel's latest voice; the earlier ones on it have ended. Only looked up.
    std::unordered_map<Voice, Playing> m_voices;
    Voice m_channelVoices[kVoices] = {};
};

}  // namespace Zorlo::Engine::Sdl
