// Materials (content/materials/NAME.yaml) are edited by hand: any text must give a material or
// an error naming the file. A texture named by the text loads from the shipped content.
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "fuzz/FuzzCheck.h"

namespace {
bool InRange(const eng::Color& c) {
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 16)) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetEcho(false), true);
    (void)quiet;
    std::string error;
    auto m = eng::Material::Parse(fuzz::Text(data, size), "fuzz", "fuzz.yaml", error);
    if (!m) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
    } else {
        FUZZ_CHECK(InRange(m->color) && InRange(m->emissionColor));
        FUZZ_CHECK(std::isfinite(m->smoothness) && std::isfinite(m->metallic));
    }
    eng::Log::Clear();
    return 0;
}
