#include "game/menus/DontDestroyOnLoad.h"

#include "engine/scene/Engine.h"

// No using-directive here: the engine has a free function of this class's name.
void DontDestroyOnLoad::Awake() { ::eng::Engine::Current().DontDestroyOnLoad(&gameObject()); }

ENG_REGISTER(DontDestroyOnLoad)
void DontDestroyOnLoad::Bind(::eng::ClassBuilder<DontDestroyOnLoad>&) {}
