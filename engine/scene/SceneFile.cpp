/*
 * Turns YAML text into scenes and templates, and copies object trees. Building takes two steps:
 * BuildObject creates objects and components while AddComponents queues their field values, then
 * ResolvePending converts and stores these once the whole hierarchy exists, so a field may refer
 * to an object written later. A nested template is loaded through Assets, which comes back to
 * BuildTemplate, and is then placed with CloneTree. Errors go through the reader's Fail, which the
 * code relies on not to return; Run reports them to the caller.
 */
#include "engine/scene/SceneFile.h"

#include <charconv>
#include <cstdlib>
#include <set>

#include "engine/core/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"

namespace eng {
namespace {

// A field value waiting for the hierarchy to be complete. The component belongs to its game
// object, so the holder scene must outlive the entry.
struct Pending {
    Component* component;
    const FieldInfo* field;
    YAML::Node node;
};

struct Ctx {
    ContentReader r;
    Scene* holder = nullptr;
    GameObject* templateRoot = nullptr;   // set while building a template: paths are relative to it
    bool isTemplate = false;
    std::vector<Pending> pending;
};

// Names of the templates being built at this moment, shared by the nested BuildTemplate calls. It
// detects both cycles and excessive depth.
std::set<std::string>& LoadingTemplates() {
    static std::set<std::string> s;
    return s;
}

// The whole text must be a number that fits an int: "12px" fails because parsing stops before the
// end, and "3000000000" fails as out of range.
bool ParseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    out = float(d);
    // A value such as 1e39 fits a double but not a float, so finiteness is tested after the
    // narrowing. This also refuses "inf" and "nan".
    return std::isfinite(out);
}

float Number(const Ctx& ctx, const YAML::Node& n) { return ctx.r.Float(n); }

// Converts a node that has no declared field type, such as scene settings or a call's arg, by
// judging its form alone.
Value Generic(const Ctx& ctx, const YAML::Node& n) {
    if (!n || n.IsNull()) return {};
    if (n.IsScalar()) {
        const std::string& s = n.Scalar();
        if (n.Tag() == "!") return Value(s);   // quoted: always text
        if (s == "true") return Value(true);
        if (s == "false") return Value(false);
        int i;
        // Integers are tried before floats, so 3 stays an int while 3.5 becomes a float. An
        // integer too large for int also falls through to float.
        if (ParseInt(s, i)) return Value(i);
        float f;
        if (ParseFloat(s, f)) return Value(f);
        return Value(s);
    }
    if (n.IsSequence()) {
        // Lists of two to four numbers become vectors: [1, 2, 3] is a Vec3, while [1] and [1, 2,
        // 3, 4, 5] stay lists. A single non-numeric element also keeps it a list.
        bool numbers = n.size() >= 2 && n.size() <= 4;
        for (auto e : n) {
            float f;
            if (!e.IsScalar() || !ParseFloat(e.Scalar(), f)) numbers = false;
        }
        if (numbers) {
            Vec4 v(0);
            for (size_t k = 0; k < n.size(); ++k) v[int(k)] = Number(ctx, n[k]);
            if (n.size() == 2) return Value(Vec2(v));
            if (n.size() == 3) return Value(Vec3(v));
            return Value(v);
        }
        std::vector<Value> items;
        for (auto e : n) items.push_back(Generic(ctx, e));
        return Value::List(std::move(items));
    }
    Value rec;
    rec.kind = Value::Kind::Record;
    for (auto kv : n) rec.fields.push_back({ctx.r.Key(kv.first), Generic(ctx, kv.second)});
    return rec;
}

// Finds the object a path refers to, or fails at the node. In a template the search starts at its
// root, where an empty path or "." means the root itself; in a scene it covers the whole holder,
// inactive objects included.
GameObject* ResolvePath(const Ctx& ctx, const YAML::Node& n, const std::string& path) {
    if (ctx.templateRoot) {
        if (path.empty() || path == ".") return ctx.templateRoot;
        Transform* t = ctx.templateRoot->transform().Find(path);
        if (!t) ctx.r.Fail(n, fmt::format("no object at \"{}\" inside the template", path));
        return t->gameObject();
    }
    GameObject* g = ctx.holder->FindPath(path, true);
    if (!g) ctx.r.Fail(n, fmt::format("no object at path \"{}\"", path));
    return g;
}

// Converts a node to the form the field's declared type calls for. A null node gives empty text
// for String, an empty Value for Object and Asset, and an empty list for List and Event; the other
// kinds reject it.
Value ToValue(const Ctx& ctx, const YAML::Node& n, const TypeInfo* t) {
    auto scalar = [&](const char* what) -> const std::string& {
        if (!n.IsScalar()) ctx.r.Fail(n, fmt::format("expected {} for a field of type {}", what, t->name));
        return n.Scalar();
    };
    auto vec = [&](size_t count) {
        if (!n.IsSequence() || n.size() != count) ctx.r.Fail(n, fmt::format("expected a list of {} numbers for {}", count, t->name));
        Vec4 v(0);
        for (size_t k = 0; k < count; ++k) v[int(k)] = Number(ctx, n[k]);
        return v;
    };
    switch (t->kind) {
        case TypeKind::Bool: {
            const std::string& s = scalar("true or false");
            if (s == "true") return Value(true);
            if (s == "false") return Value(false);
            ctx.r.Fail(n, fmt::format("expected true or false, got \"{}\"", s));
        }
        case TypeKind::Int: {
            int i;
            if (!ParseInt(scalar("an integer"), i)) ctx.r.Fail(n, fmt::format("expected an integer, got \"{}\"", n.Scalar()));
            return Value(i);
        }
        case TypeKind::Float: return Value(Number(ctx, n));
        case TypeKind::String:
            if (!n || n.IsNull()) return Value(std::string());
            return Value(scalar("text"));
        case TypeKind::Vec2: return Value(Vec2(vec(2)));
        case TypeKind::Vec3: return Value(Vec3(vec(3)));
        case TypeKind::Vec4: return Value(vec(4));
        case TypeKind::Quat:
            if (n.IsSequence() && n.size() == 4) {
                Vec4 v = vec(4);
                // The file lists x, y, z, w, while the constructor takes w first: [0, 0, 0, 1]
                // becomes Quat(1, 0, 0, 0).
                return Value(Quat(v.w, v.x, v.y, v.z));
            }
            // Three numbers are passed on as a Vec3, which leaves the conversion to a rotation to
            // the field type's setter.
            return Value(Vec3(vec(3)));
        case TypeKind::Color:
            if (n.IsScalar()) return Value(n.Scalar());
            // Three numbers leave out the fourth component; four are read below, and any other
            // length fails there.
            if (n.IsSequence() && n.size() == 3) return Value(Color(Number(ctx, n[0]), Number(ctx, n[1]), Number(ctx, n[2])));
            {
                Vec4 v = vec(4);
                return Value(Color(v.x, v.y, v.z, v.w));
            }
        case TypeKind::Enum: {
            const std::string& s = scalar("a name");
            int i;
            // A number is accepted as the enum's value without a range check here; other text is
            // passed on as a name for the setter to look up.
            if (ParseInt(s, i)) return Value(i);
            return Value::Name(s);
        }
        case TypeKind::Object:
            if (!n || n.IsNull()) return {};
            return Value::ObjectRef(ResolvePath(ctx, n, scalar("a path"))->id());
        case TypeKind::Asset:
            if (!n || n.IsNull()) return {};
            return Value(scalar("an asset name"));
        case TypeKind::Record: {
            if (!n.IsMap()) ctx.r.Fail(n, fmt::format("expected a map for {}", t->name));
            Value rec;
            rec.kind = Value::Kind::Record;
            for (auto kv : n) {
                std::string key = ctx.r.Key(kv.first);
                // Record fields are converted by their own declared types, so nested records and
                // lists recurse through ToValue. An unknown key is an error rather than being
                // ignored.
                const FieldInfo* f = t->record->Find(key);
                if (!f) ctx.r.Fail(kv.first, fmt::format("the record has no field \"{}\"", key));
                rec.fields.push_back({key, ToValue(ctx, kv.second, f->type)});
            }
            return rec;
        }
        case TypeKind::List: {
            if (!n || n.IsNull()) return Value::List({});
            if (!n.IsSequence()) ctx.r.Fail(n, fmt::format("expected a list for {}", t->name));
            std::vector<Value> items;
            for (auto e : n) items.push_back(ToValue(ctx, e, t->element));
            return Value::List(std::move(items));
        }
        case TypeKind::Event: {
            if (!n || n.IsNull()) return Value::List({});
            if (!n.IsSequence()) ctx.r.Fail(n, "expected a list of calls {target, component, op, arg}");
            std::vector<Value> calls;
            for (auto c : n) {
                if (!c.IsMap()) ctx.r.Fail(c, "expected a call {target, component, op, arg}");
                Value rec;
                rec.kind = Value::Kind::Record;
                for (auto kv : c) {
                    std::string key = ctx.r.Key(kv.first);
                    // The target is resolved to an object id now, whereas component and op stay
                    // plain names. Since arg has no declared type, it goes through Generic.
                    if (key == "target") rec.fields.push_back({key, Value::ObjectRef(ResolvePath(ctx, kv.second, ctx.r.Text(kv.second, "a path"))->id())});
                    else if (key == "component" || key == "op") rec.fields.push_back({key, Value(ctx.r.Text(kv.second, "a name"))});
                    else if (key == "arg") rec.fields.push_back({key, Generic(ctx, kv.second)});
                    else ctx.r.Fail(kv.first, fmt::format("unknown key \"{}\" in a call", key));
                }
                calls.push_back(std::move(rec));
            }
            return Value::List(std::move(calls));
        }
    }
    ctx.r.Fail(n, "unsupported field type");
}

Vec3 ReadVec3(const Ctx& ctx, const YAML::Node& n) { return ctx.r.Vector3(n); }

// Adds the listed components in file order, which is also their order on the object. On an object
// made from a template they come after the ones it already has.
void AddComponents(Ctx& ctx, GameObject* g, const YAML::Node& list) {
    if (!list.IsSequence()) ctx.r.Fail(list, "components must be a list");
    for (auto entry : list) {
        if (!entry.IsMap() || entry.size() != 1)
            ctx.r.Fail(entry, "a component is written as `- ClassName: {field: value, ...}`");
        auto kv = *entry.begin();
        std::string cls = ctx.r.Key(kv.first);
        ClassInfo* info = Registry::Find(cls);
        if (!info || !info->IsA(Component::StaticClass())) ctx.r.Fail(kv.first, fmt::format("unknown component class \"{}\"", cls));
        // An empty create marks a class that can't be instantiated, so this must be ruled out
        // before AddComponent.
        if (!info->create) ctx.r.Fail(kv.first, fmt::format("\"{}\" is abstract", cls));
        Component* c = g->AddComponent(*info);
        if (!c) ctx.r.Fail(kv.first, fmt::format("cannot add \"{}\"", cls));
        const YAML::Node& fields = kv.second;
        // An entry such as "- ClassName:" with nothing after it is valid and leaves the
        // component's defaults alone.
        if (!fields || fields.IsNull()) continue;
        if (!fields.IsMap()) ctx.r.Fail(fields, fmt::format("the fields of {} must be a map", cls));
        for (auto f : fields) {
            std::string name = ctx.r.Key(f.first);
            // Handled before the field lookup and applied at once, because it refers to no other
            // object and needs no waiting.
            if (name == "enabled") {
                if (!f.second.IsScalar() || (f.second.Scalar() != "true" && f.second.Scalar() != "false"))
                    ctx.r.Fail(f.second, "enabled is true or false");
                c->SetEnabled(f.second.Scalar() == "true");
                continue;
            }
            const FieldInfo* fi = info->FindField(name);
            if (!fi) ctx.r.Fail(f.first, fmt::format("{} has no field \"{}\"", cls, name));
            ctx.pending.push_back({c, fi, f.second});
        }
    }
}

// Loading a template that isn't ready yet leads back into BuildTemplate with its own Ctx, so the
// fields pending here are untouched. The nested error is reported again at the node that names the
// template.
std::shared_ptr<Template> TemplateNamed(const Ctx& ctx, const YAML::Node& n, const std::string& name) {
    std::string error;
    auto p = Assets::Load(Template::kAssetKind, name, error);
    if (!p) ctx.r.Fail(n, error);
    return std::static_pointer_cast<Template>(p);
}

// Counts the object itself plus all its descendants, so a root with two childless children gives
// 3.
size_t CountTree(const GameObject& g) {
    size_t n = 1;
    for (const GameObject* c : g.transform().children()) n += CountTree(*c);
    return n;
}

// Builds one object and, recursively, its children. A template instance is cloned first and then
// adjusted by the same keys as a plain object, so keys left out keep the template's values.
GameObject* BuildObject(Ctx& ctx, const YAML::Node& n, GameObject* parent) {
    if (!n.IsMap()) ctx.r.Fail(n, "an object is a map with at least a name");
    static const std::set<std::string> keys = {"name", "tag", "layer", "active", "position", "rotation",
                                               "scale", "components", "children", "template"};
    for (auto kv : n) {
        std::string k = ctx.r.Key(kv.first);
        if (!keys.count(k)) ctx.r.Fail(kv.first, fmt::format("unknown object key \"{}\"", k));
    }
    GameObject* g;
    if (n["template"]) {
        std::string name = ctx.r.Text(n["template"], "a template name");
        auto t = TemplateNamed(ctx, n["template"], name);
        // The whole tree is charged to the budget before cloning, so a file over the limit stops
        // before the copies are made.
        ctx.r.CountObjects(n["template"], CountTree(t->root()), fmt::format("objects of template \"{}\"", name));
        Remap remap;
        // The clone arrives with its fields already copied and its internal references remapped.
        // Only the components added below go through the pending list.
        g = SceneBuilder::CloneTree(t->root(), *ctx.holder, parent, remap, false);
        if (n["name"]) g->SetName(ctx.r.Text(n["name"], "the object's name"));
    } else {
        // Only a plain object needs a name; an instance falls back on the name of the template's
        // root.
        if (!n["name"] || !n["name"].IsScalar()) ctx.r.Fail(n, "the object has no name");
        ctx.r.CountObjects(n, 1);
        g = ctx.holder->CreateObject(n["name"].Scalar(), parent);
    }
    if (n["tag"]) g->SetTag(ctx.r.Text(n["tag"], "a tag"));
    if (n["layer"]) {
        int layer;
        if (!n["layer"].IsScalar() || !ParseInt(n["layer"].Scalar(), layer) || layer < 0 || layer > 31)
            ctx.r.Fail(n["layer"], "layer is 0 to 31");
        g->SetLayer(layer);
    }
    if (n["active"]) {
        if (!n["active"].IsScalar() || (n["active"].Scalar() != "true" && n["active"].Scalar() != "false"))
            ctx.r.Fail(n["active"], "active is true or false");
        g->SetActive(n["active"].Scalar() == "true");
    }
    if (n["position"]) g->transform().SetLocalPosition(ReadVec3(ctx, n["position"]));
    if (n["rotation"]) g->transform().SetLocalRotation(math::Euler(ReadVec3(ctx, n["rotation"])));
    if (n["scale"]) g->transform().SetLocalScale(ReadVec3(ctx, n["scale"]));
    if (n["components"]) AddComponents(ctx, g, n["components"]);
    // Children of an instance are added beside those the template brought along.
    if (auto kids = n["children"]) {
        if (!kids.IsSequence()) ctx.r.Fail(kids, "children must be a list");
        for (auto c : kids) BuildObject(ctx, c, g);
    }
    return g;
}

// Must run after the last BuildObject call, and in a template after templateRoot is set, since
// ResolvePath depends on both.
void ResolvePending(Ctx& ctx) {
    for (auto& p : ctx.pending) {
        Value v = ToValue(ctx, p.node, p.field->type);
        std::string err;
        // The setter writes straight into the component's memory and may still refuse the value;
        // its message is then reported with the class and field name.
        if (!p.field->type->set(p.field->Ptr(static_cast<Object*>(p.component)), v, err))
            ctx.r.Fail(p.node, fmt::format("{}.{}: {}", p.component->GetClass().name, p.field->name, err));
    }
    ctx.pending.clear();
}

}  // namespace

