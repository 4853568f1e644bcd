/// The battlefield as its logic holder drives it. It is also the owner of the stage's scripts.
#pragma once

#include "script/LScriptObject.h"

namespace Zorlo {

class IBattlefield : public LScriptObject {
public:
    using LScriptObject::LScriptObject;

    int32_t GetObjectKey() const override { return 1; }

    /// The armies have lined up.
    virtual void OnBattleStart() = 0;
    /// Each logic frame after that.
    virtual void OnRun(int32_t deltaTimeMS) = 0;
};

}  // namespace Zorlo
