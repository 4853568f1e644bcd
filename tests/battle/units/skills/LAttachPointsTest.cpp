/*
 * Checks the lookup of attach points, as offsets from config rows or as bones in a model's tree,
 * and the mapping from motion ids to animation hashes. These are static functions that fill a
 * dictionary given by the caller or return a value, so no fight is started. Bad input logs an
 * error instead of throwing.
 */
#include "battle/units/skills/LAttachPoints.h"
#include "battle/units/skills/LBaseMotion.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using namespace Config;
using Engine::SceneObject;
using testing::ElementsAre;

using LAttachPointsTest = BattleTest;

TEST_F(LAttachPointsTest, OffsetsStopAtTheFirstMissingRow) {
    // Both points have a row, but a point between them has none. The fill ends there, so
    // AttachBeHit is never reached.
    ChangeRows(R"(CfgUnitAttachesList { UnitId: 9 AttachId: AttachAtkInitBullet X: 1 Y: 2 Z: 3 }
                  CfgUnitAttachesList { UnitId: 9 AttachId: AttachBeHit Y: 5 })");
    LAttachPoints::Offsets offsets;
    LAttachPoints::Init2DAttachDict(m_holder, offsets, 9);
    EXPECT_THAT(offsets.Keys(), ElementsAre(AttachAtkInitBullet));
    EXPECT_EQ(offsets[AttachAtkInitBullet], XVector3(1, 2, 3));

    // Asked for one point without a row, the lookup still adds an entry, with a zero offset.
    LAttachPoints::InitAttachDict(offsets, AttachHat, 9);
    EXPECT_EQ(offsets[AttachHat], XVector3::zero);
    ExpectErrors({" UnitAttachId is not exist !!! ID:9", "UnitId is not exist !!! ID:9"});
}

TEST_F(LAttachPointsTest, BonesAreFoundAtAnyDepth) {
    Engine::Transform& model = SceneObject::Create("model").GetTransform();
    Engine::Transform& spine = SceneObject::Create("spine").GetTransform();
    Engine::Transform& hit = SceneObject::Create("Hit").GetTransform();
    spine.SetParent(&model);
    // The bone hangs two levels below the model, so a search of direct children would miss it.
    hit.SetParent(&spine);

    LAttachPoints::Bones bones;
    for (const ECAttachId point : {AttachNone, AttachBeHit, AttachBuff})
        LAttachPoints::InitBones(bones, point, model);
    // AttachBuff leaves no entry at all, so a caller must not assume that each point it asked for
    // has a key.
    EXPECT_THAT(bones.Keys(), ElementsAre(AttachNone, AttachBeHit));
    EXPECT_EQ(bones[AttachBeHit].Get(), &hit);
    ExpectErrors({"InitBones error,boneId:AttachNone not exists in sceneobject :model"});
}

TEST_F(LAttachPointsTest, SomeMotionsBorrowAnothersState) {
    using namespace LBaseMotion;
    EXPECT_EQ(GetMotionHashById(MotionId::MOTION_DEPLOY), GetHashByAnimationName("skill04"));
    EXPECT_EQ(GetMotionHashById(MotionId::MOTION_BECONTROLLED), GetHashByAnimationName("born"));
    EXPECT_NE(MOTIOIN_HASH_SKILL2_01, MOTIOIN_HASH_SKILL2_02);
    // An id without a motion name gives hash 0 and logs an error.
    EXPECT_EQ(GetMotionHashById(MotionId{9}), 0);
    ExpectErrors({"Motion Name not exist for id:9"});
}

}  // namespace
}  // namespace Zorlo::Testing