// Returns null with error set on failure, and the partly built holder is destroyed. Since settings
// is filled before the objects are built, it should be used only with a non-null result.
std::unique_ptr<Scene> SceneBuilder::BuildScene(const std::string& text, const std::string& file, std::string& error,
                                                Value& settings) {
    // Without an engine the holder isn't live, so components can be created here before their
    // fields have values.
    auto holder = std::make_unique<Scene>("", nullptr);
    Ctx ctx{ContentReader(file)};
    ctx.holder = holder.get();
    bool ok = ctx.r.Run(error, [&] {
        YAML::Node root = ctx.r.Parse(text);
        // An empty file is far more often a broken copy than a wish for an empty world.
        if (root.IsNull()) ctx.r.FailAt(0, "the scene file is empty (a scene without objects is written `objects: []`)");
        if (!root.IsMap()) ctx.r.Fail(root, "a scene file is a map with `objects:` (and optional `settings:`)");
        for (auto kv : root) {
            std::string k = ctx.r.Key(kv.first);
            if (k != "objects" && k != "settings") ctx.r.Fail(kv.first, fmt::format("unknown scene key \"{}\"", k));
        }
        if (root["settings"]) settings = Generic(ctx, root["settings"]);
        if (auto objs = root["objects"]) {
            if (!objs.IsSequence()) ctx.r.Fail(objs, "objects must be a list");
            for (auto o : objs) BuildObject(ctx, o, nullptr);
        }
        // Stays inside Run, so that a bad reference is reported like any other error in the file.
        ResolvePending(ctx);
    });
    return ok ? std::move(holder) : nullptr;
}

