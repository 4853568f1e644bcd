/*
 * Holds the one installed audio device, at first a silent one that only keeps time. For each voice
 * that one stores the moment it ends, so a voice is playing while that moment lies ahead of Now.
 * Pausing holds Now still, and resuming moves the ends on.
 */
#include "engine/audio/AudioDevice.h"

#include <optional>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/base/ProcessWide.h"
#include "engine/platform/Time.h"

namespace Zorlo::Engine {

namespace {

/// Plays nothing, on the unscaled frame clock. A paused voice keeps the time it had left.
class SilentAudio final : public AudioDevice {
public:
    Voice Play(const AudioClip& clip, float, bool loop) override {
        // Counting up before use makes the first voice 1 and leaves 0 to mean none.
        const Voice voice = ++m_lastVoice;
        const double length = clip.frequency > 0 ? static_cast<double>(clip.Samples()) / clip.frequency : 0.0;
        m_ends[voice] = loop ? kEndless : Now() + length;
        return voice;
    }

    void Stop(Voice voice) override { m_ends.erase(voice); }
    void SetVolume(Voice, float) override {}

    bool IsPlaying(Voice voice) const override {
        const auto end = m_ends.find(voice);
        return end != m_ends.end() && end->second > Now();
    }

    void SetPaused(bool paused) override {
        // A repeated call changes nothing, so a second pause cannot move the moment of the first.
        if (paused == m_pausedAt.has_value())
            return;
        if (paused) {
            m_pausedAt = Time::UnscaledSeconds();
            return;
        }
        // A voice due to end at 10, paused at 7 and resumed at 12, now ends at 15 and keeps its 3
        // seconds.
        const double pause = Time::UnscaledSeconds() - *m_pausedAt;
        m_pausedAt.reset();
        for (auto& [voice, end] : m_ends)
            end += pause;
    }

private:
    static constexpr double kEndless = 1e300;

    double Now() const { return m_pausedAt ? *m_pausedAt : Time::UnscaledSeconds(); }

    Voice m_lastVoice = 0;
    // Only looked up, never walked in an order that matters.
    std::unordered_map<Voice, double> m_ends;
    std::optional<double> m_pausedAt;
};

struct Installed {
    std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudio>();
};

}  // namespace

AudioDevice& Audio() { return *ProcessWide<Installed>().device; }

void SetAudio(std::unique_ptr<AudioDevice> device) {
    ProcessWide<Installed>().device = device ? std::move(device) : std::make_unique<SilentAudio>();
}

}  // namespace Zorlo::Engine
