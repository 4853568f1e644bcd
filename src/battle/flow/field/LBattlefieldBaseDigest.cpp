// The battlefield's record, and the comparison of its digest with the peer's.
#include <fmt/format.h>

#include "battle/flow/field/LBattlefieldBase.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/text/HexText.h"
#include "framework/core/utils/Digests.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {

// Writes the units to a byte record, reads such a record back into them, and uses its MD5 to tell
// whether two clients are in step. Serialize and Deserialize must agree on the layout: a count,
// then a key and the unit's own data for each. AddJudgeData stores this client's digests by frame,
// and OnRunJudge matches them with the peer's queue. A mismatch ends the battle through
// ShowJudgeResult.
void LBattlefieldBase::Serialize(ByteArray& byteArray) const {
    // Shared by the count and the loop, so that the number written always equals the number of
    // entries that follow.
    const auto isWritten = [](const auto& entry) { return !entry.second->IsDestroyed(); };
    byteArray.Write(static_cast<int32_t>(std::count_if(m_sceneUnits.begin(), m_sceneUnits.end(), isWritten)));
    for (const auto& entry : m_sceneUnits) {
        if (!isWritten(entry))
            continue;
        byteArray.Write(entry.first);
        entry.second->Serialize(byteArray);
    }
}

void LBattlefieldBase::Deserialize(ByteArrayReadOnly& byteArray) {
    for (int32_t left = byteArray.ReadInt(); left > 0 && !byteArray.HasOverrun(); --left) {
        // Units are looked up and never made, so the record only updates those already on the
        // field.
        const std::shared_ptr<LFightObject> unit = GetObjectByKey(byteArray.ReadInt());
        if (!unit)
            continue;
        if (unit->IsDestroyed())
            m_holder.Logger().LogError("Deserialize error,base obj has been destroyed," + unit->ToString());
        else
            unit->Deserialize(byteArray);
    }
}

std::string LBattlefieldBase::Digest() const {
    ByteArray record;
    Serialize(record);
    return DigestOf(record);
}

std::string LBattlefieldBase::DigestOf(const ByteArray& record) {
    // md5Bytes gives hexadecimal text, which is turned back into bytes to be formatted one by one.
    // Bytes 0x0A and 0xFF become "0A-FF".
    const Bytes md5 = ConvertUtils::HexToBin(XUtils::md5Bytes(record.ToBytes()));
    return fmt::format("{:02X}", fmt::join(md5, "-"));
}

void LBattlefieldBase::AddJudgeData(LJudgerData data) {
    // Read before the call below, which moves the data away.
    const int32_t frame = data.m_battleFrame;
    m_dicSelfJudge.TryAdd(frame, std::move(data));
}

void LBattlefieldBase::OnRunJudge(int32_t curFrame) {
    if (!GameConst::Current().IsStartPvpJudge || m_judgeList.empty())
        return;
    const int32_t frame = m_judgeList.front().m_battleFrame;
    const LJudgerData* own = m_dicSelfJudge.Find(frame);
    // At frame 100, a peer digest for frame 104 without a counterpart waits at the head of the
    // queue. One for frame 100 is checked against the field now, and one for frame 96 is dropped
    // uncompared.
    if (!own && frame > curFrame)
        return;

    // Both leave their lists first, since a mismatch may end in the lists being cleared.
    const LJudgerData peer = std::move(m_judgeList.front());
    m_judgeList.pop_front();
    if (own) {
        // Compared before the removal, because `own` points into the map.
        const bool isSame = own->m_md5 == peer.m_md5;
        m_dicSelfJudge.Remove(frame);
        if (!isSame)
            ShowJudgeResult();
    } else if (frame == curFrame) {
        CheckJudge(peer);
    }
}

void LBattlefieldBase::CheckJudge(const LJudgerData& judge) {
    if (Digest() != judge.m_md5)
        ShowJudgeResult();
}

void LBattlefieldBase::ShowJudgeResult() {
    m_holder.Root().NotifyBattleResult(ZProto::NotSame, ZProto::Default);
}

}  // namespace Zorlo
