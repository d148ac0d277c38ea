// Templates (content/templates/NAME.yaml) are edited by hand: any text must give a template or
// an error naming the file, never a crash or an exception that escapes. Templates named by the
// text load from the shipped content. What is accepted is also instantiated once.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Engine* engine = [] {
        eng::Log::SetEcho(false);
        return new eng::Engine();
    }();
    std::string error;
    auto t = eng::SceneBuilder::BuildTemplate(fuzz::Text(data, size), "fuzz", "fuzz.yaml", error);
    if (!t) {
        FUZZ_CHECK(fuzz::NamesFile(error, "fuzz.yaml"));
        eng::Log::Clear();
        return 0;
    }
    eng::GameObject* copy = engine->Instantiate(*t);
    FUZZ_CHECK(copy != nullptr);
    engine->Frame(1 / 60.f);
    engine->DestroyImmediate(copy);
    eng::Log::Clear();
    return 0;
}
