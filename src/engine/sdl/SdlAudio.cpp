/*
 * Plays clips through SDL's mixer, each as a numbered voice on a channel. Play converts the
 * samples, starts them and enters the voice in two tables, m_voices by voice and m_channelVoices
 * by channel. A voice counts as alive only while both agree and its channel plays. The mixer reads
 * the samples in place, so they are freed only after that: by Sweep, which Play and Stop run, or
 * by the destructor.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace Zorlo::Engine::Sdl {

namespace {

/// Samples per channel that the device asks for at a time: about 23 ms at 44.1 kHz.
constexpr int kChunkSamples = 1024;

// Maps 0 to 1 onto the mixer's 0 to 128, so 0.5 gives 64; values outside are clamped.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(LogKind::Warning, std::string("Audio: no sound device: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSamples) != 0) {
        Log::Write(LogKind::Warning, std::string("Audio: the mixer did not open: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Clips are converted to what the mixer reports, as the device may run in another format than
    // the one asked for.
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kVoices);
    return std::unique_ptr<SdlAudio>(new SdlAudio(frequency, format, channels));
}

SdlAudio::SdlAudio(int frequency, uint16_t format, int channels)
    : m_frequency(frequency), m_format(format), m_channels(channels) {}

SdlAudio::~SdlAudio() {
    // The mixer must stop reading before the samples go.
    Mix_HaltChannel(-1);
    for (auto& [voice, playing] : m_voices)
        Free(playing);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Free(Playing& playing) {
    // A chunk made by Mix_QuickLoad_RAW does not own its samples, so both are freed, the chunk
    // first because it points to them.
    if (playing.chunk)
        Mix_FreeChunk(playing.chunk);
    playing.chunk = nullptr;
    playing.samples.reset();
}

void SdlAudio::Sweep() {
    for (auto entry = m_voices.begin(); entry != m_voices.end();) {
        const int channel = entry->second.channel;
        // A channel that a newer voice took over is playing too, so the voice number is compared
        // as well.
        if (m_channelVoices[channel] == entry->first && Mix_Playing(channel)) {
            ++entry;
            continue;
        }
        Free(entry->second);
        entry = m_voices.erase(entry);
    }
}

AudioDevice::Voice SdlAudio::Play(const AudioClip& clip, float volume, bool loop) {
    Sweep();
    // 0 stands for no voice; real numbers start at 1.
    if (clip.frequency <= 0 || clip.channels <= 0 || clip.data.empty())
        return 0;
    SDL_AudioCVT convert;
    // The channel count is capped because the cast would turn 258 into 2.
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, static_cast<Uint8>(std::min(clip.channels, 255)),
                          clip.frequency, m_format, static_cast<Uint8>(m_channels), m_frequency) < 0) {
        Log::Write(LogKind::Warning,
                   "Audio: cannot convert the clip '" + clip.Name() + "': " + SDL_GetError());
        return 0;
    }
    const size_t bytes = clip.data.size() * sizeof(int16_t);
    convert.len = static_cast<int>(bytes);
    Playing playing;
    // The conversion works in place, so the buffer needs room for its largest stage, which
    // len_mult gives; len_cvt is the length that results.
    playing.samples = std::make_unique<uint8_t[]>(bytes * static_cast<size_t>(convert.len_mult));
    std::memcpy(playing.samples.get(), clip.data.data(), bytes);
    convert.buf = playing.samples.get();
    if (SDL_ConvertAudio(&convert) != 0)
        return 0;
    playing.chunk = Mix_QuickLoad_RAW(playing.samples.get(), static_cast<Uint32>(convert.len_cvt));
    if (!playing.chunk)
        return 0;
    // The voice's volume is its chunk's, set before it plays: a channel keeps the volume of its last voice,
    // which the mixer could use for the first samples.
    Mix_VolumeChunk(playing.chunk, MixerVolume(volume));
    // The first -1 asks for any free channel; as the loop count, -1 repeats without end and 0
    // plays once.
    playing.channel = Mix_PlayChannel(-1, playing.chunk, loop ? -1 : 0);
    if (playing.channel < 0 || playing.channel >= kVoices) {
        Free(playing);
        return 0;
    }
    const Voice voice = ++m_lastVoice;
    m_channelVoices[playing.channel] = voice;
    // Moving the entry leaves the sample buffer at its address, so the chunk's pointer stays good.
    m_voices.emplace(voice, std::move(playing));
    return voice;
}

const SdlAudio::Playing* SdlAudio::Find(Voice voice) const {
    const auto found = m_voices.find(voice);
    if (found == m_voices.end() || m_channelVoices[found->second.channel] != voice)
        return nullptr;
    return Mix_Playing(found->second.channel) ? &found->second : nullptr;
}

void SdlAudio::Stop(Voice voice) {
    if (const Playing* playing = Find(voice))
        Mix_HaltChannel(playing->channel);
    Sweep();
}

void SdlAudio::SetVolume(Voice voice, float volume) {
    // The chunk belongs to this voice alone, so others that play the same clip keep their volume.
    if (const Playing* playing = Find(voice))
        Mix_VolumeChunk(playing->chunk, MixerVolume(volume));
}

bool SdlAudio::IsPlaying(Voice voice) const { return Find(voice) != nullptr; }

// Mix_Playing also counts paused channels, so paused voices stay alive and Sweep keeps them.
void SdlAudio::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace Zorlo::Engine::Sdl
