// Scene files are edited by hand: any text must give a scene or an error naming the file, never
// a crash or an exception that escapes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Components may look for the engine while they are built; templates load from the real content.
    static eng::Engine* engine = [] {
        eng::Log::SetEcho(false);
        return new eng::Engine();
    }();
    (void)engine;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    eng::Value settings;
    auto scene = eng::SceneBuilder::BuildScene(text, "fuzz.yaml", error, settings);
    if (!scene && error.rfind("fuzz.yaml:", 0) != 0) std::abort();   // an error always names the file
    eng::Log::Clear();
    return 0;
}
