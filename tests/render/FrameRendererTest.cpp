// Draws small worlds built in code through the real window, renderer and screenshot path, and
// checks pixels where they matter; needs a display (xvfb-run gives one), else the checks skip.
#include "app/ProgramMain.h"
#include "app/render/BloomPass.h"
#include "app/render/FontAtlas.h"
#include "app/render/FrameRenderer.h"
#include "app/desktop/GlfwWindow.h"
#include "app/platform/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteVisual.h"
#include "engine/render/Texture.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include "tests/support/TempFolder.h"

#include <stb_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <vector>

namespace pw::app {
namespace {

// The size of the fixture's window and of the pictures draw() returns. The window run and replay
// tests use other sizes, so they sample by their own picture's size or by fixed pixels.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

struct Rgb {
    int r, g, b;
};

// Pixels rows top to bottom, as read back or loaded from a PNG; (x, y) with y from the top.
struct Picture {
    int width = 0;
    int height = 0;
    // Four bytes a pixel with no gap between rows; at() leaves the alpha byte out.
    std::vector<std::uint8_t> rgba;

    // There is no range check, so x and y must lie inside the picture. In a picture 540 wide, (10,
    // 2) starts at byte (2 * 540 + 10) * 4 = 4360.
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    /// Pixels of the box whose brightest channel passes `level`.
    int brightPixels(int x0, int y0, int x1, int y1, int level) const {
        int count = 0;
        // x1 and y1 are left out of the box, so rows 48 to 144 are 96 rows.
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Rgb p = at(x, y);
                if (std::max({p.r, p.g, p.b}) > level) ++count;
            }
        }
        return count;
    }
};

pw::SceneObject& addMesh(pw::World& world, std::shared_ptr<const pw::Mesh> mesh, pw::Vec3 at, pw::Color colour,
                         float outline = 0.0f) {
    pw::SceneObject& o = world.createObject("mesh");
    o.transform().setPosition(at);
    auto& visual = o.addComponent<pw::MeshVisual>();
    visual.mesh = std::move(mesh);
    // Each mesh gets a material of its own, so the colour and outline of one do not reach another.
    // The colour's alpha is what makes a mesh translucent here.
    auto material = std::make_shared<pw::Material>();
    material->setColor(colour);
    material->setFloat("_Outline", outline);
    visual.setSharedMaterial(material);
    return o;
}

pw::UiRect& addRect(pw::World& world, pw::Transform& parent, pw::Vec2 anchorMin, pw::Vec2 anchorMax) {
    pw::SceneObject& o = world.createObject("ui", &parent);
    auto& rect = o.addComponent<pw::UiRect>();
    rect.setAnchors(anchorMin, anchorMax);
    // With no size of its own and no offset, the rectangle spans exactly the part of the parent
    // between its anchors. On 540 by 960, {0.1, 0.05} to {0.9, 0.1} covers x 54 to 486 and 48 to
    // 96 up from the bottom.
    rect.setSizeDelta({0, 0});
    rect.setAnchoredPosition({0, 0});
    return rect;
}

