/// The displayed battle with the real view holder, over an asset manager on bundles that the test packages.
#pragma once

#include "assets/AssetsFixture.h"
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/view/field/UIHolder.h"
#include "net/XProto.h"

namespace Zorlo::Testing {

class ViewHolderTest : public AssetsFixture {
protected:
    explicit ViewHolderTest(Memory memory = Memory::Plenty) : AssetsFixture(memory) {
        XProto::InitOldProtos();
        HolderParts::Current().uiHolder = [](RootHolder& root) { return std::make_shared<UIHolder>(root); };
    }

    /// Made at the first call, with the displayed battle.
    static UIHolder& View() { return dynamic_cast<UIHolder&>(*LInterface::DefaultBattle().ClientHolder()); }
};

}  // namespace Zorlo::Testing
