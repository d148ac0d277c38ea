#pragma once
// The process-wide interaction flags live with their owners; this is the one question their
// readers ask of them.
#include "game/inventory/NVX_InventoryManager.h"
#include "game/inventory/NVX_RaycastManager.h"
#include "game/kit/NVX_PauseManager.h"

// True while examining, reading, using a monitor, paused or in the inventory: the look, lean,
// flashlight, camera and weapon input stays off meanwhile.
inline bool InteractionBlocksInput() {
    return NVX_RaycastManager::ExaminingObject || NVX_RaycastManager::ReadingPaper ||
           NVX_RaycastManager::UsingSecurityCam || NVX_PauseManager::GamePaused || NVX_InventoryManager::inventoryOpen;
}