// The camera looks along +z at a red box (left, outlined), a translucent blue sphere (right) and a
// green sprite (top centre); the interface has a bar from 10 % to 90 % of the width at the bottom,
// grey behind a yellow fill of one half, and a white label across the top.
void buildScene(pw::World& world) {
    pw::SceneObject& cameraObject = world.createObject("Main Camera");
    // The tests find their sample pixels through Camera::main, which has to give this camera even
    // when a second, untagged one is in the world.
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 0, -6});
    auto& camera = cameraObject.addComponent<pw::Camera>();
    camera.background = pw::Color{0.1f, 0.12f, 0.2f, 1};

    addMesh(world, pw::Mesh::primitive(pw::PrimitiveShape::Box), {-1.2f, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 0.06f);
    addMesh(world, pw::Mesh::primitive(pw::PrimitiveShape::Sphere), {1.2f, 0, 0}, {0.2f, 0.4f, 1.0f, 0.4f});

    auto texture = std::make_shared<pw::Texture>();
    // Plain white, so the colour on screen is the sprite's tint alone.
    texture->setPixels(2, 2, std::vector<pw::Color32>(4, pw::Color32{255, 255, 255, 255}));
    auto sprite = std::make_shared<pw::Sprite>(texture);
    sprite->pixelsPerUnit = 4.0f;  // half a world unit across
    pw::SceneObject& icon = world.createObject("icon");
    icon.transform().setPosition({0, 2, 0});
    auto& spriteVisual = icon.addComponent<pw::SpriteVisual>();
    spriteVisual.sprite = sprite;
    spriteVisual.color = pw::Color{0.1f, 0.9f, 0.2f, 1};

    pw::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<pw::UiCanvas>();
    pw::UiRect& back = addRect(world, canvas.transform(), {0.1f, 0.05f}, {0.9f, 0.1f});
    back.object().addComponent<pw::UiImage>().color = pw::Color{0.4f, 0.4f, 0.4f, 1};
    pw::UiRect& fill = addRect(world, back.transform(), {0, 0}, {1, 1});
    auto& fillImage = fill.object().addComponent<pw::UiImage>();
    fillImage.color = pw::Color{1.0f, 0.85f, 0.1f, 1};
    fillImage.filled = true;
    // The fill has the same rectangle as the grey back, and the amount cuts it: on a bar from x 54
    // to 486 the yellow ends at 270 and the grey shows from there on.
    fillImage.setFillAmount(0.5f);
    pw::UiRect& title = addRect(world, canvas.transform(), {0.05f, 0.85f}, {0.95f, 0.95f});
    auto& label = title.object().addComponent<pw::UiLabel>();
    label.text = "POSEWISE";
    label.fontSize = 120.0f;
}

class FrameRendererTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests may
        // use the window and renderer without checking them.
        if (!GlfwWindow::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        window = GlfwWindow::open({WIDTH, HEIGHT, "render test", false});
        ASSERT_NE(window, nullptr);
        renderer = std::make_unique<FrameRenderer>(POSEWISE_ASSET_DIR);
        ASSERT_TRUE(renderer->init());
    }

    Picture draw(pw::World& world) {
        // The size is set before the step, so the interface is laid out for it by the time the
        // frame is rendered. Each call moves the world on by one frame, which counts for tests
        // that draw the same world twice.
        world.setScreenSize({WIDTH, HEIGHT});
        world.step(1.0f / 120.0f);
        renderer->render(world, WIDTH, HEIGHT);
        // POSEWISE_RENDER_TEST_OUT=DIR keeps every drawn picture for a look by eye.
        if (const char* out = std::getenv("POSEWISE_RENDER_TEST_OUT")) {
            const auto* test = testing::UnitTest::GetInstance()->current_test_info();
            // The number tells apart the pictures of one test. It starts again at 1 for each test,
            // since each gets a new fixture.
            renderer->screenshot(std::filesystem::path(out) / (std::string(test->name()) + "-" + std::to_string(++drawn) + ".png"));
        }
        return {WIDTH, HEIGHT, renderer->frame().readPixelsTopDown()};
    }

    // Declared before the renderer and so destroyed after it: the renderer goes while its window
    // is still there.
    std::unique_ptr<GlfwWindow> window;
    std::unique_ptr<FrameRenderer> renderer;
    int drawn = 0;
};

