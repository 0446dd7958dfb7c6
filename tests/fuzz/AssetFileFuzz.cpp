// Feeds arbitrary bytes to the asset file reader and, when they make a template or a scene, builds
// it. Whatever the bytes, the reader must return an error or an asset, never crash or hang.
//   posewise_asset_fuzz -max_len=4096 tests/fuzz/corpus

#include "engine/assets/AssetFiles.h"
#include "engine/assets/DataTypes.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cstddef>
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        pw::registerTypes();
        pw::Log::setEcho(false);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pw::World world;
    // No files behind it: references to other assets fail like missing files do.
    pw::AssetFiles files(world, "/nonexistent-posewise-assets");
    pw::Result<std::shared_ptr<pw::Asset>> loaded = files.loadText("fuzz/input.json", text);
    if (loaded) {
        if (auto made = std::dynamic_pointer_cast<pw::Template>(*loaded)) {
            (void)pw::instantiate(world, *made);
        } else if (auto scene = std::dynamic_pointer_cast<pw::SceneFile>(*loaded)) {
            (void)pw::buildRoots(world, scene->roots, "fuzz/input.json");
        }
    }
    pw::Log::clear();
    return 0;
}