std::shared_ptr<Template> SceneBuilder::BuildTemplate(const std::string& text, const std::string& name,
                                                      const std::string& file, std::string& error) {
    ContentReader r(file);
    // If A contains B and B contains A, both names are in the set when A is reached again, and the
    // build stops instead of recursing without end.
    if (LoadingTemplates().count(name)) {
        error = fmt::format("{}: template \"{}\" contains itself", file, name);
        return nullptr;
    }
    // With a limit of 2, two templates may be under construction at once and a third inside them
    // is refused.
    if (int(LoadingTemplates().size()) >= r.budget().maxTemplateNesting) {
        error = fmt::format("{}: templates placed inside templates nest more than {} deep", file, r.budget().maxTemplateNesting);
        return nullptr;
    }
    LoadingTemplates().insert(name);
    auto holder = std::make_unique<Scene>("template:" + name, nullptr);
    Ctx ctx{std::move(r)};
    ctx.holder = holder.get();
    ctx.isTemplate = true;
    std::shared_ptr<Template> out;
    ctx.r.Run(error, [&] {
        YAML::Node root = ctx.r.Parse(text);
        GameObject* g = BuildObject(ctx, root, nullptr);
        // Set only after the tree is built and before the fields are resolved, because their paths
        // start from this root.
        ctx.templateRoot = g;
        ResolvePending(ctx);
        // The last step, so out stays null if anything before it failed. The template takes over
        // the holder, which keeps g alive.
        out = std::make_shared<Template>(name, std::move(holder), g);
    });
    // Reached after failure as well as success, because Run returns in both cases. A name left
    // behind would make a later load look like a cycle.
    LoadingTemplates().erase(name);
    return out;
}

