#pragma once
// Scene and template files (YAML). Loading is strict: an unknown class or field, a wrong type
// or a dangling reference is an error naming the file and line.
//
//   settings: {navigation: {agentRadius: 0.3}}      # handed to the engine's systems
//   objects:
//     - name: Door
//       tag: Untagged
//       layer: 0
//       active: true
//       position: [0, 0, 4]
//       rotation: [0, 90, 0]                          # Euler degrees
//       scale: [1, 1, 1]
//       components:
//         - Spinner: {speed: 90, target: Door/Handle}
//       children:
//         - name: Handle
//     - template: Clown                               # an instance of content/templates/Clown.yaml
//       name: ClownEnemy
//       position: [3, 0, 0]
//
// Handles name objects by path from the scene's roots ("Door/Handle"); inside a template file
// paths are relative to its root ("." is the root itself). A handle to a component names the
// object that carries it. Templates and other assets are named by their asset name.
#include <memory>
#include <string>

#include "engine/core/Value.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace eng {

class SceneBuilder {
public:
    static std::unique_ptr<Scene> BuildScene(const std::string& text, const std::string& file, std::string& error,
                                             Value& settings);
    static std::shared_ptr<Template> BuildTemplate(const std::string& text, const std::string& name,
                                                   const std::string& file, std::string& error);
    // Loads content/templates/NAME.yaml (the loader of the "Template" assets).
    static std::shared_ptr<Template> LoadTemplate(const std::string& name, std::string& error);
    // Deep copy of objects, transforms and components with their field values into `dest`.
    // Handles inside the copy are remapped to the copies. With deferActivation the copy's root
    // is left inactive for the caller to activate.
    static GameObject* CloneTree(const GameObject& original, Scene& dest, GameObject* parent, Remap& remap,
                                 bool deferActivation);
};

}  // namespace eng
