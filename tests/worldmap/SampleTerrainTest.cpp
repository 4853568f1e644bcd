#include <gmock/gmock.h>

#include "assets/ABMgr.h"
#include "config/proto/WorldEnums.pb.h"
#include "engine/Loop.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ScreenCapture.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlBackEnd.h"
#include "support/Fixtures.h"
#include "support/OffscreenScreen.h"
#include "worldmap/MapComponents.h"
#include "worldmap/MapMgr.h"
#include "worldmap/MapTerrainMgr.h"
#include "worldmap/MapTerrainSources.h"
#include "worldmap/MapUtil.h"

namespace Zorlo {
namespace {

using Engine::SceneObject;

constexpr XVector2 kCity{540, 540};
constexpr Engine::Color kBackground{1, 0, 1, 1};

class OwnCity final : public MapTileRecords {
public:
    bool FindTileRecord(int32_t index, Config::ECLandType& type,
                        Config::ECRelationShip& relation) const override {
        type = Config::ECLandType::CityArea;
        relation = Config::ECRelationShip::Self;
        return index == MapUtil::LogicToIndex(kCity);
    }
};

/// The packed sample's map, its root and its materials, drawn offscreen on 667 x 375 pixels by a camera
/// looking straight down on the player's city, over a magenta that no ground has.
class SampleTerrainTest : public Testing::FrameworkTest {
protected:
    void SetUp() override {
        Engine::Device().packagedFolder = Engine::DeviceFacts().packagedFolder;
        RegisterMapComponents();
        ABMgr::instance().DoInit(nullptr);
        Engine::Screen() = {667, 375};
        Engine::Settings().antiAliasing = 0;
        std::string why;
        if (!(m_backEnd = Testing::OpenBackEnd(why)))
            GTEST_SKIP() << Testing::kNoGlContext << why;
        bool loaded = false;
        MapMgr::instance().Data().LoadMap([&loaded](bool) { loaded = true; });
        for (int32_t frame = 0; frame < 20 && !loaded; ++frame)
            StepFrames();
        ASSERT_TRUE(loaded);
        const auto root = ABMgr::instance().LoadAsset<SceneObject>(std::string(MapMgr::MapRootPath));
        ASSERT_TRUE(root);
        m_root = Engine::Instantiate(*root);
        m_terrain = std::make_unique<MapTerrainMgr>(*m_root->GetTransform().Find("GroundMesh"),
                                                    MapMgr::instance().Data(), &m_city);
        m_terrain->InitMesh();
        m_terrain->RefreshMesh(kCity.x, kCity.y);

        SceneObject& object = SceneObject::Create("Map camera");
        object.GetTransform().SetPosition(MapUtil::TileToWorldPosRef(kCity) + Engine::Vector3(0, 50, 0));
        object.GetTransform().SetRotation(MapUtil::LookRotation);
        Engine::Camera& camera = object.AddComponent<Engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5;
        camera.backgroundColor = kBackground;
    }

    void DrawOneFrame() {
        m_backEnd->BeginFrame();
        Engine::Loop::Step();
        m_backEnd->Present();
    }

    /// The mean of red, green and blue over a square of 20 pixels from (x, y), the bottom left.
    static float Brightness(int32_t x, int32_t y) {
        const Bytes pixels = Engine::ReadScreenPixels(x, y, 20, 20);
        float sum = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            sum += static_cast<float>(pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
        return sum / 400;
    }

    std::unique_ptr<Engine::Sdl::SdlBackEnd> m_backEnd;
    OwnCity m_city;
    Handle<SceneObject> m_root;
    std::unique_ptr<MapTerrainMgr> m_terrain;
};

// Around the city the ground shows its pictures; in the corners of the screen, beyond the city's square,
// the shadow darkens them, and without the shadow's layer they are as bright as the rest.
TEST_F(SampleTerrainTest, TheSamplesGroundCoversTheViewAndTheShadowDarkensAllButTheCitysSquare) {
    DrawOneFrame();
    const Bytes screen = Engine::ReadScreenPixels(0, 0, 667, 375);
    size_t background = 0;
    for (size_t i = 0; i < screen.size(); i += 4)
        background += screen[i] == 255 && screen[i + 1] == 0 && screen[i + 2] == 255 ? 1 : 0;
    EXPECT_EQ(background, 0U);
    const float lit = Brightness(323, 177);
    const float shaded = Brightness(0, 0);
    EXPECT_GT(lit, 40);
    EXPECT_LT(lit, 230);
    EXPECT_GT(lit, 1.5f * shaded);

    m_root->GetTransform().Find("GroundMesh/Layer2")->Owner().SetActive(false);
    DrawOneFrame();
    EXPECT_GT(Brightness(0, 0), 1.5f * shaded);
}

}  // namespace
}  // namespace Zorlo