std::shared_ptr<Template> SceneBuilder::LoadTemplate(const std::string& name, std::string& error) {
    std::string path;
    auto text = ContentReader::ReadContent("templates", name, ".yaml", "template", path, error);
    if (!text) return nullptr;
    return BuildTemplate(*text, name, path, error);
}

// Registers the loader during static initialization; the bool exists only so that there is an
// initializer to run.
static const bool kTemplateLoader = [] {
    Assets::RegisterLoader(Template::kAssetKind, [](const std::string& name, std::string& error) -> std::shared_ptr<void> {
        return SceneBuilder::LoadTemplate(name, error);
    });
    return true;
}();

// Copies a tree into dest in two passes: the first creates the objects and components and records
// old and new ids in remap, the second copies the fields. A reference can point to any part of the
// tree, so its new id might not exist yet during a single pass. The caller can read the mapping
// from remap afterwards.
GameObject* SceneBuilder::CloneTree(const GameObject& original, Scene& dest, GameObject* parent, Remap& remap,
                                    bool deferActivation) {
    std::vector<std::pair<const Component*, Component*>> comps;
    std::vector<Component*> created;
    std::function<GameObject*(const GameObject&, GameObject*, bool)> clone = [&](const GameObject& o, GameObject* p,
                                                                                 bool isRoot) -> GameObject* {
        auto owned = std::unique_ptr<GameObject>(new GameObject(o.name_));
        GameObject* g = owned.get();
        g->tag_ = o.tag_;
        g->layer_ = o.layer_;
        // A deferred root starts switched off whatever the original says, so the caller has to
        // activate it later. Descendants keep their own flags.
        g->activeSelf_ = (isRoot && deferActivation) ? false : o.activeSelf_;
        g->transform_.localPosition_ = o.transform_.localPosition_;
        g->transform_.localRotation_ = o.transform_.localRotation_;
        g->transform_.localScale_ = o.transform_.localScale_;
        dest.Adopt(std::move(owned));
        if (p) {
            g->transform_.parent_ = p;
            p->transform_.children_.push_back(g);
        }
        g->transform_.MarkDirty();
        // Recorded for objects as well as components, since a field may refer to either.
        remap.ids[o.id()] = g->id();
        for (auto& c : o.components_) {
            if (c->destroyed_) continue;
            const ClassInfo& cls = c->GetClass();
            if (!cls.create) continue;
            auto* copy = dynamic_cast<Component*>(cls.create());
            // The component is attached by hand instead of through AddComponent, so that nothing
            // is registered or activated before its fields are filled.
            copy->gameObject_ = g;
            copy->enabled_ = c->enabled_;
            g->components_.emplace_back(copy);
            remap.ids[c->id()] = copy->id();
            comps.push_back({c.get(), copy});
        }
        for (GameObject* ch : o.transform_.children())
            if (!ch->destroyed_) clone(*ch, g, false);
        return g;
    };
    GameObject* root = clone(original, parent, true);
    // For a reference from one child to its sibling, remap supplies the copied sibling's id in
    // place of the original's.
    for (auto& [src, dst] : comps)
        for (const FieldInfo* f : dst->GetClass().AllFields())
            f->type->copy(f->Ptr(static_cast<Object*>(dst)), f->Ptr(static_cast<Object*>(const_cast<Component*>(src))), remap);
    // A template or scene holder has no engine to register with. In a live scene this follows the
    // field copy, so the engine is given finished components.
    if (dest.live())
        for (auto& [src, dst] : comps) dest.engine()->Register(dst);
    // Comes last, so that activation starts only when the whole copy is linked, filled in and
    // registered.
    if (!deferActivation) root->RefreshActive();
    return root;
}

}  // namespace eng
