/*
 * Checks the root object that holds the interface: its canvases, camera and window layers, how
 * their layout follows the screen's size, and what is put under the layers, such as a capture's
 * picture and the developer button. The tests reach it through Windows(), set the screen's size or
 * resize a real window, then refresh a canvas or step frames so that the layout is worked out.
 * They read the result back from the scene by object name, layer and component.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Loop.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/resources/BuiltinResources.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlBackEnd.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "framework/core/utils/SceneSearch.h"
#include "support/OffscreenScreen.h"
#include "support/WindowFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using InterfaceRootTest = WindowTest;

// Lists direct children only, in sibling order, so that ElementsAre checks their number and order
// as well as their names.
std::vector<std::string> ChildNames(const Engine::Transform& parent) {
    std::vector<std::string> names;
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        names.push_back(parent.Child(i).Name());
    return names;
}

// Looks the root up by name on each call; the handle is empty when there is none.
Handle<Engine::SceneObject> Root() { return Engine::Scene::Find("UISystem"); }

TEST_F(InterfaceRootTest, TheRootHoldsThreeCanvasesAndAParentForEveryLayer) {
    // An assertion rather than an expectation, because the next line dereferences the handle.
    ASSERT_TRUE(Root());
    EXPECT_THAT(ChildNames(Root()->GetTransform()),
                ElementsAre("MapCanvas", "StaticCanvas", "DynaCanvas", "EventSystem", "UICamera"));
    // A higher order is drawn later, so the map lies beneath the static canvas and the dynamic one
    // on top.
    EXPECT_EQ(Windows().GetMapCanvas()->SortingOrder(), -1);
    EXPECT_EQ(Windows().GetStaticCanvas()->SortingOrder(), 0);
    EXPECT_EQ(Windows().GetDynaCanvas()->SortingOrder(), 1);
    // This canvas does not scale with the screen, which is why the layout tests below go through
    // the static and map canvases only.
    EXPECT_EQ(Windows().GetDynaCanvas()->Owner().GetComponent<Engine::CanvasScaler>()->scaleMode,
              Engine::ScaleMode::ConstantPixelSize);

    const Engine::Camera& camera = *Windows().uiCamera();
    for (const Handle<Engine::Canvas>& canvas :
         {Windows().GetMapCanvas(), Windows().GetStaticCanvas(), Windows().GetDynaCanvas()}) {
        EXPECT_EQ(canvas->renderMode, Engine::RenderMode::ScreenSpaceCamera);
        EXPECT_EQ(canvas->worldCamera, camera);
    }
    EXPECT_EQ(Windows().GetDynaCanvas()->planeDistance, 2);
    EXPECT_TRUE(camera.orthographic);
    // Only bit 5 is set, a mask of 32, so the camera draws layer 5 alone.
    EXPECT_EQ(camera.cullingMask, 1u << 5);
    // Clearing depth but not colour leaves what was drawn before visible behind the interface.
    EXPECT_EQ(camera.clearFlags, Engine::CameraClear::DepthOnly);
    EXPECT_EQ(camera.depth, 10);

    const Engine::Transform& typeRoot =
        *XUtils::FindChild(Windows().GetStaticCanvas()->GetTransform(), "TypeRoot");
    EXPECT_THAT(ChildNames(typeRoot), ElementsAre("LOWEST", "SCENEUI", "MAINWINDOW1", "MAINWINDOW2",
                                                  "FLOORWINDOW", "WARNING", "GUIDE", "TOPPEST"));
    EXPECT_THAT(ChildNames(Windows().GetMapCanvas()->GetTransform()),
                ElementsAre("MAPDYNAMIC", "MAPSCENEUI"));
    // The map's layers hang directly under their canvas, whereas those of the static canvas have
    // TypeRoot in between.
    EXPECT_EQ(Windows().GetWindowParent(WindowType::MAPSCENEUI)->Parent(),
              Windows().GetMapCanvas()->GetTransform());

    // Built once.
    Handle<Engine::SceneObject> root;
    Handle<Engine::Canvas> staticCanvas, dynaCanvas, mapCanvas;
    Handle<Engine::Camera> uiCamera;
    // All the handles passed in are empty, and the root staying empty shows that the call made
    // nothing, since a root already exists.
    WindowMgr::RebuildUIObject(root, staticCanvas, {1, 1}, dynaCanvas, uiCamera, mapCanvas);
    EXPECT_FALSE(root);
    Windows().InitWindowRoot();
    // The reference was taken before the second InitWindowRoot, so a layer added twice would show
    // here as more than eight.
    EXPECT_EQ(typeRoot.ChildCount(), 8u);

    // The count that ends the enumeration is not a layer: asking for it gives an empty handle and
    // logs exactly one error.
    EXPECT_FALSE(Windows().GetWindowParent(WindowType::WINTYPECOUNT));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("can't not find windowType = WINTYPECOUNT")));
}

// The layout is 1334 x 750 canvas units. The screen's shape may change while the client runs, as a window
// is resized, and the canvases follow it without being built again.
TEST_F(InterfaceRootTest, AScreenWiderThanTheLayoutKeepsItsHeightANarrowerOneItsWidth) {
    // The scale is the smaller of width / 1334 and height / 750. For 2340 x 1080 these are about
    // 1.754 and 1.44, so the height decides. A 16:9 screen is a shade narrower than the layout:
    // 1920 x 1080 gives about 1.4393 and 1.44, so there the width decides.
    const struct {
        int32_t width;
        int32_t height;
        float scale;
    } cases[] = {{2340, 1080, 1080.0f / 750}, {1334, 750, 1},
                 {1024, 768, 1024.0f / 1334}, {1920, 1080, 1920.0f / 1334},
                 {1280, 720, 1280.0f / 1334}, {1600, 900, 1600.0f / 1334}};
    for (const auto& screen : cases) {
        SCOPED_TRACE(screen.width);
        Engine::Screen() = {screen.width, screen.height};
        for (const Handle<Engine::Canvas>& canvas : {Windows().GetStaticCanvas(), Windows().GetMapCanvas()}) {
            const auto scaler = canvas->Owner().GetComponent<Engine::CanvasScaler>();
            EXPECT_EQ(scaler->scaleMode, Engine::ScaleMode::ScaleWithScreenSize);
            // Lays the canvas out at once for the new screen, so this test needs no frame.
            canvas->Refresh();
            EXPECT_NEAR(canvas->ScaleFactor(), screen.scale, 1e-4f);
            const Engine::Vector2 size = canvas->Rect().GetRect().size;
            // The whole layout is on the screen, and one of its sides fills it.
            EXPECT_GE(size.x, 1334 - 0.1f);
            EXPECT_GE(size.y, 750 - 0.1f);
            // The smaller of the two spare lengths must be zero. At 1024 x 768 the canvas is 1334
            // x 1000.5, which leaves 0 across and 250.5 down.
            EXPECT_NEAR(std::min(size.x - 1334, size.y - 750), 0, 0.1f);
        }
    }
}

// The player drags the window's corner: the screen takes the window's size, and on the next frame the
// canvases and the window layers under them are laid out for it.
TEST_F(InterfaceRootTest, AResizedWindowReachesTheLayoutOfTheCanvasesAndTheirLayers) {
    Engine::Screen() = {1334, 750};
    std::string why;
    // Without a GL context there is no window to resize, so the test is skipped with the reason
    // that OpenBackEnd wrote to why.
    const std::unique_ptr<Engine::Sdl::SdlBackEnd> backEnd = OpenBackEnd(why);
    if (!backEnd)
        GTEST_SKIP() << kNoGlContext << why;
    // Both layers are looked up once, before any resize, so the checks below show that the same
    // objects are laid out anew. One lies under each scaled canvas.
    const Engine::RectTransform& topLayer = *Windows().GetWindowParent(WindowType::TOPPEST);
    const Engine::RectTransform& mapLayer = *Windows().GetWindowParent(WindowType::MAPSCENEUI);
    const struct {
        int32_t width;
        int32_t height;
    } sizes[] = {{2340, 1080}, {1280, 720}, {1600, 900}, {1920, 1080}, {1024, 768}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), size.width, size.height);
        // One whole frame of the client, in its order: the back end begins it, the loop steps the
        // scene and the picture is presented.
        backEnd->BeginFrame();
        Engine::Loop::Step();
        backEnd->Present();
        // The sums below rest on the size asked for, so the test stops here if the screen did not
        // take it.
        ASSERT_EQ(Engine::Screen().width, size.width);
        ASSERT_EQ(Engine::Screen().height, size.height);
        const Engine::Vector2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        const float scale = std::min(screen.x / 1334, screen.y / 750);
        EXPECT_NEAR(Windows().GetStaticCanvas()->ScaleFactor(), scale, 1e-4f);
        for (const Engine::RectTransform* layer : {&topLayer, &mapLayer}) {
            const Engine::Vector2 laidOut = layer->GetRect().size;
            // A layer fills its canvas, so its size is the screen's divided by the scale. At 1600
            // x 900 the scale is about 1.1994, which makes the layer 1334 x 750.375.
            EXPECT_NEAR(laidOut.x, screen.x / scale, 0.1f);
            EXPECT_NEAR(laidOut.y, screen.y / scale, 0.1f);
        }
    }
}

// The window that a phone turns, or a player drags to another shape, keeps the whole layout on the screen:
// the canvas is never narrower than 1334 or lower than 750 units, whatever shape the screen opened with.
TEST_F(InterfaceRootTest, AScreenThatChangesShapeStillHoldsTheWholeLayout) {
    // The list goes from a screen bound by its width to one bound by its height and back, so a
    // choice left over from the previous shape would give a wrong size. The free side follows the
    // screen's shape: 1334 x 768 / 1024 is 1000.5.
    const struct {
        int32_t width;
        int32_t height;
        Engine::Vector2 canvas;
    } screens[] = {{1280, 720, {1334, 750.375f}},
                   {2340, 1080, {1625, 750}},
                   {1024, 768, {1334, 1000.5f}},
                   {1920, 1080, {1334, 750.375f}}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.width);
        Engine::Screen() = {screen.width, screen.height};
        // No canvas is refreshed by hand here; stepping frames has to bring the new size to them.
        StepFrames();
        for (const Handle<Engine::Canvas>& canvas : {Windows().GetStaticCanvas(), Windows().GetMapCanvas()}) {
            const Engine::Rect rect = canvas->Rect().GetRect();
            EXPECT_NEAR(rect.size.x, screen.canvas.x, 0.01f);
            EXPECT_NEAR(rect.size.y, screen.canvas.y, 0.01f);
        }
    }
}

TEST_F(InterfaceRootTest, TheStaticCanvasTakesTheOrderItIsGiven) {
    // Order 5 lifts the static canvas above the dynamic one, which has 1, so it moves from the
    // middle to the end of the drawing order.
    Windows().SetCanvasOrderLayer(5);
    const auto order = Engine::Canvas::InDrawingOrder();
    EXPECT_THAT(
        order, ElementsAre(Windows().GetMapCanvas(), Windows().GetDynaCanvas(), Windows().GetStaticCanvas()));
}

TEST_F(InterfaceRootTest, EachCaptureAddsAPictureAndAnOverlayUnderOneRoot) {
    Windows().CloseCapture();
    // A small template with one object inside another stands for the overlay, so that the names
    // given to its copies can be checked at both depths.
    m_packaged.Write(std::string(Engine::BuiltinResources::kBundleName),
                     BundleOf({{"Cusion/CusionMask.template",
                                R"({"children": [{"name": "Ring", "children": [{"name": "Dot"}]}]})"}}));
    Engine::Screen() = {4, 2};
    for (int capture = 0; capture < 2; ++capture) {
        XInterface::StartTask(Windows().Capture());
        // It waits for the frame's end.
        EXPECT_EQ(Engine::Scene::Find("__capture_root").operator bool(), capture == 1);
        StepFrames();
    }
    const Handle<Engine::SceneObject> root = Engine::Scene::Find("__capture_root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetTransform().Parent(), Windows().GetWindowParent(WindowType::GUIDE));
    // The second capture adds its own pair behind the first and replaces nothing.
    EXPECT_THAT(ChildNames(root->GetTransform()), ElementsAre("__capture_screen", "__capture__cusionMask",
                                                              "__capture_screen", "__capture__cusionMask"));
    const Engine::SceneObject& mask = root->Child(1);
    // The copies are renamed: Ring has become __capture_0 and the Dot inside it __capture_1.
    EXPECT_EQ(mask.Child(0).Name(), "__capture_0");
    EXPECT_EQ(mask.Child(0).Child(0).Name(), "__capture_1");

    const Engine::Sprite& picture = *root->Child(0).GetComponent<Engine::Image>()->sprite;
    EXPECT_EQ(picture.rect, glm::vec4(0, 0, 4, 2));
    EXPECT_EQ(picture.texture->format, Engine::TextureFormat::Rgb24);
    // The format is named for three channels, yet each pixel takes four bytes: 4 x 2 pixels make
    // 32. The fourth byte of the first pixel, checked next, is 255.
    EXPECT_EQ(picture.texture->pixels.size(), 4u * 2 * 4);
    EXPECT_EQ(picture.texture->pixels[3], 255);

    // One close removes the root with the pictures and overlays of both captures.
    Windows().CloseCapture();
    EXPECT_FALSE(Engine::Scene::Find("__capture_root"));
}

TEST_F(InterfaceRootTest, WithoutTheOverlayTemplateTheCaptureIsThePictureAlone) {
    Engine::Screen() = {4, 2};
    // No template has been written to the package in this test, so the capture has only its
    // picture to add.
    XInterface::StartTask(Windows().Capture());
    StepFrames();
    EXPECT_THAT(ChildNames(Engine::Scene::Find("__capture_root")->GetTransform()),
                ElementsAre("__capture_screen"));
}

TEST_F(InterfaceRootTest, ThePackedSampleCarriesTheWaitingOverlay) {
    // Points the device at the packed sample in place of the folder the fixture set, so the real
    // overlay template is loaded.
    Engine::Device().packagedFolder = Engine::DeviceFacts().packagedFolder;
    Engine::Screen() = {4, 2};
    XInterface::StartTask(Windows().Capture());
    StepFrames();
    const Engine::Transform& root = Engine::Scene::Find("__capture_root")->GetTransform();
    // The lines below index the second child, so the test must stop here if the overlay is not
    // there.
    ASSERT_THAT(ChildNames(root), ElementsAre("__capture_screen", "__capture__cusionMask"));
    EXPECT_THAT(ChildNames(root.Child(1)), ElementsAre("__capture_0"));
    EXPECT_THAT(ChildNames(root.Child(1).Child(0)), ElementsAre("__capture_1"));
    EXPECT_TRUE(root.Child(1).Child(0).Owner().GetComponent<Engine::Image>()->sprite);
}

TEST_F(InterfaceRootTest, TheDeveloperButtonIsMadeOnceAndTogglesTheCommandWindow) {
    // Called twice on purpose: the single GMButton found below shows that the second call adds
    // nothing.
    Windows().InitGMBtn();
    Windows().InitGMBtn();
    const Engine::Transform& toppest = *Windows().GetWindowParent(WindowType::TOPPEST);
    EXPECT_THAT(ChildNames(toppest), ElementsAre("GMButton"));
    const auto& rect = static_cast<const Engine::RectTransform&>(toppest.Child(0));
    EXPECT_EQ(rect.SizeDelta(), Engine::Vector2(152.3f, 56));
    // The button is anchored to the top of its layer. The offset of -28 is half its height of 56,
    // so with a centred pivot its upper edge meets the layer's.
    EXPECT_EQ(rect.AnchoredPosition(), Engine::Vector2(236, -28));
    EXPECT_EQ(rect.AnchorMax().y, 1);

    const Handle<Engine::Button> button = toppest.Child(0).Owner().GetComponent<Engine::Button>();
    // The click goes straight to the button, and no frame is stepped before the check. The first
    // click opens the window, and the second must close it, not merely hide it, since IsOpen is
    // what is asked.
    button->OnPointer(Engine::PointerEventKind::Click, {});
    EXPECT_TRUE(Active(WindowConst::WINDOW_GM_COMMOND));
    button->OnPointer(Engine::PointerEventKind::Click, {});
    EXPECT_FALSE(Windows().IsOpen(WindowConst::WINDOW_GM_COMMOND));
}

}  // namespace
}  // namespace Zorlo::Testing
