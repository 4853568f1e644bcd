/// The client's sound: the background music and the sound effects, named by sound id through the sound table.
///
/// One music source loops one clip at a time; one effect source carries overlapping one-shots and a single
/// interface clip. Clips load asynchronously and stay loaded for a while after use. Three switches (music,
/// effects, battle one-shots) come from the preferences and may be changed by the settings screen. The
/// manager is a component of the boot object and a module that lives for the whole process. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/containers/XMap.h"
#include "framework/core/facades/XBehaviour.h"
#include "framework/core/modules/ILogout.h"

namespace Zorlo {

namespace Engine {
struct AudioClip;
class AudioListener;
class AudioSource;
}  // namespace Engine

class MusicMgr final : public XBehaviour, public ILogout {
public:
    /// Sound ids that the client itself plays.
    static constexpr int32_t kClickSoundId = 101;
    static constexpr int32_t kDefaultMusicId = 123;
    /// The music while window kMusicWindowId is the last but one on the window stack.
    static constexpr int32_t kWindowMusicId = 124;
    static constexpr int32_t kMusicWindowId = 1104;

    /// Switches the music. Id 0, or `play` false, stops it. Asking again for the music last asked for does
    /// nothing, also when that was asked while the music was off.
    void PlayBGM(int32_t soundId, bool play, bool bLoop);
    /// An effect, `delay` seconds of game time after its clip has loaded. With `onlyOne` it is left out while
    /// the same clip started within its own length. An id without a row plays nothing.
    void Play(int32_t soundId, float delay, bool onlyOne);
    /// The interface clip: it takes the effect source's own clip; one-shots already heard go on.
    void PlayUIClip(int32_t soundId);
    /// A battle one-shot by asset path; `volume` in percent.
    void PlayOneShot(std::string path, float delay, int32_t volume, bool isReload);
    /// A random id among the rows of that random type; 0 when there is none.
    static int32_t GetRandomIDByType(int32_t type);

    /// Plays or stops the default music, or kWindowMusicId while window kMusicWindowId is the last stacked
    /// window but one. `volume` is not used.
    void SetMusic(bool value, int32_t volume);
    /// Effects and battle one-shots together.
    void SetSound(bool value);

    void SetAudioValue(float value) { m_soundValue = value; }
    float GetAudioValue() const { return m_soundValue; }
    static bool CanPlayBackSound();
    static bool CanPlaySoundEffect();

    /// Forgets which effects are playing, and plays no effect by id until the next music request.
    void ClearCache();

    bool IsMusicOpen() const { return m_musicOpen; }
    bool IsSoundOpen() const { return m_soundOpen; }
    bool IsBattleSoundOpen() const { return m_battleSoundOpen; }
    int32_t CurrentBgmId() const { return m_currBgmId; }
    const Handle<Engine::AudioSource>& MusicSource() const { return m_audioSource; }
    const Handle<Engine::AudioSource>& EffectSource() const { return m_soundAudioSource; }

    void OnPreload() override {}
    void OnLogout() override { ClearCache(); }
    bool KillInstance() override { return false; }
    void OnBackstage() override {}

protected:
    void OnCreate() override;

private:
    using Clip = Handle<Engine::AudioClip>;

    /// Loads an effect's clip, keeps it loaded for the next plays, and hands it over while both it and this
    /// manager are alive.
    void WithEffectClip(const std::string& path, Delegate<void(MusicMgr& self, Clip clip)> use);
    static Task PlayClipAfter(Handle<MusicMgr> self, Handle<Engine::AudioClip> clip, int32_t volume,
                              bool onlyOne, float delay);
    static Task PlayOneShotAfter(Handle<MusicMgr> self, Handle<Engine::AudioClip> clip, int32_t volume,
                                 float delay);

    Handle<Engine::AudioSource> AddSource(const std::string& childName);
    void PlayClip(Handle<Engine::AudioClip> clip, int32_t volume, bool onlyOne);
    /// Puts the clip into m_soundPlaying for its length.
    void MarkPlaying(Handle<Engine::AudioClip> clip);
    void StopMusic();

    XMap<std::string, Handle<Engine::AudioClip>> m_soundPlaying;  ///< By clip name.
    bool m_bClearCache = false;
    float m_soundValue = 1;
    float m_bgmVolume = 1;
    Handle<Engine::AudioSource> m_audioSource;
    Handle<Engine::AudioSource> m_soundAudioSource;
    bool m_soundOpen = true;
    bool m_musicOpen = true;
    bool m_battleSoundOpen = true;
    int32_t m_currBgmId = 0;
};

namespace GUInterface {

/// The boot object's sound manager, added there at first need. Throws NullError without a boot object.
Zorlo::MusicMgr& MusicMgr();

}  // namespace GUInterface

}  // namespace Zorlo
