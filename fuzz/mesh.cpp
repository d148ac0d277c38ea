// Mesh recipes (content/meshes/NAME.yaml) are edited by hand: any text must give a mesh the
// renderer can draw or an error naming the file. Parts may name the shipped recipes.
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "fuzz/FuzzCheck.h"

namespace {
bool Finite(const eng::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetEcho(false), true);
    (void)quiet;
    std::string error;
    auto mesh = eng::Mesh::FromRecipe(fuzz::Text(data, size), "fuzz", "fuzz.yaml", error);
    if (!mesh) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
        eng::Log::Clear();
        return 0;
    }
    const size_t n = mesh->vertices.size();
    FUZZ_CHECK(n > 0);
    FUZZ_CHECK(mesh->normals.size() == n && mesh->uv.size() == n && mesh->colors.size() == n);
    FUZZ_CHECK(mesh->indices.size() % 3 == 0);
    for (uint32_t i : mesh->indices) FUZZ_CHECK(i < n);
    for (size_t i = 0; i < n; ++i) FUZZ_CHECK(Finite(mesh->vertices[i]) && Finite(mesh->normals[i]));
    eng::Log::Clear();
    return 0;
}
