/*
 * Builds materials from code, with Create, or from strict YAML, with Load and Parse. Load reads
 * the text for a name and passes it to Parse, which fills a new material key by key and then lets
 * a pattern supply the maps still missing. The loader registered at the end routes asset requests
 * of this kind to Load. A failed parse comes back as null with the reason in the error string.
 */
#include "engine/render/Material.h"

#include <cmath>

#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderYaml.h"

namespace eng {

std::shared_ptr<Material> Material::Create(const std::string& name, Color color, Color emission) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->emissionColor = emission;
    Assets::Add(kAssetKind, name, m);
    return m;
}

std::shared_ptr<Material> Material::Parse(const std::string& text, const std::string& name, const std::string& file,
                                          std::string& error) {
    ContentReader r(file, ContentBudget{.maxBytes = 1u << 20});
    auto m = std::make_shared<Material>();
    m->name = name;
    bool ok = r.Run(error, [&] {
        YAML::Node root = r.Parse(text);
        r.ExpectMap(root, "a material: color, emission, texture, smoothness, metallic, transparent, pattern, normalMap, normalStrength, mapping, tiling");
        for (auto kv : root) {
            std::string k = r.Key(kv.first);
            const YAML::Node& v = kv.second;
            if (k == "color") m->color = renderyaml::Colour(r, v);
            else if (k == "emission") m->emissionColor = renderyaml::Colour(r, v);
            else if (k == "smoothness") m->smoothness = renderyaml::Number(r, v);
            else if (k == "metallic") m->metallic = renderyaml::Number(r, v);
            else if (k == "transparent") m->transparent = r.Bool(v);
            else if (k == "texture" || k == "normalMap") {
                std::string t = r.Text(v, "a texture name");
                std::string why;
                // Assets hands back an untyped pointer; the cast below relies on the kind asked
                // for here.
                auto tex = Assets::Load(Texture::kAssetKind, t, why);
                if (!tex) r.Fail(v, why);
                (k == "texture" ? m->texture : m->normalMap) = TextureRef(t, std::static_pointer_cast<Texture>(tex));
            } else if (k == "pattern") {
                std::string p = r.Text(v, "a pattern name");
                if (!procedural::Known(p)) {
                    std::string all;
                    for (const std::string& n : procedural::Patterns()) all += (all.empty() ? "" : ", ") + n;
                    r.Fail(v, fmt::format("there is no pattern \"{}\" (there are {})", p, all));
                }
                m->pattern = p;
            } else if (k == "normalStrength") {
                float f = renderyaml::Number(r, v);
                // Written as a negated range so that NaN, which fails both comparisons, is refused
                // as well.
                if (!(f >= 0 && f <= 2)) r.Fail(v, "normalStrength is 0 to 2");
                m->normalStrength = f;
            } else if (k == "tiling") {
                float f = renderyaml::Number(r, v);
                // The lower bound is exclusive and the upper inclusive; NaN is refused here too.
                if (!(f > 0.01f && f <= 100)) r.Fail(v, "tiling is above 0.01 and at most 100");
                m->tiling = f;
            } else if (k == "mapping") {
                std::string p = r.Text(v, "uv or world");
                if (p == "uv") m->mapping = Mapping::UV;
                else if (p == "world") m->mapping = Mapping::World;
                else r.Fail(v, "mapping is uv or world");
            } else {
                r.Fail(kv.first, fmt::format("a material has no key \"{}\"", k));
            }
        }
    });
    // Done after the whole map is read, so the order of the keys does not matter. With pattern
    // floorboards and texture wood, the wood stays and only the normal map comes from the pattern.
    if (ok && !m->pattern.empty()) {
        // A pattern fills in the maps the file did not name.
        ProceduralSurface surface = procedural::Surface(m->pattern);
        if (!m->texture) m->texture = TextureRef(surface.albedo->name, surface.albedo);
        if (!m->normalMap) m->normalMap = TextureRef(surface.normal->name, surface.normal);
    }
    // A material half filled before an error is dropped, not returned.
    return ok ? m : nullptr;
}

std::shared_ptr<Material> Material::Load(const std::string& name, std::string& error) {
    std::string path;
    // The path found here goes on to Parse as the file name for its errors.
    auto text = ContentReader::ReadContent("materials", name, ".yaml", "Material", path, error, 1u << 20);
    if (!text) return nullptr;
    return Parse(*text, name, path, error);
}

namespace {
// Initialized for its side effect: the loader is registered during static initialization, with no
// call needed.
const bool registered = [] {
    Assets::RegisterLoader(Material::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return Material::Load(name, error);
    });
    return true;
}();
}  // namespace

}  // namespace eng
