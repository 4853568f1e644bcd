/*
 * Passes a collection's shader variants, in list order, to one process-wide compile callback.
 * SetCompiler replaces that callback for every collection, so it must be set before WarmUp for the
 * call to have an effect.
 */
#include "engine/graphics/ShaderVariantCollection.h"

#include "engine/base/ProcessWide.h"
#include "engine/resources/FieldVisitor.h"

namespace Zorlo::Engine {

namespace {

struct ShaderCompiler {
    Delegate<void(const ShaderVariant&)> compile;
};

}  // namespace

void ShaderVariant::VisitFields(FieldVisitor& visit) {
    visit("shader", shader);
    visit("keywords", keywords);
}

void ShaderVariantCollection::SetCompiler(Delegate<void(const ShaderVariant&)> compile) {
    ProcessWide<ShaderCompiler>().compile = std::move(compile);
}

void ShaderVariantCollection::WarmUp() const {
    const auto& compile = ProcessWide<ShaderCompiler>().compile;
    // With no callback set, WarmUp does nothing and does not retry later.
    if (!compile)
        return;
    for (const ShaderVariant& variant : variants)
        compile(variant);
}

void ShaderVariantCollection::VisitFields(FieldVisitor& visit) { visit("variants", variants); }

}  // namespace Zorlo::Engine
