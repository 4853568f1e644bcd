#include "battle/view/model/BeCoveredShine.h"

#include "battle/view/model/ShineTemplates.h"

namespace Zorlo {

namespace {
/// Effects and particles of a model keep their own look.
constexpr std::string_view kUntintedNodes = "effect,fx,particle";
}  // namespace

Handle<Engine::Material> BeCoveredShine::selectMatR;
Handle<Engine::Material> BeCoveredShine::selectMatG;

void BeCoveredShine::InitMaterial() {
    Init(kUntintedNodes);
    ShineTemplates::Ensure(selectMatR, kRedPath);
    ShineTemplates::Ensure(selectMatG, kGreenPath);
}

void BeCoveredShine::ModifyCoveredColor(bool bHurted) {
    ApplyTint((bHurted ? selectMatR : selectMatG).Get());
}

}  // namespace Zorlo
