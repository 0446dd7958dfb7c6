// Arbitrary bytes as a mesh file (.glb), loaded through the world's asset library as the game loads
// its body: a mesh or an error, never a crash or a hang.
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

std::filesystem::path assetsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "posewise-mesh-fuzz-XXXXXX").string();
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
    {
        std::ofstream input(folder / "meshes" / "input.glb", std::ios::binary | std::ios::trunc);
        input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    pw::World world;
    pw::AssetFiles::install(world, folder);
    std::string error;
    const std::shared_ptr<pw::Mesh> mesh = world.assets().get<pw::Mesh>("meshes/input.glb", error);
    if (!mesh && error.empty()) std::abort();
    pw::Log::clear();
    return 0;
}
