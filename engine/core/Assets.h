/*
 * Gives typed access to assets stored as untyped shared pointers: Assets finds them by kind and
 * name, AssetRef pairs a name with the loaded pointer, and TypeTraits lets reflection read, set
 * and copy such a field. The kind string is the one link between a stored pointer and its class.
 */
#pragma once
// Named assets (clips, textures, sprites, meshes, materials, templates), loaded on first use
// by the loader registered for their kind and cached by name.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"

namespace eng {

class Assets {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& name, std::string& error)>;
    static void RegisterLoader(const std::string& kind, Loader loader);
    static std::shared_ptr<void> Load(const std::string& kind, const std::string& name, std::string& error);
    static void Add(const std::string& kind, const std::string& name, std::shared_ptr<void> asset);
    static void ClearCache();
    // The cast is unchecked, so what a loader or Add supplies under T::kAssetKind must be a T. A
    // failure gives null and drops the reason.
    template <class T> static std::shared_ptr<T> Get(const std::string& name) {
        std::string error;
        return std::static_pointer_cast<T>(Load(T::kAssetKind, name, error));
    }
};

// A field that names an asset. Each asset class defines `static constexpr const char* kAssetKind`.
template <class T>
struct AssetRef {
    std::string name;
    std::shared_ptr<T> ptr;
    AssetRef() = default;
    AssetRef(std::string n, std::shared_ptr<T> p) : name(std::move(n)), ptr(std::move(p)) {}
    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    explicit operator bool() const { return ptr != nullptr; }
    // Keeps the name even when the load fails and ptr stays null; the reflected getter then reads
    // such a reference as None.
    static AssetRef Named(const std::string& n) { return AssetRef(n, Assets::Get<T>(n)); }
};

template <class T>
struct TypeTraits<AssetRef<T>> {
    static TypeInfo Make() {
        TypeInfo t{};
        t.kind = TypeKind::Asset;
        t.assetKind = T::kAssetKind;
        t.name = std::string("Asset<") + T::kAssetKind + ">";
        t.get = [](const void* s) {
            auto* a = static_cast<const AssetRef<T>*>(s);
            return a->ptr ? Value(a->name) : Value();
        };
        t.set = [](void* s, const Value& v, std::string& e) {
            auto* a = static_cast<AssetRef<T>*>(s);
            if (v.kind == Value::Kind::None) {
                *a = {};
                return true;
            }
            if (v.kind != Value::Kind::String && v.kind != Value::Kind::Name) {
                e = fmt::format("expected the name of a {}", T::kAssetKind);
                return false;
            }
            // Loads before it assigns, so a failed name leaves the field as it was.
            auto p = Assets::Load(T::kAssetKind, v.s, e);
            if (!p) return false;
            *a = AssetRef<T>(v.s, std::static_pointer_cast<T>(p));
            return true;
        };
        // The copy shares the loaded asset instead of duplicating it.
        t.copy = [](void* d, const void* s, const Remap&) { *static_cast<AssetRef<T>*>(d) = *static_cast<const AssetRef<T>*>(s); };
        return t;
    }
};

}  // namespace eng
