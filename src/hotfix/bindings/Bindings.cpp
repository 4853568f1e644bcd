#include "hotfix/bindings/Bindings.h"

#include "hotfix/HotDomain.h"

namespace Zorlo::Bindings {

// Bases before the classes that derive from them.
void Install(HotDomain& domain) {
    lua_State* L = domain.State();
    BindEngineGraphics(L);
    BindEngineScene(L);
    BindEngineTasks(L);
    BindFrameworkCore(L);
    BindNet(L);
}

}  // namespace Zorlo::Bindings
