/// The sample's map art as the packed bundles give it to the client and, for the tests of what it looks like,
/// a screen of half the reference size drawn offscreen by the real renderer, on which a camera looks straight
/// down on the map as the map's own does.
#pragma once

#include <functional>
#include <memory>

#include "assets/ABMgr.h"
#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"
#include "support/Fixtures.h"
#include "support/OffscreenScreen.h"
#include "worldmap/MapComponents.h"
#include "worldmap/MapUtil.h"

namespace Zorlo::Testing {

class SampleMapTest : public FrameworkTest {
protected:
    SampleMapTest() {
        Engine::Device().packagedFolder = Engine::DeviceFacts().packagedFolder;
        RegisterMapComponents();
        ABMgr::instance().DoInit(nullptr);
    }

    /// Skips the test where this build or machine has no offscreen OpenGL ES 3 context: a test that calls it
    /// returns when IsSkipped() says so.
    void OpenScreen() {
        Engine::Screen() = {667, 375};
        Engine::Settings().antiAliasing = 0;
        std::string why;
        if (!(m_backEnd = OpenBackEnd(why)))
            GTEST_SKIP() << kNoGlContext << why;
    }

    /// An orthographic camera of `size` over the point, looking down from the map camera's height, on black.
    static Engine::Camera& LookDownAt(Engine::Vector3 point, float size) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Camera");
        object.GetTransform().SetPosition(point + Engine::Vector3(0, 10, 0));
        object.GetTransform().SetRotation(MapUtil::LookRotation);
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = size;
        camera.backgroundColor = {0, 0, 0, 1};
        return camera;
    }

    /// Whole frames, each after `beforeEach`.
    void DrawFrames(int count, const std::function<void()>& beforeEach = {}) {
        for (int frame = 0; frame < count; ++frame) {
            if (beforeEach)
                beforeEach();
            m_backEnd->BeginFrame();
            Engine::Loop::Step();
            m_backEnd->Present();
        }
    }

    /// How many pixels of the rectangle of `wide` by `high` around the point's place on the screen are of a
    /// kind, which is given their red, green and blue.
    static int CountAround(const Engine::Camera& camera, Engine::Vector3 world, int wide, int high,
                           const std::function<bool(int, int, int)>& kind) {
        const Engine::Vector3 screen = camera.WorldToScreenPoint(world);
        const Bytes pixels = Engine::ReadScreenPixels(static_cast<int32_t>(screen.x) - wide / 2,
                                                      static_cast<int32_t>(screen.y) - high / 2, wide, high);
        int count = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            count += kind(int{pixels[i]}, int{pixels[i + 1]}, int{pixels[i + 2]}) ? 1 : 0;
        return count;
    }

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_backEnd;
};

}  // namespace Zorlo::Testing
