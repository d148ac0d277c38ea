#pragma once
// A template: an object hierarchy held outside any scene, copied by Instantiate. Templates are
// assets of kind "Template", loaded from content/templates/NAME.yaml.
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/scene/Scene.h"

namespace eng {

class Template {
public:
    static constexpr const char* kAssetKind = "Template";
    Template(std::string name, std::unique_ptr<Scene> holder, GameObject* root)
        : name_(std::move(name)), holder_(std::move(holder)), root_(root) {}
    const std::string& name() const { return name_; }
    GameObject& root() const { return *root_; }
    Scene& holder() const { return *holder_; }

private:
    std::string name_;
    std::unique_ptr<Scene> holder_;
    GameObject* root_;
};

using TemplateRef = AssetRef<Template>;

}  // namespace eng
