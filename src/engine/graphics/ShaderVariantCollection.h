/// The shader programs to have ready before play begins, so that none is compiled in the middle of it.
#pragma once

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct ShaderVariant {
    void VisitFields(FieldVisitor& visit);

    std::string shader;
    std::vector<std::string> keywords;
};

struct ShaderVariantCollection final : Asset {
    /// A back end that draws sets this. Without one there is nothing to compile.
    static void SetCompiler(Delegate<void(const ShaderVariant&)> compile);

    /// Hands each variant to the compiler.
    void WarmUp() const;
    void VisitFields(FieldVisitor& visit) override;

    std::vector<ShaderVariant> variants;
};

}  // namespace Zorlo::Engine
