/*
 * Turns mouse, touch and scripted input into presses, drags and clicks on UI components, and
 * gathers the UI's draw list. RoutePointers feeds PointerDown, PointerMove and PointerUp; a press
 * picks its target by raycast and stores it in `presses_` under the pointer's id, and later events
 * go to that target wherever the pointer is. Raycasts walk the same draw order as Collect, but
 * backwards, so what is drawn last is hit first. Targets and the focused field are kept as ids and
 * resolved at each use, since a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <cstdlib>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

constexpr int kMousePointer = 0;
constexpr int kScriptPointer = -1;

// Objects of the root canvases in draw order: canvases by sorting order, then depth first.
void Walk(GameObject* g, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree; parents come before their children, so children
    // draw on top.
    if (!g->activeInHierarchy() || g->IsDestroyed()) return;
    out.push_back(g);
    for (GameObject* c : g->transform().children()) Walk(c, out);
}

std::vector<GameObject*> DrawOrder() {
    std::vector<GameObject*> out;
    for (Canvas* c : Canvas::RootCanvases()) Walk(&c->gameObject(), out);
    return out;
}

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// Climbs from the object hit to the nearest enabled handler, so a press on a label inside a button
// reaches the button. The object with the Canvas is searched too, then the climb ends.
Component* HandlerOn(GameObject* g) {
    for (GameObject* o = g; o; o = o->transform().parentObject()) {
        for (auto& c : o->components())
            if (!c->IsDestroyed() && c->enabled() && AsHandler(c.get())) return c.get();
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool Hittable(GameObject* g) {
    for (auto& c : g->components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* gr = dynamic_cast<Graphic*>(c.get())) {
            // A graphic that is no raycast target does not make the object hittable, even if it is
            // a handler too.
            if (gr->raycastTarget) return true;
        } else if (AsHandler(c.get())) {
            return true;
        }
    }
    return false;
}

Component* Resolve(ObjectId id) {
    auto* c = dynamic_cast<Component*>(Object::Resolve(id));
    return c && !c->IsDestroyed() ? c : nullptr;
}

PointerEvent MakeEvent(int id, Vec2 pos, Vec2 pressPos, Vec2 delta) {
    PointerEvent e;
    e.pointerId = id;
    e.position = pos;
    e.pressPosition = pressPos;
    e.delta = delta;
    return e;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem* EventSystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<Hit> hits;
    // Open lists are drawn over everything, so they go in front of the ordinary hits.
    for (Dropdown* d : Dropdown::Expanded())
        if (d->ItemAt(p) >= 0 || d->ScreenRect().Contains(p)) hits.push_back({&d->gameObject(), d});
    auto order = DrawOrder();
    Vec2 screen{float(Screen::width), float(Screen::height)};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt || !Hittable(g) || !rt->ScreenRect(screen).Contains(p)) continue;
        CanvasGroup::State s = CanvasGroup::Effective(*g);
        if (!s.blocksRaycasts || !s.interactable) continue;
        // The handler may be null: a plain graphic still comes first and shields what lies beneath
        // it.
        hits.push_back({g, HandlerOn(g)});
    }
    return hits;
}

EventSystem::Hit EventSystem::RaycastTop(Vec2 p) const {
    auto hits = RaycastAll(p);
    return hits.empty() ? Hit{} : hits.front();
}

InputField* EventSystem::focused() const { return dynamic_cast<InputField*>(Resolve(focused_)); }

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused();
    if (old == field) return;
    // Cleared first, so code run by the deactivation already sees no focus.
    focused_ = 0;
    if (old) old->DeactivateInputField();
    if (field) {
        field->ActivateInputField();
        // A field that declined activation is not recorded.
        if (field->isFocused()) focused_ = field->id();
    }
}

void EventSystem::PointerDown(int id, Vec2 p) {
    // An open dropdown list closes on any press outside it, and the press goes no further.
    bool swallowed = false;
    for (Dropdown* d : Dropdown::Expanded())
        if (d->ItemAt(p) < 0 && !d->ScreenRect().Contains(p)) {
            d->Hide();
            swallowed = true;
        }
    Hit hit = swallowed ? Hit{} : RaycastTop(p);
    // Pressing anything but the focused field ends its focus; a field gains focus on release, in
    // PointerUp.
    if (InputField* f = focused(); f && f != hit.handler) SetFocus(nullptr);
    // Stored even without a handler, and before the handler runs.
    presses_[id] = {hit.handler ? hit.handler->id() : 0, p, p};
    if (auto* h = AsHandler(hit.handler)) h->OnPointerDown(MakeEvent(id, p, p, Vec2(0)));
}

void EventSystem::PointerMove(int id, Vec2 p) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    Press& pr = it->second;
    Vec2 delta = p - pr.lastPos;
    pr.lastPos = p;
    if (delta == Vec2(0)) return;
    if (auto* h = AsHandler(Resolve(pr.handler))) h->OnDrag(MakeEvent(id, p, pr.pressPos, delta));
}

void EventSystem::PointerUp(int id, Vec2 p) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    // Copied and then erased before the handler is called, since that call may change `presses_`,
    // as SceneUnloading does.
    Press pr = it->second;
    presses_.erase(it);
    Component* c = Resolve(pr.handler);
    auto* h = AsHandler(c);
    if (!h) return;
    PointerEvent e = MakeEvent(id, p, pr.pressPos, p - pr.lastPos);
    h->OnPointerUp(e);
    if (Resolve(pr.handler) != c) return;   // the release destroyed it
    // A click needs the release to land on the handler that took the press, so sliding off cancels
    // it; another child of the same handler still counts.
    if (RaycastTop(p).handler == c) {
        if (auto* f = dynamic_cast<InputField*>(c)) SetFocus(f);
        else h->OnPointerClick(e);
    }
}

GameObject* EventSystem::Click(Vec2 p) {
    PointerDown(kScriptPointer, p);
    // Read now because PointerUp erases the entry.
    ObjectId taken = presses_[kScriptPointer].handler;
    PointerUp(kScriptPointer, p);
    Component* c = Resolve(taken);
    return c ? &c->gameObject() : nullptr;
}

void EventSystem::RoutePointers(InputSystem& in) {
    Vec2 pos = in.pointerPosition();
    // Down and up are tested separately, so a press and release within one frame still make a
    // click.
    if (in.GetKeyDown(KeyCode::Mouse0)) PointerDown(kMousePointer, pos);
    else if (in.GetKey(KeyCode::Mouse0)) PointerMove(kMousePointer, pos);
    if (in.GetKeyUp(KeyCode::Mouse0)) PointerUp(kMousePointer, pos);

    for (const Touch& t : in.touches()) {
        // Touch 0 becomes pointer 1, since 0 is the mouse.
        int id = t.id + 1;
        switch (t.phase) {
            case Touch::Phase::Began: PointerDown(id, t.position); break;
            case Touch::Phase::Moved: PointerMove(id, t.position); break;
            case Touch::Phase::Stationary: break;
            case Touch::Phase::Ended:
                // Delivers the last stretch as a drag, so the release itself reports no movement.
                PointerMove(id, t.position);
                PointerUp(id, t.position);
                break;
        }
    }

    auto mouse = presses_.find(kMousePointer);
    // A press on empty space does not capture the mouse; one on a live handler does until the
    // release.
    in.SetPointerCaptured(mouse != presses_.end() && Resolve(mouse->second.handler));

    // Comes after the pointers, so text typed in this frame goes to the field that holds focus
    // now.
    if (InputField* f = focused()) {
        if (!in.text().empty()) f->Type(in.text());
        if (in.GetKeyDown(KeyCode::Backspace)) f->Backspace();
        if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter)) SetFocus(nullptr);
    }
}

void EventSystem::SceneUnloading() {
    // Just forgets the presses and the focus; no release or deactivation is sent to the objects
    // going away.
    presses_.clear();
    focused_ = 0;
}

// ---- UI ------------------------------------------------------------------------------------

GameObject* UI::Click(Vec2 p) {
    EventSystem* es = EventSystem::Current();
    if (!es) {
        Log::Error("UI click: there is no engine");
        return nullptr;
    }
    return es->Click(p);
}

GameObject* UI::Raycast(Vec2 p) {
    EventSystem* es = EventSystem::Current();
    return es ? es->RaycastTop(p).object : nullptr;
}

std::vector<Draw2D> UI::Collect() {
    std::vector<Draw2D> out;
    if (!Engine::CurrentOrNull()) return out;
    Vec2 screen{float(Screen::width), float(Screen::height)};
    for (GameObject* g : DrawOrder()) {
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect gui = ScreenToGuiRect(rt->ScreenRect(screen));
        float alpha = CanvasGroup::Effective(*g).alpha;
        for (Graphic* gr : g->GetComponents<Graphic>())
            if (gr->enabled()) gr->Collect(out, gui, alpha);
    }
    // Open dropdown lists lie over everything.
    for (Dropdown* d : Dropdown::Expanded()) {
        float alpha = CanvasGroup::Effective(d->gameObject()).alpha;
        for (int i = 0; i < int(d->options.size()); ++i) {
            Draw2D row;
            row.kind = Draw2D::Kind::Button;
            row.rect = ScreenToGuiRect(d->ItemRect(i));
            row.text = d->options[size_t(i)];
            row.color = Faded(Color(0.15f, 0.15f, 0.15f, 0.95f), alpha);
            row.textColor = Faded(Color::White(), alpha);
            row.on = i == d->value();
            out.push_back(std::move(row));
        }
    }
    return out;
}

ENG_SYSTEM(EventSystem)

namespace {
// Exists so that its initializer registers the command during static initialization.
const bool commands = [] {
    Console::RegisterCommand(
        "click",
        [](Console&, const Console::Args& a, std::string& error) {
            if (a.size() != 3) {
                error = "usage: click X Y";
                return false;
            }
            char *ex = nullptr, *ey = nullptr;
            float x = std::strtof(a[1].c_str(), &ex), y = std::strtof(a[2].c_str(), &ey);
            // `*ex` is nonzero when text follows the number, as in 12x; strtof also reads inf and
            // nan, which isfinite rejects.
            if (*ex || *ey || !std::isfinite(x) || !std::isfinite(y)) {
                error = "click X Y takes two numbers";
                return false;
            }
            UI::Click(Vec2(x, y));
            return true;
        },
        "click X Y: press and release the UI at a screen point (pixels from the bottom left)");
    return true;
}();
}  // namespace

}  // namespace eng
