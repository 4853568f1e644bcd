#include "script/runtime/LScriptMgr.h"

#include "battle/flow/holders/LHolder.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/runtime/LScript.h"

namespace Zorlo {

std::shared_ptr<ILScript> LScriptMgr::CreateScript(std::string_view, TimeAxis timeAxis) {
    return m_holder.ScriptPool().Make<LScript>(m_holder, timeAxis);
}

void LScriptMgr::DoEnd() {
    LScriptMgrBase::DoEnd();
    // The calls that a script is in the middle of still use their slots, and give them back themselves: those
    // of this battle's scripts, and those of any other battle on this thread that ends this one from inside.
    if (!LRVHeap::IsInUse())
        LRVHeap::share().Clear();
}

}  // namespace Zorlo
