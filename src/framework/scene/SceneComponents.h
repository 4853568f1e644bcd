/// The small behaviours that scene authors put on scene objects and templates.
#pragma once

namespace Zorlo {

/// Lets scenes and templates name them as component types.
void RegisterSceneComponents();

}  // namespace Zorlo
