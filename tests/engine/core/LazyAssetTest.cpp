#include "engine/core/LazyAsset.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace pw {
namespace {

// The reference loads through its library on first use, tells a wrong kind in one line, and reads
// as an error (not as a dangling library) once the library is gone.
TEST(LazyAssetTest, LoadsOnFirstUseRefusesAWrongKindAndOutlivesItsLibrary) {
    auto prefab = std::make_shared<Template>();
    std::optional<LazyAsset<Template>> kept, wrong;
    {
        AssetLibrary library;
        int loads = 0;
        library.setLoader([&loads, prefab](std::string_view path, std::string& error) -> std::shared_ptr<Asset> {
            ++loads;
            if (path == "templates/level.json") return prefab;
            if (path == "sprites/disc.json") return std::make_shared<Sprite>();
            error = "no such file";
            return nullptr;
        });
        kept.emplace(LazyAssetSource("templates/level.json", library.handle()));
        wrong.emplace(LazyAssetSource("sprites/disc.json", library.handle()));
        EXPECT_EQ(loads, 0) << "nothing read before the first use";
        std::string error;
        EXPECT_EQ(kept->get(error), prefab) << error;
        EXPECT_EQ(kept->get(error), prefab);
        EXPECT_EQ(loads, 1) << "read once, then kept by the library";
        EXPECT_EQ(wrong->get(error), nullptr);
        EXPECT_EQ(error, "assets: [sprites/disc.json] is not of the needed kind");
        // Without a checker, a check is a load: never kinder than one.
        EXPECT_FALSE(library.check("templates/none.json", error));
        EXPECT_EQ(error, "no such file");
    }
    std::string error;
    EXPECT_EQ(kept->get(error), nullptr);
    EXPECT_EQ(error, "assets: [templates/level.json] cannot be read: the world that named it is gone");
    EXPECT_EQ(LazyAsset<Template>(prefab).get(error), prefab) << "an asset given in code needs no library";
    EXPECT_FALSE(LazyAsset<Template>());
}

} // namespace
} // namespace pw
