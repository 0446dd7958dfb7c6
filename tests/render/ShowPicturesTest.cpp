// The shipped game played by the autoplay in the window, judged from its own pictures at 540x960:
// the tap button and its line readable, the settings cog readable on every background, the win's
// peak with confetti of several colours over the pose and the pose standing out from the sky, and a
// rotate level's completion without the pose mirrored beside its target. Needs a display (xvfb).

#include "app/ProgramMain.h"
#include "app/desktop/GlfwWindow.h"
#include "tests/support/TempFolder.h"

#include <stb_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace pw::app {
namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// The interface's reference is 1080 x 1920, matched on the height.
constexpr float UI_SCALE = HEIGHT / 1920.0f;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Shot load(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    Shot s{w, h, pixels ? std::vector<std::uint8_t>(pixels, pixels + static_cast<std::ptrdiff_t>(w) * h * 4) : std::vector<std::uint8_t>{}};
    stbi_image_free(pixels);
    return s;
}

// Relative luminance and the contrast ratio between two colours, as the readability guidelines define them.
double luminance(Rgb c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Box {
    int x0, y0, x1, y1;
};

/// A box of the interface's reference units (centre from the bottom-centre or top-left anchor) in pixels.
Box bottomCentre(float cx, float fromBottom, float w, float h) {
    const float x = WIDTH / 2.0f + cx * UI_SCALE, y = HEIGHT - fromBottom * UI_SCALE;
    return {static_cast<int>(x - w * UI_SCALE / 2), static_cast<int>(y - h * UI_SCALE / 2), static_cast<int>(x + w * UI_SCALE / 2),
            static_cast<int>(y + h * UI_SCALE / 2)};
}

std::vector<double> luminances(const Shot& s, Box b) {
    std::vector<double> out;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) out.push_back(luminance(s.at(x, y)));
    std::sort(out.begin(), out.end());
    return out;
}

/// Text (or a glyph) on a plain ground: the ground is the box's usual luminance, the marks its far
/// end (the 1st percentile from the side away from the ground: the strokes' cores, not their edges).
double markContrast(const Shot& s, Box b) {
    const std::vector<double> l = luminances(s, b);
    const double ground = l[l.size() / 2];
    const double dark = l[l.size() / 100], light = l[l.size() - 1 - l.size() / 100];
    return std::max(contrast(ground, dark), contrast(ground, light));
}

void hsv(Rgb c, double& h, double& sat, double& v) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    v = hi;
    sat = hi > 0 ? (hi - lo) / hi : 0;
    if (hi == lo) h = 0;
    else if (hi == r) h = std::fmod(60.0 * (g - b) / (hi - lo) + 360.0, 360.0);
    else if (hi == g) h = 60.0 * (b - r) / (hi - lo) + 120.0;
    else h = 60.0 * (r - g) / (hi - lo) + 240.0;
}

/// The body's own orange showing: on a matched pose the target's translucent blue covers it.
bool bodyOrange(Rgb c) {
    double h, s, v;
    hsv(c, h, s, v);
    return s > 0.4 && v > 0.4 && h > 11 && h < 43;
}

class ShowPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!GlfwWindow::displayAvailable()) return;
        folder = new pw::test::TempFolder("posewise-show-pictures");
        const std::string shots = (folder->path() / "shots").string(), data = (folder->path() / "data").string();
        std::filesystem::create_directories(shots);
        const char* args[] = {"posewise", "--assets", POSEWISE_ASSET_DIR, "--autoplay", "--levels", "3", "--shots", shots.c_str(),
                              "--fixed-step", "--size", "540x960", "--data-dir", data.c_str()};
        std::ostringstream out, err;
        code = runMain(args, out, err);
        errors = err.str();
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        if (!GlfwWindow::displayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        ASSERT_EQ(code, 0) << errors;
    }
    static Shot shot(const std::string& name) { return load(folder->path() / "shots" / (name + ".png")); }

    static inline pw::test::TempFolder* folder = nullptr;
    static inline int code = -1;
    static inline std::string errors;
};

TEST_F(ShowPictures, TheTapButtonAndItsLineRead) {
    const Shot tap = shot("level1-tap");
    ASSERT_EQ(tap.width, WIDTH);
    // "Tap!" on the button (520 x 150 at 200 from the bottom), the line on its panel above it.
    EXPECT_GE(markContrast(tap, bottomCentre(0, 200, 300, 110)), 4.5);
    EXPECT_GE(markContrast(tap, bottomCentre(0, 350, 800, 70)), 4.5);
}

// The cog sits on its own disc in the top-left corner over the sky, the ground and the win's sky.
TEST_F(ShowPictures, TheCogReadsOnEveryBackground) {
    for (const char* name : {"level1-title", "level1-posing", "level1-win", "level1-tap", "level1-complete"}) {
        SCOPED_TRACE(name);
        const Shot s = shot(name);
        ASSERT_EQ(s.width, WIDTH);
        const int c = static_cast<int>(65 * UI_SCALE), half = static_cast<int>(36 * UI_SCALE / 2);
        EXPECT_GE(markContrast(s, {c - half, c - half, c + half, c + half}), 3.0);
    }
}

TEST_F(ShowPictures, TheWinsPeakShowsConfettiOfSeveralColoursOverAPoseThatStandsOut) {
    const Shot win = shot("level1-win");
    ASSERT_EQ(win.width, WIDTH);
    // Where the pose stands: the middle of the picture.
    const Box pose{WIDTH / 5, HEIGHT / 5, WIDTH * 4 / 5, HEIGHT * 4 / 5};
    std::array<int, 6> hues{};  // saturated pixels by sixths of the colour wheel
    for (int y = pose.y0; y < pose.y1; ++y) {
        for (int x = pose.x0; x < pose.x1; ++x) {
            double h, s, v;
            hsv(win.at(x, y), h, s, v);
            if (s > 0.5 && v > 0.5) ++hues[static_cast<std::size_t>(h / 60.0) % 6];
        }
    }
    const auto coloured = std::count_if(hues.begin(), hues.end(), [](int n) { return n > 150; });
    EXPECT_GE(coloured, 4) << hues[0] << " " << hues[1] << " " << hues[2] << " " << hues[3] << " " << hues[4] << " " << hues[5];
    // The sky at the bloom's peak, beside the head, and the pose's head itself.
    const double sky = luminances(win, {20, 150, 100, 230})[40 * 80 / 2];
    const Box head{WIDTH / 2 - 12, static_cast<int>(HEIGHT * 0.26), WIDTH / 2 + 12, static_cast<int>(HEIGHT * 0.28)};
    const std::vector<double> headLight = luminances(win, head);
    EXPECT_GE(contrast(sky, headLight[headLight.size() / 2]), 3.0);
}

// Level 3 turns the pose at the tap: its target turns with it, so no orange body shows beside it.
TEST_F(ShowPictures, ARotateLevelsCompletionShowsNoMirroredPose) {
    for (const char* name : {"level1-complete", "level3-complete"}) {
        SCOPED_TRACE(name);
        const Shot s = shot(name);
        ASSERT_EQ(s.width, WIDTH);
        int orange = 0;
        for (int y = HEIGHT * 3 / 10; y < HEIGHT * 85 / 100; ++y)
            for (int x = WIDTH / 5; x < WIDTH * 4 / 5; ++x) orange += bodyOrange(s.at(x, y));
        EXPECT_LT(orange, 800) << "a mirrored pose shows thousands of its own pixels apart from its target";
    }
}

} // namespace
} // namespace pw::app