TEST_F(FrameRendererTest, BarFillSpriteMeshesAndTextShowWhereTheWorldPutsThem) {
    pw::World world;
    buildScene(world);
    const Picture p = draw(world);
    // The middle of the bar, which lies 5 % to 10 % up from the bottom: 72 pixels up, which is row
    // 888 from the top.
    const int barY = HEIGHT - static_cast<int>(HEIGHT * 0.075f);

    // The samples at 20 %, 80 % and 5 % of the width are x 108, 432 and 27: inside the fill, past
    // its end at 270, and left of the bar's start at 54.
    const Rgb filled = p.at(static_cast<int>(WIDTH * 0.2f), barY);
    EXPECT_GT(filled.r, 220);
    EXPECT_GT(filled.g, 180);
    EXPECT_LT(filled.b, 60) << "the left half of the bar is the yellow fill";
    const Rgb empty = p.at(static_cast<int>(WIDTH * 0.8f), barY);
    // The back's 0.4 grey is 0.4 * 255 = 102.
    EXPECT_NEAR(empty.r, 102, 6);
    EXPECT_NEAR(empty.b, 102, 6) << "the right half shows the grey back";
    const Rgb beside = p.at(static_cast<int>(WIDTH * 0.05f), barY);
    EXPECT_LT(beside.r, 60) << "nothing drawn outside the bar";

    const pw::Vec3 iconAt = pw::Camera::main(world)->worldToScreen({0, 2, 0});
    // worldToScreen counts y up from the bottom and a Picture counts down from the top, hence
    // HEIGHT - 1 - y: a screen y of 0 is row 959.
    const Rgb icon = p.at(static_cast<int>(iconAt.x), HEIGHT - 1 - static_cast<int>(iconAt.y));
    EXPECT_GT(icon.g, 200);
    EXPECT_LT(icon.r, 60) << "the sprite is drawn in its green tint";

    const pw::Vec3 boxAt = pw::Camera::main(world)->worldToScreen({-1.2f, 0, 0});
    const Rgb box = p.at(static_cast<int>(boxAt.x), HEIGHT - 1 - static_cast<int>(boxAt.y));
    EXPECT_GT(box.r, 120);
    EXPECT_LT(box.g, 40) << "the box faces the camera lit red (culling keeps the front faces)";

    const pw::Vec3 sphereAt = pw::Camera::main(world)->worldToScreen({1.2f, 0, 0});
    const Rgb ghost = p.at(static_cast<int>(sphereAt.x), HEIGHT - 1 - static_cast<int>(sphereAt.y));
    // Lighting aside, mixing at alpha 0.4 gives a blue of 0.4 * 255 + 0.6 * 51, about 133. That
    // lies between the two limits, while the bare background's 51 falls below the lower one.
    EXPECT_GT(ghost.b, 90);
    EXPECT_GT(ghost.b, ghost.r + 30);
    EXPECT_LT(ghost.b, 230) << "the translucent sphere mixes with the background";

    // The label's box spans 5 % to 15 % from the top; white glyphs cover some of it, not all.
    const int text = p.brightPixels(0, static_cast<int>(HEIGHT * 0.05f), WIDTH, static_cast<int>(HEIGHT * 0.15f), 200);
    // The label's box is 540 * 96 = 51840 pixels. More than 1036 bright ones show that there is
    // text, and fewer than 25920 that the box is not filled in.
    const int area = WIDTH * static_cast<int>(HEIGHT * 0.1f);
    EXPECT_GT(text, area / 50);
    EXPECT_LT(text, area / 2);
}

TEST_F(FrameRendererTest, OutlineRimsTheMeshOnlyWhileItsValueIsPositive) {
    pw::World world;
    buildScene(world);
    // Just outside the box's left edge (box half-width 0.5 at x = -1.2, hull 0.06 thick).
    const pw::Vec3 rim = pw::Camera::main(world)->worldToScreen({-1.73f, 0, -0.5f});
    // Reads the same pixel from both pictures; neither the camera nor the box moves between them.
    const auto rimPixel = [&](const Picture& p) { return p.at(static_cast<int>(rim.x), HEIGHT - 1 - static_cast<int>(rim.y)); };
    const Rgb outlined = rimPixel(draw(world));
    EXPECT_LT(outlined.b, 30) << "the dark hull, not the background";

    // The sphere already has an outline of 0, so the box is the one mesh this changes.
    for (pw::MeshVisual* v : world.findAll<pw::MeshVisual>()) v->material().setFloat("_Outline", 0.0f);
    const Rgb plain = rimPixel(draw(world));
    // The background's blue is 0.2 * 255 = 51, so the limits of 30 and 40 on either side separate
    // hull from background.
    EXPECT_GT(plain.b, 40) << "background once the outline is off";
}

