/*
 * Checks which sounds reach the audio device when effects and music are requested. The fixture
 * packages three clips, loads a table of sound rows and puts a recorder in place of the device;
 * the recorder writes each start and stop into a trace. A test makes its requests, lets frames
 * pass and compares the trace through Heard(), which also empties it, so that an expectation
 * covers only what happened since the one before. A trace entry names a clip by its number of
 * samples, followed by the volume at which it starts.
 */
#include <fmt/format.h>

#include "assets/AssetsFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Preferences.h"
#include "framework/core/PlayerPrefUtils.h"
#include "framework/scene/MusicMgr.h"
#include "support/RecordingAudio.h"
#include "support/Tables.h"

namespace Zorlo::Testing {
namespace {

// Clips at 8000 Hz: the click lasts 1.5 s, the tune 0.5 s.
constexpr int kClick = 12000;
constexpr int kTune = 4000;
// The horn lasts 0.1 s. The three counts must differ, since the trace tells clips apart by them
// alone.
constexpr int kHorn = 800;

class MusicMgrTest : public AssetsFixture {
protected:
    MusicMgrTest() {
        Package("sounds.asset", {{"sound/click.wav", WaveOf(kClick, 1)},
                                 {"sound/tune.wav", WaveOf(kTune, 1)},
                                 {"sound/horn.wav", WaveOf(kHorn, 1)}});
        Start();
        // Volume is a percentage: 50 is heard as 0.500. Rows 101 and 124 share a random type, 124
        // and 200 share a clip at different volumes, and 300 names a clip that was not packaged
        // above.
        LoadConfig(R"(
            CfgSoundList { Id: 101 AudioPath: "sound/click.wav" Volume: 50 RandomType: 3 }
            CfgSoundList { Id: 123 AudioPath: "sound/tune.wav" Volume: 80 }
            CfgSoundList { Id: 124 AudioPath: "sound/horn.wav" Volume: 100 RandomType: 3 }
            CfgSoundList { Id: 200 AudioPath: "sound/horn.wav" Volume: 40 }
            CfgSoundList { Id: 300 AudioPath: "sound/none.wav" Volume: 40 }
        )");
        Engine::SetAudio(std::make_unique<RecordingAudio>(m_heard));
    }
    // The recorder writes into m_heard, so it has to go before the members are destroyed; the body
    // of a destructor runs ahead of that.
    ~MusicMgrTest() override { Engine::SetAudio(nullptr); }

    static MusicMgr& Sound() { return GUInterface::MusicMgr(); }

