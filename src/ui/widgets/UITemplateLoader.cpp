/*
 * Makes a copy of a template object, gives it a transform layout and remembers that layout for
 * later copies. Loading goes from LoadBy, which fills Template, to Load, which instantiates it,
 * records the result in Clone and hands it to ApplyLayout. Save runs the other way: it reads the
 * layout back from Clone and raises m_version. ApplyLayout uses the stored values only when
 * m_version is not 0, so a Save shows in the loads after it.
 */
#include "ui/widgets/UITemplateLoader.h"

#include "assets/ABMgr.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/log/XLog.h"

namespace Zorlo::UI {

namespace {

/// The anchored position with the local depth.
Engine::Vector3 AnchoredPosition3D(const Engine::RectTransform& rect) {
    return {rect.AnchoredPosition(), rect.LocalPosition().z};
}

// The depth goes in through the local position, with x and y written back as read; the anchored
// position then decides those two.
void SetAnchoredPosition3D(Engine::RectTransform& rect, Engine::Vector3 position) {
    const Engine::Vector3 local = rect.LocalPosition();
    rect.SetLocalPosition({local.x, local.y, position.z});
    rect.SetAnchoredPosition(Engine::Vector2(position));
}

}  // namespace

Handle<Engine::SceneObject> UITemplateLoader::LoadBy(const std::string& templatePath, bool removeShell) {
    ABMgr& assets = ABMgr::instance();
    Template = assets.LoadAsset<Engine::SceneObject>(templatePath);
    assets.RequireAsset(templatePath, Handle<Engine::Object>(this));
    return Load(removeShell);
}

Handle<Engine::SceneObject> UITemplateLoader::Load(bool removeShell) {
    if (!Template) {
        XLog::LogError("预制件不存在");
        return {};
    }
    Engine::Transform& shell = GetTransform();
    const Handle<Engine::Transform> parent = removeShell ? shell.Parent() : Handle<Engine::Transform>(&shell);
    Engine::SceneObject& clone = Engine::Instantiate(*Template, parent);
    Clone = clone;
    // Has to come before the shell is destroyed: without a saved layout, the copy's size is read
    // from the loader's own rectangle.
    ApplyLayout(clone);
    if (removeShell)
        Engine::Destroy(Handle<Engine::Object>(&Owner()));
    return Clone;
}

void UITemplateLoader::ApplyLayout(Engine::SceneObject& clone) const {
    Engine::Transform& transform = clone.GetTransform();
    auto* rect = dynamic_cast<Engine::RectTransform*>(&transform);
    const bool saved = m_version != 0;
    transform.SetLocalPosition(saved ? m_localPosition : Engine::Vector3(0));
    transform.SetLocalScale(saved ? m_localScale : Engine::Vector3(1));
    transform.SetLocalRotation(saved ? m_localRotation : Engine::kNoRotation);
    if (!rect)
        return;
    rect->SetAnchorMin(saved ? m_anchorMin : Engine::Vector2(0));
    rect->SetAnchorMax(saved ? m_anchorMax : Engine::Vector2(1));
    rect->SetPivot(saved ? m_pivot : Engine::Vector2(0.5f));
    SetAnchoredPosition3D(*rect, saved ? m_anchoredPosition3D : Engine::Vector3(0));
    // Matters only without a saved layout: a loader with a size delta of (40, 10) passes on (40,
    // 10), and one without a rectangle gives (0, 0).
    const auto* own = dynamic_cast<const Engine::RectTransform*>(&GetTransform());
    rect->SetSizeDelta(saved ? m_sizeDelta : own ? own->SizeDelta() : Engine::Vector2(0));
}

void UITemplateLoader::Save() {
    if (!Clone)
        return;
    const Engine::Transform& transform = Clone->GetTransform();
    m_localPosition = transform.LocalPosition();
    m_localScale = transform.LocalScale();
    m_localRotation = transform.LocalRotation();
    // A copy without a rectangle leaves the five rectangle values untouched, but m_version still
    // rises, so the next load uses them as they stand.
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&transform)) {
        m_anchorMin = rect->AnchorMin();
        m_anchorMax = rect->AnchorMax();
        m_pivot = rect->Pivot();
        m_anchoredPosition3D = AnchoredPosition3D(*rect);
        m_sizeDelta = rect->SizeDelta();
    }
    ++m_version;
}

void UITemplateLoader::Delete() {
    if (Clone)
        Engine::Destroy(Handle<Engine::Object>(Clone));
    Clone = {};
}

void UITemplateLoader::VisitFields(Engine::FieldVisitor& visit) {
    visit("Template", Template);
    visit("m_localPosition", m_localPosition);
    visit("m_localScale", m_localScale);
    visit("m_localRotation", m_localRotation);
    visit("m_anchorMin", m_anchorMin);
    visit("m_anchorMax", m_anchorMax);
    visit("m_pivot", m_pivot);
    // Has to travel with the layout values: at 0, ApplyLayout would pass over them.
    visit("m_version", m_version);
    visit("m_anchoredPosition3D", m_anchoredPosition3D);
    visit("m_sizeDelta", m_sizeDelta);
}

}  // namespace Zorlo::UI
