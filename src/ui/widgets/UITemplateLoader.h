/// Stands in a template for an interface asset and puts a copy of the asset in its place: below itself, or,
/// removing the shell, below its parent instead of itself. A layout saved from a copy is given to the
/// next; without one the copy fills the loader's rectangle.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Zorlo::UI {

class UITemplateLoader final : public Engine::Component {
public:
    /// Loads the asset and loads a copy of it; the loader becomes one of the asset's users.
    Handle<Engine::SceneObject> LoadBy(const std::string& templatePath, bool removeShell);
    /// A copy of Template, or none, logged, without one. With `removeShell` the loader's own object is
    /// destroyed.
    Handle<Engine::SceneObject> Load(bool removeShell);
    /// Keeps the copy's layout for the copies to come.
    void Save();
    /// Destroys the copy.
    void Delete();

    int32_t version() const { return m_version; }

    void VisitFields(Engine::FieldVisitor& visit) override;

    Handle<Engine::SceneObject> Template;
    Handle<Engine::SceneObject> Clone;

private:
    void ApplyLayout(Engine::SceneObject& clone) const;

    Engine::Vector3 m_localPosition{0};
    Engine::Vector3 m_localScale{1};
    Engine::Quaternion m_localRotation = Engine::kNoRotation;
    Engine::Vector2 m_anchorMin{0};
    Engine::Vector2 m_anchorMax{1};
    Engine::Vector2 m_pivot{0.5f};
    /// 0 while nothing has been saved.
    int32_t m_version = 0;
    Engine::Vector3 m_anchoredPosition3D{0};
    Engine::Vector2 m_sizeDelta{0};
};

}  // namespace Zorlo::UI