    /// Frames at 60 per second.
    static void Seconds(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // Runs one more frame before it reads, so that a request made just before has reached the
    // device. That frame counts in the timing of a test too.
    Trace Heard() {
        StepFrames();
        return std::exchange(m_heard, {});
    }

    Trace m_heard;
};

TEST_F(MusicMgrTest, OnlyOneLeavesOutAClipThatIsStillWithinItsLength) {
    // There is no frame between the two requests and one play is heard, so a request blocks the
    // next from the moment it is made.
    Sound().Play(101, 0, true);
    Sound().Play(101, 0, true);
    EXPECT_EQ(Heard(), Trace{"play 12000 0.500"});

    Sound().Play(101, 0, false);
    EXPECT_EQ(Heard(), Trace{"play 12000 0.500"});

    // The clip is counted for two whole seconds, its length rounded up.
    Seconds(1.9);
    // 114 frames and the one in Heard() have passed since the last play, 1.92 s, which is still
    // under two seconds although the clip itself ended at 1.5 s. The 13 frames that follow bring
    // it to 2.13 s.
    Sound().Play(101, 0, true);
    EXPECT_EQ(Heard(), Trace{});
    Seconds(0.2);
    Sound().Play(101, 0, true);
    EXPECT_EQ(Heard(), Trace{"play 12000 0.500"});
}

TEST_F(MusicMgrTest, ADelayCountsGameTimeFromTheClipsArrival) {
    Sound().SetAudioValue(0.5f);
    Sound().Play(200, 0.5f, false);
    Seconds(0.4);
    EXPECT_EQ(Heard(), Trace{});
    // Until now 25 frames have passed, fewer than the 30 of the delay; 12 more take it past the
    // end. The volume is the row's 0.4 times the effect volume 0.5.
    Seconds(0.2);
    EXPECT_EQ(Heard(), Trace{"play 800 0.200"});
}

TEST_F(MusicMgrTest, NothingPlaysWhileEffectsAreOffOrWithoutARowOrClip) {
    // These two are asked for while effects are still on, so their silence comes from the missing
    // row and the missing clip, not from the switch.
    Sound().Play(999, 0, false);
    Sound().Play(300, 0, false);
    Sound().SetSound(false);
    Sound().Play(101, 0, false);
    Sound().PlayUIClip(101);
    Sound().PlayOneShot("sound/horn.wav", 0, 100, false);
    Seconds(1);
    EXPECT_EQ(Heard(), Trace{});
    EXPECT_FALSE(Sound().IsBattleSoundOpen());
    // Only the clip that is not in any bundle is an error.
    EXPECT_THAT(m_log.TakeErrors(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                                   testing::Each(testing::HasSubstr("none.wav"))));
}

TEST_F(MusicMgrTest, ALogoutSilencesEffectsByIdUntilTheNextMusicRequest) {
    Sound().OnLogout();
    Sound().Play(101, 0, false);
    Sound().PlayUIClip(101);
    // A clip played by its path is not held back by the logout, unlike the two requests by id
    // above.
    Sound().PlayOneShot("sound/horn.wav", 0, 50, false);
    EXPECT_EQ(Heard(), Trace{"play 800 0.500"});

    // Id 0 starts no music, yet the request alone is enough to let effects by id be heard again.
    Sound().PlayBGM(0, true, true);
    Sound().Play(101, 0, false);
    EXPECT_EQ(Heard(), Trace{"play 12000 0.500"});
}

TEST_F(MusicMgrTest, OneShotsByPathAreScaledByTheEffectVolumeOnlyAfterADelay) {
    Sound().SetAudioValue(0.5f);
    Sound().PlayOneShot("sound/horn.wav", 0, 80, false);
    EXPECT_EQ(Heard(), Trace{"play 800 0.800"});
    // 80 % times the effect volume 0.5 gives 0.4; without a delay the same request above kept its
    // full 0.8.
    Sound().PlayOneShot("sound/horn.wav", 0.25f, 80, false);
    Seconds(0.3);
    EXPECT_EQ(Heard(), Trace{"play 800 0.400"});
}

TEST_F(MusicMgrTest, TheMusicLoopsAtItsRowVolumeAndIsAskedForOnce) {
    Sound().PlayBGM(123, true, true);
    EXPECT_EQ(Heard(), Trace{"play 4000 0.800 loop"});
    Sound().PlayBGM(123, true, true);
    EXPECT_EQ(Heard(), Trace{});
    EXPECT_EQ(Sound().CurrentBgmId(), 123);

    // The number after "stop" is that of the play it ends, in the order of starting. The last
    // argument decides the loop: with false the entry lacks "loop".
    Sound().PlayBGM(124, true, false);
    EXPECT_EQ(Heard(), (Trace{"stop 1", "play 800 1.000"}));

    Sound().PlayBGM(0, true, true);
    EXPECT_EQ(Heard(), Trace{"stop 2"});
    EXPECT_EQ(Sound().CurrentBgmId(), 0);
    EXPECT_FALSE(Sound().MusicSource()->Clip());

    Sound().PlayBGM(7, true, true);
    EXPECT_THAT(m_log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("SounID is not exist !! ID:7")));
}

TEST_F(MusicMgrTest, MusicAskedForWhileOffIsRememberedAndNotAskedAgain) {
    Sound().SetMusic(false, 0);
    Sound().PlayBGM(124, true, true);
    EXPECT_EQ(Sound().CurrentBgmId(), 124);
    Sound().SetMusic(true, 0);
    // The switch plays the default music, not the scene's.
    EXPECT_EQ(Heard(), Trace{"play 4000 0.800 loop"});
    EXPECT_EQ(Sound().CurrentBgmId(), 123);

    // Switching off also forgets the id, whereas a request made while the music is off, as above,
    // does set it.
    Sound().SetMusic(false, 0);
    EXPECT_EQ(Heard(), Trace{"stop 1"});
    EXPECT_EQ(Sound().CurrentBgmId(), 0);
}

TEST_F(MusicMgrTest, TheInterfaceClipTakesTheEffectSourceAtItsRowVolume) {
    // Scaling by this volume would give 0.250; the expected 0.500 is the row's volume alone.
    Sound().SetAudioValue(0.5f);
    Sound().PlayUIClip(101);
    EXPECT_EQ(Heard(), Trace{"play 12000 0.500"});
    EXPECT_TRUE(Sound().EffectSource()->Clip());
}

TEST_F(MusicMgrTest, TheSwitchesComeFromThePreferencesAndTheClientsOwnKeysDecide) {
    Engine::Preferences::SetInt("gameSound", 0);
    Engine::Preferences::SetInt("gameMusic", 0);
    // The two keys for effects now disagree: gameSound is off and this toggle is on.
    // CanPlaySoundEffect follows the toggle.
    PlayerPrefUtils::SetInt(PlayerPrefUtils::SOUND_TOGGLE, 1);
    Engine::Preferences::SetInt("Zorlo_BackSound", 0);
    EXPECT_FALSE(MusicMgr::CanPlayBackSound());
    EXPECT_TRUE(MusicMgr::CanPlaySoundEffect());
    MusicMgr& sound = Sound();
    EXPECT_TRUE(sound.IsSoundOpen());
    EXPECT_FALSE(sound.IsBattleSoundOpen());
    EXPECT_TRUE(sound.IsMusicOpen());
}

TEST_F(MusicMgrTest, ARandomIdComesFromTheRowsOfThatType) {
    // The choice is random, so one draw would seldom show a wrong row; 20 draws give it a fair
    // chance to appear. A type without rows answers 0.
    for (int i = 0; i < 20; ++i)
        EXPECT_THAT(MusicMgr::GetRandomIDByType(3), testing::AnyOf(101, 124));
    EXPECT_EQ(MusicMgr::GetRandomIDByType(9), 0);
}

}  // namespace
}  // namespace Zorlo::Testing
