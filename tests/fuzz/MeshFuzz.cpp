// Arbitrary bytes as a mesh file (.glb), loaded by the asset files' loader as the game loads its
// body: a mesh or an error, never a crash or a hang.
//   posewise_mesh_fuzz tests/fuzz/corpus/mesh

#include "engine/EngineAssetKinds.h"
#include "engine/assets/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// In memory where the machine has such a folder: the input is written once per run, and a disk's
// truncate (with discard) costs more than the whole load.
std::filesystem::path assetsFolder() {
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    std::string pattern = (base / "posewise-mesh-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "meshes");
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        pw::registerEngineAssetKinds();
        pw::Log::setEcho(false);
        return assetsFolder();
    }();
    // One world for the run: the loader the library calls on a miss, called straight, so that
    // nothing is kept from one input to the next.
    static pw::World world;
    static const std::shared_ptr<pw::AssetFiles> files = pw::AssetFiles::install(world, folder);
    {
        std::ofstream input(folder / "meshes" / "input.glb", std::ios::binary | std::ios::trunc);
        input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const auto mesh = std::dynamic_pointer_cast<pw::Mesh>(files->load("meshes/input.glb", error));
    if (!mesh && error.empty()) std::abort();
    pw::Log::clear();
    return 0;
}
