/// An audio device that writes down what starts and stops, as "play <samples> <volume>[ loop]" and
/// "stop <voice>". Every voice lasts until it is stopped.
#pragma once

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {

class RecordingAudio final : public Engine::AudioDevice {
public:
    explicit RecordingAudio(Trace& trace) : m_trace(trace) {}

    Voice Play(const Engine::AudioClip& clip, float volume, bool loop) override {
        m_trace.push_back(fmt::format("play {} {:.3f}{}", clip.Samples(), volume, loop ? " loop" : ""));
        return ++m_last;
    }
    void Stop(Voice voice) override { m_trace.push_back(fmt::format("stop {}", voice)); }
    void SetVolume(Voice, float) override {}
    bool IsPlaying(Voice) const override { return true; }
    void SetPaused(bool) override {}

private:
    Trace& m_trace;
    Voice m_last = 0;
};

}  // namespace Zorlo::Testing
