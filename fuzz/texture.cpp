// PNG and JPEG textures come from outside the project's own tools. Through the texture loader
// (the file in content/textures, its size read first, the pixels decoded when first asked for)
// any bytes must give a texture of the size it claims or be refused with a reason.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        eng::Log::SetEcho(false);
        char pattern[] = "/tmp/fuzz-texture-XXXXXX";
        std::string d = mkdtemp(pattern);
        eng::Files::MakeDirs(d + "/textures");
        eng::Files::SetContentDir(d);
        return d;
    }();
    const std::string path = dir + "/textures/fuzz.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::string error;
    auto t = eng::Texture::Load("fuzz", error);
    if (!t) {
        FUZZ_CHECK(!error.empty());
        eng::Log::Clear();
        return 0;
    }
    FUZZ_CHECK(t->width >= 1 && t->height >= 1 && t->width <= 8192 && t->height <= 8192);
    const auto& px = t->Pixels();
    FUZZ_CHECK(px.empty() || px.size() == size_t(t->width) * size_t(t->height) * 4);
    eng::Log::Clear();
    return 0;
}
