/*
 * Copies the persistent data folder's path into PPath once at start, where the bound field exposes
 * it.
 */
#include "game/menus/PersistanceStoragePath.h"

#include "engine/core/Files.h"
#include "engine/scene/GameObject.h"

void PersistanceStoragePath::Start() { PPath = eng::Files::PersistentDataDir(); }

ENG_REGISTER(PersistanceStoragePath)
void PersistanceStoragePath::Bind(eng::ClassBuilder<PersistanceStoragePath>& c) {
    c.field("PPath", &PersistanceStoragePath::PPath);
}