TEST_F(FrameRendererTest, ASecondCameraDrawsItsViewIntoItsViewportOverTheMainOne) {
    pw::World world;
    buildScene(world);
    // From the left side, into the lower right quarter, cleared to its own green.
    pw::SceneObject& sideObject = world.createObject("Side Camera");
    sideObject.transform().setPosition({-8, 0, 0});
    // A camera looks along +z when unturned; 90 degrees about y points this one along +x, at the
    // shapes.
    sideObject.transform().setRotation(pw::Quat::euler(0, 90, 0));
    auto& side = sideObject.addComponent<pw::Camera>();
    side.background = pw::Color{0.1f, 0.6f, 0.2f, 1};
    // Fractions of the screen with y from the bottom: the right half, from 20 % to 50 % of the
    // height. The bar below and the label above stay clear of it.
    side.projection.viewport = pw::Rect{0.5f, 0.2f, 0.5f, 0.3f};
    const Picture picture = draw(world);
    // Takes fractions like the viewport's. (0.75, 0.35) is the middle of the inset, (0.95, 0.45)
    // is close to its upper right corner, and (0.25, 0.35) is at the same height but outside it.
    const auto at = [&](float x, float y) { return picture.at(static_cast<int>(x * WIDTH), HEIGHT - 1 - static_cast<int>(y * HEIGHT)); };
    const Rgb corner = at(0.95f, 0.45f);
    EXPECT_GT(corner.g, 120) << "the side view's own background";
    EXPECT_LT(corner.r, 60);
    // In the middle of the side view: the red box, the nearer of the two shapes seen end on.
    const Rgb middle = at(0.75f, 0.35f);
    // The box is 6.8 units from this camera and the sphere 9.2, so the box has to cover the
    // sphere.
    EXPECT_GT(middle.r, 120) << "the box, not the background";
    EXPECT_LT(middle.g, 60);
    const Rgb outside = at(0.25f, 0.35f);
    EXPECT_LT(outside.g, 60) << "the main view's dark background beside the inset";
}

// The drawer leaves out the depth pass of a translucent convex mesh: the picture must not change.
// Stretched, turned, outlined and overlapping ghosts, drawn as the shapes are and again as copies
// that claim no convexity (and so get the depth pass), give the same pixels.
TEST_F(FrameRendererTest, ConvexGhostsLookTheSameWithoutTheirDepthPass) {
    // Both worlds are built by this one function, so the meshes' convex flag is the single
    // difference between the two pictures.
    const auto scene = [](pw::World& world, bool convex) {
        pw::SceneObject& cameraObject = world.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 0, -6});
        cameraObject.addComponent<pw::Camera>();
        const auto shape = [convex](pw::PrimitiveShape kind) -> std::shared_ptr<const pw::Mesh> {
            if (convex) return pw::Mesh::primitive(kind);
            // primitive() hands out a pointer to a const mesh, so the flag is cleared on a copy.
            auto copy = std::make_shared<pw::Mesh>(*pw::Mesh::primitive(kind));
            copy->convex = false;
            return copy;
        };
        pw::SceneObject& limb = addMesh(world, shape(pw::PrimitiveShape::Capsule), {0, 0, 0}, {0.4f, 0.7f, 1, 0.35f}, 0.03f);
        limb.transform().setLocalScale({0.6f, 1.4f, 0.6f});
        limb.transform().setRotation(pw::Quat::euler(20, 35, 50));
        addMesh(world, shape(pw::PrimitiveShape::Sphere), {0.4f, 0.6f, -0.2f}, {0.4f, 0.7f, 1, 0.35f}, 0.03f);
        addMesh(world, shape(pw::PrimitiveShape::Box), {-0.5f, -0.7f, 0.3f}, {1, 0.6f, 0.3f, 0.5f});
    };
    pw::World convex, general;
    scene(convex, true);
    scene(general, false);
    const Picture withoutDepthPass = draw(convex);
    const Picture withDepthPass = draw(general);
    ASSERT_EQ(withoutDepthPass.rgba.size(), withDepthPass.rgba.size());
    std::size_t differing = 0;
    // Counts differing bytes, not pixels, and takes alpha in as well. The ASSERT above keeps the
    // index inside both buffers.
    for (std::size_t i = 0; i < withDepthPass.rgba.size(); ++i) differing += withoutDepthPass.rgba[i] != withDepthPass.rgba[i];
    EXPECT_EQ(differing, 0u);
    // Two empty pictures would be equal too, so the centre, where the capsule stands, has to show
    // its blue.
    const Rgb middle = withDepthPass.at(WIDTH / 2, HEIGHT / 2);
    EXPECT_GT(middle.b, middle.r + 30) << "the ghosts are in the picture";
}

