// Writes arbitrary bytes as an asset file and loads it through the world's asset library, with every
// engine and game kind registered; a template or a scene it makes is then built. Whatever the
// bytes, loading gives an error or an asset, never a crash or a hang.
//   posewise_asset_fuzz -max_len=4096 tests/fuzz/corpus/asset

#include "engine/assets/AssetFiles.h"
#include "engine/assets/DataTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"
#include "game/GameComponents.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <string_view>

namespace pw {
namespace {

enum class Mode { Off, Slow, Fast };

} // namespace

template <>
struct EnumNames<Mode> {
    static constexpr std::pair<std::string_view, Mode> values[] = {
        {"Off", Mode::Off}, {"Slow", Mode::Slow}, {"Fast", Mode::Fast}};
};

namespace {

// One of every kind of field, so that the codecs see the bytes too.
class Gadget final : public Component {
public:
    bool on = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Mode mode = Mode::Off;
    Vec3 offset{};
    Quat turn{};
    Color tint{};
    std::vector<int> steps;
    Ref<Transform> target;
    Ref<Gadget> peer;
    std::shared_ptr<const Template> spawn;
};

class Record final : public DataAsset {
public:
    int gold = 0;
    std::vector<float> weights;
};

void registerTypes() {
    ComponentTypes::global()
        .add<Gadget>("Gadget")
        .field("on", &Gadget::on)
        .field("count", &Gadget::count)
        .field("speed", &Gadget::speed)
        .field("label", &Gadget::label)
        .field("mode", &Gadget::mode)
        .field("offset", &Gadget::offset)
        .field("turn", &Gadget::turn)
        .field("tint", &Gadget::tint)
        .field("steps", &Gadget::steps)
        .field("target", &Gadget::target)
        .field("peer", &Gadget::peer)
        .field("spawn", &Gadget::spawn);
    DataTypes::global().add<Record>("Record").field("gold", &Record::gold).field("weights", &Record::weights);
}

} // namespace
} // namespace pw

namespace {

// One folder for the whole run: the input file, and a texture the seed sprites refer to.
std::filesystem::path assetsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "posewise-asset-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "fuzz");
    std::filesystem::create_directories(folder / "textures");
    std::ofstream(folder / "textures" / "Handle.json") << R"({"kind": "texture", "width": 1, "height": 1, "pixels": ["#FFFFFF"]})";
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        GameAssets::Scripts::RegisterGameComponents();
        pw::registerTypes();
        pw::Log::setEcho(false);
        return assetsFolder();
    }();
    {
        std::ofstream input(folder / "fuzz" / "input.json", std::ios::binary | std::ios::trunc);
        input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pw::World world;
    pw::AssetFiles::install(world, folder);
    std::string error;
    const std::shared_ptr<pw::Asset> loaded = world.assets().get("fuzz/input.json", error);
    if (auto made = std::dynamic_pointer_cast<pw::Template>(loaded)) {
        (void)pw::instantiate(world, *made);
    } else if (auto scene = std::dynamic_pointer_cast<pw::SceneFile>(loaded)) {
        (void)pw::buildRoots(world, scene->roots, "fuzz/input.json");
    }
    pw::Log::clear();
    return 0;
}
