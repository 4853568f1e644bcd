/// Real holders whose plugged-in parts only note what is asked of them, in order: "view.DoBegin".
#pragma once

#include <memory>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "script/LScriptObject.h"
#include "support/Fixtures.h"

namespace Zorlo::Testing {

/// Users 1 and 2, with one hero each.
std::shared_ptr<CPushBeginWar> StartRecord(BattleMode mode);

/// A script owner with a key of the test's choice.
class TestOwner : public LScriptObject {
public:
    TestOwner(GHolder& holder, int32_t key) : LScriptObject(holder) { m_objectKey = key; }
};

class TracedBattleTest : public FrameworkTest {
public:
    /// Every part but the script manager. Their trigger engines have no guide running.
    static void PlugInParts();
    static void Note(std::string step);
    /// The steps since the last call.
    static Trace TakeTrace();
    /// For a holder that has no stage to fight on: the battle counts as decided where the fight would start.
    /// Its clocks and scripts go on.
    static void RunLogicFrames(RootHolder& root, int count);
    /// What the plugged-in trigger engines answer to IsGuideRunning.
    static void SetGuideRunning(bool running);

protected:
    TracedBattleTest();
    ~TracedBattleTest() override;

    /// Runs the action inside that step, the next time it comes.
    static void During(std::string step, Action action);

    /// A holder that has been begun, with an empty trace.
    static RootHolder& BeginDisplayed();
    static RootHolder& BeginLogicOnly();
};

}  // namespace Zorlo::Testing
