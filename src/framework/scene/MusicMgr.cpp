/*
 * Plays background music on one looping source and sound effects on another, both on child objects
 * of this one. Sound ids are looked up in the sound table for a path and a volume, the clip is
 * loaded asynchronously, and the rest happens in the load's callback, which first checks that the
 * clip and the manager still exist. Music is tracked by m_currBgmId, so that a late load can tell
 * whether it is still wanted. Effects are tracked by clip name in m_soundPlaying, and separate
 * switches gate music, ordinary sounds and battle sounds.
 */
#include "framework/scene/MusicMgr.h"

#include <cmath>
#include <vector>

#include "assets/ABMgr.h"
#include "config/PBData.h"
#include "config/proto/Presentation.pb.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Transform.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "framework/core/timers/XTimerMgr.h"
#include "math/MathX.h"
#include "ui/WindowMgr.h"

namespace Zorlo {

namespace {

constexpr const char* kMusicChild = "AudioExceptBGM";
constexpr const char* kEffectChild = "AudioExcept";

// Unprefixed keys, shared with the platform's own settings.
constexpr std::string_view kGameSoundKey = "gameSound";
constexpr std::string_view kGameMusicKey = "gameMusic";
constexpr std::string_view kBackSoundKey = "Zorlo_BackSound";
constexpr std::string_view kSoundEffectKey = "Zorlo_SoundEffect";

/// A clip stays loaded at least this many seconds after it was asked for.
constexpr int32_t kMinReleaseSeconds = 180;
constexpr float kPercent = 100.0f;

/// Whole seconds, rounded up.
int32_t CeilLengthSeconds(const Engine::AudioClip& clip) {
    // Guards the division below. For example, 100000 samples at 44100 Hz last 2.27 seconds and
    // count as 3.
    if (clip.frequency <= 0)
        return 0;
    return static_cast<int32_t>(std::ceil(static_cast<double>(clip.Samples()) / clip.frequency));
}

/// Keeps a clip loaded for its length, and at least kMinReleaseSeconds.
void KeepAfterUse(const std::string& path, const Engine::AudioClip& clip) {
    // A clip of 3 seconds is kept for 180, one of 200 seconds for 200.
    ABMgr::instance().SetAssetReleaseTime(path, std::max(CeilLengthSeconds(clip), kMinReleaseSeconds));
}

Config::RowPtr<Config::CfgSound> RowOf(int32_t soundId) {
    return Config::PBData::SoundDic().TryGetValue(soundId);
}

// A key that was never stored counts as on; any stored value but 1 counts as off.
bool IsOn(std::string_view unprefixedKey) { return Engine::Preferences::GetInt(unprefixedKey, 1) == 1; }

}  // namespace

void MusicMgr::OnCreate() {
    XInterface::AddModule(*this);
    const Handle<Engine::AudioListener> listener = XBehaviour::Add<Engine::AudioListener>(Owner());
    m_audioSource = AddSource(kMusicChild);
    m_audioSource->SetLoop(true);
    // The battle switch is set from this key alone, since the later reads replace only the other
    // two.
    m_soundOpen = m_battleSoundOpen = IsOn(kGameSoundKey);
    m_musicOpen = IsOn(kGameMusicKey);
    m_soundAudioSource = AddSource(kEffectChild);
    // The client's own switches are read last, so they decide.
    m_musicOpen = PlayerPrefUtils::GetInt(PlayerPrefUtils::MUSIC_TOGGLE, 1) == 1;
    m_soundOpen = PlayerPrefUtils::GetInt(PlayerPrefUtils::SOUND_TOGGLE, 1) == 1;
    if (!listener)
        XLog::LogError("Init MusicManager failed!!!!");
}

Handle<Engine::AudioSource> MusicMgr::AddSource(const std::string& childName) {
    Engine::SceneObject& child = Engine::SceneObject::Create(childName);
    child.GetTransform().SetParent(GetTransform(), Engine::Transform::Keep::LocalPlacement);
    return child.AddComponent<Engine::AudioSource>();
}

// Starts, replaces or stops the music. Id 0, or `play` false, stops whatever is on, not only the
// track named. An id without a path in the table is logged and leaves the present music running.
void MusicMgr::PlayBGM(int32_t soundId, bool play, bool bLoop) {
    if (!m_audioSource)
        return;
    // Ends the silence that ClearCache put on effects, even when the call goes on to change no
    // music.
    m_bClearCache = false;

    if (soundId != 0) {
        const auto row = RowOf(soundId);
        const std::string path = row ? row->audiopath() : std::string();
        const int32_t volume = row ? row->volume() : static_cast<int32_t>(kPercent);
        if (path.empty()) {
            XLog::LogError("SounID is not exist !! ID:" + std::to_string(soundId));
            return;
        }

        if (!play) {
            ABMgr::instance().ReleaseAsset(path);
        } else {
            // Asking for the current track again lets it go on without a restart.
            if (m_currBgmId == soundId)
                return;
            if (m_currBgmId != 0) {
                StopMusic();
                if (const auto old = RowOf(m_currBgmId); old && !old->audiopath().empty())
                    ABMgr::instance().ReleaseAsset(old->audiopath(), {}, true);
            }
            // Set before the load starts, because the callback compares against it to see whether
            // its track is still the current one.
            m_currBgmId = soundId;
            if (!m_musicOpen)
                return;

            ABMgr::instance().LoadAssetAsync<Engine::AudioClip>(
                path, [self = Handle<MusicMgr>(*this), soundId, path, volume,
                       bLoop](Handle<Engine::AudioClip> clip) {
                    if (!clip || !self)
                        return;
                    // Another track was asked for, or the music stopped, during the load. If 3 is
                    // requested and then 7, the load of 3 finds 7 here and releases its own clip.
                    if (self->m_currBgmId != soundId) {
                        ABMgr::instance().ReleaseAsset(path, {}, true);
                        return;
                    }
                    ABMgr::instance().KeepAssetInCurrentScene(path);
                    Engine::AudioSource& source = *self->m_audioSource;
                    source.SetClip(clip);
                    source.SetLoop(bLoop);
                    // A row volume of 80 with m_bgmVolume at 0.5 plays at 0.4.
                    source.SetVolume(static_cast<float>(volume) / kPercent * self->m_bgmVolume);
                    source.Play();
                });
            return;
        }
    }

    m_currBgmId = 0;
    StopMusic();
}

// Leaves m_currBgmId alone, since PlayBGM still needs the old id to release its asset. The source
// must exist, which PlayBGM checks first.
void MusicMgr::StopMusic() {
    m_audioSource->Stop();
    m_audioSource->SetClip({});
}

void MusicMgr::SetMusic(bool value, int32_t /*volume*/) {
    // Set before PlayBGM, which reads it to decide whether to load the track.
    m_musicOpen = value;
    const bool windowHasMusic = WindowMgr::instance().GetLastWindow() == kMusicWindowId;
    PlayBGM(windowHasMusic ? kWindowMusicId : kDefaultMusicId, value, true);
}

// Affects sounds that have yet to start; nothing already playing is stopped here.
void MusicMgr::SetSound(bool value) { m_soundOpen = m_battleSoundOpen = value; }

void MusicMgr::Play(int32_t soundId, float delay, bool onlyOne) {
    const auto row = RowOf(soundId);
    if (!row)
        return;
    WithEffectClip(row->audiopath(), [volume = row->volume(), delay, onlyOne](MusicMgr& self, Clip clip) {
        // Tested once the clip has loaded, so a switch turned off during the load still silences
        // the sound.
        if (!self.m_soundOpen)
            return;
        if (delay > 0)
            XInterface::StartTask(PlayClipAfter(Handle<MusicMgr>(self), clip, volume, onlyOne, delay));
        else
            self.PlayClip(clip, volume, onlyOne);
    });
}

// Shared path of all effects: loads the clip, extends its stay in memory and hands it to `use`.
// When the load fails or the manager is gone, `use` does not run.
void MusicMgr::WithEffectClip(const std::string& path, Delegate<void(MusicMgr& self, Clip clip)> use) {
    ABMgr::instance().LoadAssetAsync<Engine::AudioClip>(
        path, [self = Handle<MusicMgr>(*this), path, use = std::move(use)](Clip clip) {
            if (!clip || !self)
                return;
            KeepAfterUse(path, *clip);
            use(*self, clip);
        });
}

// Holds handles and not references, as the manager or the clip may be destroyed during the wait.
Task MusicMgr::PlayClipAfter(Handle<MusicMgr> self, Handle<Engine::AudioClip> clip, int32_t volume,
                             bool onlyOne, float delay) {
    co_yield Wait::Seconds(delay);
    if (self && clip)
        self->PlayClip(clip, volume, onlyOne);
}

// With onlyOne, a clip whose name is still marked as playing is dropped. Without it the clip plays
// again over the first, and the mark is not renewed.
void MusicMgr::PlayClip(Handle<Engine::AudioClip> clip, int32_t volume, bool onlyOne) {
    if (m_bClearCache || !m_soundAudioSource)
        return;
    if (!m_soundPlaying.ContainsKey(clip->Name()))
        MarkPlaying(clip);
    else if (onlyOne)
        return;
    m_soundAudioSource->PlayOneShot(*clip, m_soundValue * static_cast<float>(volume) / kPercent);
}

// Marks the clip by name for its length in whole seconds: one of 2.3 seconds stays marked for 3000
// ms.
void MusicMgr::MarkPlaying(Handle<Engine::AudioClip> clip) {
    m_soundPlaying.Set(clip->Name(), clip);
    const int32_t lengthMs = CeilLengthSeconds(*clip) * 1000;
    XInterface::TimerMgr().AddTimer(
        lengthMs,
        [self = Handle<MusicMgr>(*this), name = clip->Name()] {
            // After ClearCache the map is already empty, so a timer that fires then has nothing to
            // remove.
            if (self && !self->m_bClearCache)
                self->m_soundPlaying.Remove(name);
        },
        1);
}

// Puts the clip on the effect source itself, unlike PlayClip, so the next interface sound replaces
// this one. It marks the clip too, so a later onlyOne request for the same clip is dropped while
// the mark lasts.
void MusicMgr::PlayUIClip(int32_t soundId) {
    const auto row = RowOf(soundId);
    if (!row)
        return;
    WithEffectClip(row->audiopath(), [volume = row->volume()](MusicMgr& self, Clip clip) {
        if (!self.m_soundOpen || self.m_bClearCache || !self.m_soundAudioSource)
            return;
        if (!self.m_soundPlaying.ContainsKey(clip->Name()))
            self.MarkPlaying(clip);
        Engine::AudioSource& source = *self.m_soundAudioSource;
        source.SetClip(clip);
        source.SetLoop(false);
        source.SetVolume(static_cast<float>(volume) / kPercent);
        source.Play();
    });
}

// Takes a path and a volume directly, without the sound table. It obeys the battle switch and
// neither reads nor sets the marks of playing clips.
void MusicMgr::PlayOneShot(std::string path, float delay, int32_t volume, bool isReload) {
    WithEffectClip(path, [delay, volume, isReload](MusicMgr& self, Clip clip) {
        if (!self.m_battleSoundOpen || !self.m_soundAudioSource)
            return;
        Engine::AudioSource& source = *self.m_soundAudioSource;
        // A reload cuts off the effect source's clip as soon as the new one has loaded, before any
        // delay has passed.
        if (isReload) {
            source.Stop();
            source.SetClip({});
        }
        if (delay > 0)
            XInterface::StartTask(PlayOneShotAfter(Handle<MusicMgr>(self), clip, volume, delay));
        else
            source.PlayOneShot(*clip, static_cast<float>(volume) / kPercent);
    });
}

Task MusicMgr::PlayOneShotAfter(Handle<MusicMgr> self, Handle<Engine::AudioClip> clip, int32_t volume,
                                float delay) {
    co_yield Wait::Seconds(delay);
    if (self && clip && self->m_soundAudioSource)
        self->m_soundAudioSource->PlayOneShot(*clip,
                                              self->m_soundValue * static_cast<float>(volume) / kPercent);
}

// Picks one of the sound rows of the given type at random. When there is none it returns 0, which
// PlayBGM takes as a request to stop.
int32_t MusicMgr::GetRandomIDByType(int32_t type) {
    std::vector<int32_t> ids;
    for (const auto& [id, row] : Config::PBData::SoundDic()) {
        if (row->randomtype() == type)
            ids.push_back(id);
    }
    if (ids.empty())
        return 0;
    return ids[static_cast<size_t>(MathX::Random(0, static_cast<int32_t>(ids.size())))];
}

bool MusicMgr::CanPlayBackSound() { return IsOn(kBackSoundKey); }

bool MusicMgr::CanPlaySoundEffect() { return IsOn(kSoundEffectKey); }

// The flag stays up after the map is emptied, so PlayClip and PlayUIClip remain silent until the
// next PlayBGM lowers it.
void MusicMgr::ClearCache() {
    m_bClearCache = true;
    m_soundPlaying.Clear();
}

namespace GUInterface {

Zorlo::MusicMgr& MusicMgr() { return *XInterface::AddComponent<Zorlo::MusicMgr>(); }

}  // namespace GUInterface

}  // namespace Zorlo