// The window's frame is drawn straight into the window's framebuffer, with and without bloom; a
// screenshot draws it off-screen instead. Both must show the same picture (the software GL blends
// text into the window's pixel format with its own rounding: a step of one may differ).
TEST_F(FrameRendererTest, TheWindowShowsWhatTheOffScreenFrameShows) {
    pw::World world;
    buildScene(world);
    auto& volume = world.createObject("volume").addComponent<pw::EffectVolume>();
    world.setScreenSize({WIDTH, HEIGHT});
    // Stepped once by hand instead of through draw(), so that the off-screen and window frames
    // below all show the same moment of the world.
    world.step(1.0f / 120.0f);
    const auto windowPixels = [] {
        std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
        // Framebuffer 0 is the window's own. glReadPixels gives the bottom row first, unlike
        // readPixelsTopDown(), so the comparison below has to turn the rows over.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        return bottomUp;
    };
    // 0 takes the path without bloom and 105 the one with it.
    for (const float intensity : {0.0f, 105.0f}) {
        volume.profile.bloom.intensity = intensity;
        renderer->render(world, WIDTH, HEIGHT);
        // The picture owns a copy of the pixels, so rendering to the window next cannot change
        // what it is compared with.
        const Picture offScreen{WIDTH, HEIGHT, renderer->frame().readPixelsTopDown()};
        renderer->renderToWindow(world, WIDTH, HEIGHT);
        const std::vector<std::uint8_t> shown = windowPixels();
        int differing = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const Rgb a = offScreen.at(x, y);
                // Row y from the top is row HEIGHT - 1 - y of the window's buffer: the top row, 0,
                // is found at 959.
                const std::size_t i = (static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + static_cast<std::size_t>(x)) * 4;
                const auto off = [](int expected, std::uint8_t seen) { return std::abs(expected - static_cast<int>(seen)) > 1; };
                // Adds one for a pixel however many of its channels are off by more than one step.
                differing += off(a.r, shown[i]) || off(a.g, shown[i + 1]) || off(a.b, shown[i + 2]);
            }
        }
        EXPECT_EQ(differing, 0) << "bloom intensity " << intensity;
        const Rgb middle = offScreen.at(WIDTH / 2, HEIGHT / 2);
        // Two all-white pictures would match as well; white sums to 765, over the limit of 750.
        EXPECT_LT(middle.r + middle.g + middle.b, 3 * 250) << "a picture, not a blank";
    }
}

TEST_F(FrameRendererTest, BloomGlowsAroundBrightPartsWithoutWashingOut) {
    // Zero and negative intensities both mean no bloom, and the setting is not used as a factor
    // directly: 105 becomes about 0.826.
    EXPECT_FLOAT_EQ(BloomPass::strengthFor(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(BloomPass::strengthFor(-5.0f), 0.0f);
    EXPECT_NEAR(BloomPass::strengthFor(105.0f), 0.826f, 0.001f);

    pw::World world;
    buildScene(world);
    auto& volume = world.createObject("volume").addComponent<pw::EffectVolume>();
    volume.profile.bloom.intensity = 0.0f;
    const pw::Vec3 near = pw::Camera::main(world)->worldToScreen({0, 1.55f, 0}); // just below the sprite
    const auto nearPixel = [&](const Picture& p) { return p.at(static_cast<int>(near.x), HEIGHT - 1 - static_cast<int>(near.y)); };
    // Drawn before the intensity is raised and kept as a copy, so both pictures can be compared
    // afterwards.
    const Picture dark = draw(world);
    volume.profile.bloom.intensity = 105.0f;
    const Picture glowing = draw(world);

    EXPECT_GT(nearPixel(glowing).g, nearPixel(dark).g + 20) << "light spills beyond the bright sprite";
    const Rgb corner = glowing.at(WIDTH / 2, HEIGHT / 3 + 40);
    // The bare background sums to about 26 + 31 + 51 = 108, so bloom may lift it a little but not
    // wash it out.
    EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the dark background stays dark";
}

TEST_F(FrameRendererTest, ATransitionImageShowsItsPictureInACircleThatGrowsWithItsProgress) {
    pw::World world;
    buildScene(world);
    pw::SceneObject& canvas = *world.findObject("Canvas");
    // Stretched over the whole canvas, so that the corners sampled below lie inside the image.
    pw::UiRect& cover = addRect(world, canvas.transform(), {0, 0}, {1, 1});
    auto& image = cover.object().addComponent<pw::UiImage>();
    image.material = std::make_shared<pw::Material>("Transition");
    auto picture = std::make_shared<pw::Texture>();
    // One magenta pixel: it does not matter which part of the picture is sampled, and nothing else
    // in the scene has this colour.
    picture->setPixels(1, 1, {pw::Color32{255, 0, 255, 255}});
    image.material->setMainTexture(picture);
    const auto magenta = [](Rgb p) { return p.r > 200 && p.g < 60 && p.b > 200; };

    image.material->setFloat("_Progress", 0.0f);
    EXPECT_FALSE(magenta(draw(world).at(WIDTH / 2, HEIGHT / 2))) << "nothing covered at 0";
    image.material->setFloat("_Progress", 0.5f);
    const Picture half = draw(world);
    EXPECT_TRUE(magenta(half.at(WIDTH / 2, HEIGHT / 2))) << "the centre is covered first";
    EXPECT_FALSE(magenta(half.at(4, 4))) << "the corners last";
    // 1.1 is the value a scene transition ends on, so at this point the circle has to reach past
    // the corners.
    image.material->setFloat("_Progress", 1.1f);
    const Picture whole = draw(world);
    EXPECT_TRUE(magenta(whole.at(4, 4)) && magenta(whole.at(WIDTH - 5, HEIGHT - 5))) << "all of it at the end";
}

TEST_F(FrameRendererTest, FadeGroupAlphaFadesTheInterfaceBranch) {
    pw::World world;
    buildScene(world);
    const int barX = static_cast<int>(WIDTH * 0.2f), barY = HEIGHT - static_cast<int>(HEIGHT * 0.075f);
    const int solid = draw(world).at(barX, barY).r;
    // The group sits on the canvas while the yellow fill is two levels below it, so the alpha has
    // to carry down through the grey back.
    world.findObject("Canvas")->addComponent<pw::FadeGroup>().alpha = 0.0f;
    const int faded = draw(world).at(barX, barY).r;
    EXPECT_GT(solid, 220);
    // With the bar gone the background shows, whose red is about 26.
    EXPECT_LT(faded, 60) << "a group at alpha 0 hides the bar";
}

// A damaged font in the assets (random bytes, or cut short) falls back on the system's font with one
// line; handed to the rasteriser as it was, it crashed the game.
TEST(FontAtlasLoad, ADamagedFontFallsBackOnTheSystemFont) {
    if (!GlfwWindow::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    const auto window = GlfwWindow::open({64, 64, "font test", false});
    ASSERT_NE(window, nullptr);
    const pw::test::TempFolder temp("posewise-font");
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Also stops the test when the system font cannot be read, as the string is then empty.
    ASSERT_GT(whole.size(), 2000u);
    std::string noise(5000, '\0');
    // Computed from the index instead of drawn at random, so each run tests the same bytes.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The first sample begins as a real font and breaks off; the second does not even begin as
    // one.
    for (const std::string& bytes : {whole.substr(0, 2000), noise}) {
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before the atlas loads it.
        std::ofstream(temp / "Interface.ttf", std::ios::binary | std::ios::trunc) << bytes;
        // Cleared for each sample, so that the counts below belong to this load alone.
        pw::Log::clear();
        FontAtlas font;
        EXPECT_TRUE(font.load(temp / "Interface.ttf"));
        EXPECT_TRUE(font.loaded());
        // A positive width shows that the fallback font really has glyphs to measure.
        EXPECT_GT(font.lineWidth("Level 1", 32.0f), 0.0f);
        EXPECT_EQ(pw::Log::lines().size(), 1u);
        EXPECT_EQ(pw::Log::count("render: [font " + (temp / "Interface.ttf").string() + "] cannot be used (damaged font: "), 1u);
    }
}

TEST(WindowRun, ScreenshotOptionWritesThePictureOfTheLastFrameAtTheGivenSize) {
    if (!GlfwWindow::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    const pw::test::TempFolder temp("posewise-render-test");
    const std::filesystem::path file = temp / "shot.png";
    const char* argv[] = {"posewise", "--frames", "3", "--size", "360x640", "--screenshot", file.c_str()};
    const CommandLineResult parsed = parseCommandLine(argv);
    // Has to be fatal, since std::get throws when the result holds something other than options.
    ASSERT_TRUE(std::holds_alternative<CommandLineOptions>(parsed));
    const int code = runWindow(std::get<CommandLineOptions>(parsed), POSEWISE_ASSET_DIR,
                               [](pw::World& world, pw::StartSteps& steps) {
                                   // buildScene returns nothing, so the comma operator is what
                                   // makes the step yield true.
                                   steps.add("scene", [&world] { return buildScene(world), true; });
                               });
    ASSERT_EQ(code, 0);
    int width = 0, height = 0, channels = 0;
    // The 4 asks for four channels whatever the file holds, which matches the layout Picture
    // reads.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << file;
    const Picture p{width, height, std::vector<std::uint8_t>(pixels, pixels + width * height * 4)};
    stbi_image_free(pixels);
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 640);
    // Scaled to this picture: x 72 and row 592 of 360 by 640, inside a fill that runs from x 36 to
    // 180.
    const Rgb filled = p.at(static_cast<int>(width * 0.2f), height - static_cast<int>(height * 0.075f));
    EXPECT_GT(filled.r, 220) << "the bar's fill, at the new size";
}

} // namespace
} // namespace pw::app

namespace pw::app {
namespace {

// A replay of the shipped game played into the window: its screenshot lines write what the window
// shows. The title carries its text; after a drag the round shows the handle icons and a bar
// whose fill starts at its left end.
TEST(WindowReplay, TitleAndRoundAfterADragShowTextHandlesAndTheBar) {
    if (!GlfwWindow::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
    const pw::test::TempFolder temp("posewise-window-replay");
    const std::filesystem::path folder = temp.path();
    const std::filesystem::path script = folder / "shots.replay";
    // The title is shot before the tap that leaves it, and the round after the drag has been
    // released. The unnamed stream closes with the statement, so the script is complete when the
    // game reads it.
    std::ofstream(script) << "wait 3\nscreenshot " << (folder / "title.png").string() << "\ntap BtnTapToPlay\nwait 3s\n"
                          << "press \"Drag Control LeftHand\"\ndrag-by -40 60 20\nrelease\nwait 60\n"
                          << "screenshot " << (folder / "round.png").string() << "\n";
    // A new folder holds no saved progress, so the title shows the first level. The string needs a
    // name because args keeps a pointer into it.
    const std::string data = (folder / "data").string();
    const char* args[] = {"posewise", "--assets", POSEWISE_ASSET_DIR, "--replay", script.c_str(), "--fixed-step",
                          "--size", "270x480", "--data-dir", data.c_str()};
    std::ostringstream out, err;
    ASSERT_EQ(runMain(args, out, err), 0) << err.str();
    const auto load = [](const std::filesystem::path& file) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
        // If the file is missing, pixels is null and the width stays 0, so the width checks below
        // stop the test before at() could read the empty vector.
        Picture p{width, height, pixels ? std::vector<std::uint8_t>(pixels, pixels + width * height * 4) : std::vector<std::uint8_t>{}};
        stbi_image_free(pixels);
        return p;
    };
    const auto whiteIn = [](const Picture& p, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Asks for all three channels, unlike brightPixels, so a yellow fill or a blue sky
                // does not count as white.
                const Rgb c = p.at(x, y);
                if (c.r > 235 && c.g > 235 && c.b > 235) ++count;
            }
        }
        return count;
    };
    const Picture title = load(folder / "title.png");
    const Picture round = load(folder / "round.png");
    ASSERT_EQ(title.width, 270);
    ASSERT_EQ(round.width, 270);
    // White text on the title's dark panel: fewer bright edge pixels than over the sky.
    EXPECT_GT(whiteIn(title, 60, 45, 210, 85), 50) << "the title's \"Level 1\"";
    EXPECT_GT(whiteIn(round, 20, 100, 250, 400), 300) << "the handle icons";
    // Both samples lie on row 54, so they differ only in how far along the bar they are.
    const Rgb fillStart = round.at(73, 54);
    const Rgb barEnd = round.at(196, 54);
    EXPECT_GT(fillStart.r, 200) << "the bar's fill from its left end";
    EXPECT_LT(barEnd.r, 120) << "the bar's empty right end";
}

} // namespace
} // namespace pw::app
