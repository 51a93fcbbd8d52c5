/*
 * Owns the objects of a scene and drives them frame by frame. Objects live in numbered slots whose
 * generation rises on destruction, so handles to them read as null afterwards. Components outside
 * templates are listed centrally, and frame() runs in a fixed order: posted tasks, pointer input,
 * starts, physics, updates, routines, animations, then queued removals. Hooks may create and
 * destroy objects in the middle of this, so loops here take swapped-out lists, recheck handles or
 * leave null entries that are compacted at the end of the frame.
 */
#include "engine/scene/scene.h"

#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/base/log.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"

namespace engine {

std::uint32_t next_component_type_id() {
    static std::uint32_t next = 0;
    return next++;
}

Scene& Component::scene() const { return object_->scene(); }
ObjRef Component::object_ref() const { return object_->ref(); }

ObjRef::ObjRef(const Object* object) {
    if (object) {
        scene_ = &object->scene();
        id_ = object->id();
    }
}

Object* ObjRef::get() const { return scene_ ? scene_->get(id_) : nullptr; }

Scene::Scene() : physics_(std::make_unique<PhysicsWorld>(*this)) {}

TextMeasure& Scene::text_measure() const {
    static EstimatedTextMeasure estimate;
    return text_measure_ ? *text_measure_ : estimate;
}

Scene::~Scene() {
    cover_.reset();
    // Routines go before the objects, so no coroutine frame outlives them, and destroy_now() has
    // none left to scan.
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    while (Object* root = roots_.last()) destroy_now(*root);
    while (!template_roots_.empty()) {
        Object* t = template_roots_.back().get();
        template_roots_.pop_back();
        if (t) destroy_now(*t);
    }
    // Physics goes last because destroyed() hooks may still change transforms, which can call into
    // it.
    physics_.reset();
}

Object& Scene::allocate(std::string name) {
    std::uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // A reused slot keeps the generation that destruction raised, so handles to the former object
    // do not match the new one. Slot 5 at generation 0 comes back as slot 5 at generation 1.
    Slot& slot = slots_[index];
    slot.object.reset(new Object(this, ObjectId{index, slot.generation}, std::move(name)));
    return *slot.object;
}

Object* Scene::get(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

Object& Scene::create(std::string name, Object* parent) {
    Object& o = allocate(std::move(name));
    if (parent) {
        o.parent_ = parent;
        o.template_ = parent->template_;
        o.active_in_tree_ = parent->active_in_tree_;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    return o;
}

Object& Scene::create_template(std::string name) {
    Object& o = allocate(std::move(name));
    o.template_ = true;
    o.active_ = true;
    template_roots_.push_back(o.ref());
    return o;
}

Object& Scene::copy_tree(const Object& source, Object* parent, CopyMap& map, std::vector<ObjRef*>& refs) {
    Object& o = allocate(source.name());
    o.active_ = source.active_;
    o.active_in_tree_ = o.active_ && (!parent || parent->active_in_tree_);
    o.local_position_ = source.local_position_;
    o.local_rotation_ = source.local_rotation_;
    o.local_scale_ = source.local_scale_;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    // Keyed by slot index, with the full id beside it so that a stale handle to an earlier object
    // in the same slot is not redirected.
    map.emplace(source.id().index, std::pair{source.id(), o.ref()});
    for (const auto& c : source.components_) {
        // Only the references copied into the new component are recorded, none of the
        // scene's own bookkeeping copies.
        ObjRef::copied_into_ = &refs;
        auto copy = c->clone();
        ObjRef::copied_into_ = nullptr;
        copy->object_ = &o;
        copy->started_ = false;
        o.components_.push_back(std::move(copy));
    }
    for (const auto& child : source.children_.items())
        if (Object* c = child.get()) copy_tree(*c, &o, map, refs);
    return o;
}

Object& Scene::instantiate(const Prefab& prefab, Object* parent) {
    Object* source = prefab.root.get();
    if (!source) {
        log_error("instantiate: the template is gone");
        return create("missing template", parent);
    }
    CopyMap map;
    std::vector<ObjRef*> refs;
    Object& copy = copy_tree(*source, parent, map, refs);

    // Redirect references into the template (the source tree) to their copies.
    for (ObjRef* r : refs) {
        // This waits until the whole tree is copied, as a component may refer to an object further
        // on. References to things outside the template are kept as they are.
        if (r->scene_ != this) continue;
        auto it = map.find(r->id_.index);
        if (it == map.end() || it->second.first != r->id_) continue;
        *r = it->second.second;
    }

    std::vector<Object*> stack{&copy};
    std::vector<Component*> made;
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) made.push_back(c.get());
        const auto& children = o->children_.items();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Object* c = it->get()) stack.push_back(c);
    }
    // All components are listed before the first created() runs, so a hook can already find every
    // part of the copy by type.
    for (Component* c : made) register_component(*c);
    for (Component* c : made) c->created();
    return copy;
}

void Scene::register_component(Component& c) {
    if (c.has_update()) {
        c.update_slot_ = static_cast<std::uint32_t>(updating_.size());
        updating_.push_back(&c);
    }
    c.unstarted_slot_ = static_cast<std::uint32_t>(unstarted_.size());
    unstarted_.push_back(&c);
    auto& list = by_type_[c.type_id()];
    c.type_slot_ = static_cast<std::uint32_t>(list.size());
    list.push_back(&c);
    components_dirty_ = true;
}

void Scene::unregister_component(Component& c) {
    auto& list = by_type_[c.type_id()];
    if (c.type_slot_ < list.size() && list[c.type_slot_] == &c) {
        // The last entry moves into the gap: removing A from [A, B, C] leaves [C, B] with C's slot
        // set to 0. The order within a type is therefore not stable.
        list[c.type_slot_] = list.back();
        list[c.type_slot_]->type_slot_ = c.type_slot_;
        list.pop_back();
    }
    // Only nulled, not closed up, because update_components() may be walking this list by index;
    // frame() compacts it later.
    if (c.update_slot_ < updating_.size() && updating_[c.update_slot_] == &c) updating_[c.update_slot_] = nullptr;
    if (c.unstarted_slot_ < unstarted_.size() && unstarted_[c.unstarted_slot_] == &c) {
        unstarted_[c.unstarted_slot_] = nullptr;
        if (!c.started_) ++unstarted_gone_;  // a started one was counted when it started
    }
    c.update_slot_ = c.unstarted_slot_ = Component::kNoSlot;
    components_dirty_ = true;
}

void Scene::destroy(Object& object) {
    if (object.dying_) return;
    destroy_now(object);
}

// A handle is queued and not a pointer, so an object destroyed in the meantime, or queued twice,
// is skipped by flush_removals().
void Scene::destroy_later(Object& object) { removal_queue_.push_back(object.ref()); }

void Scene::destroy_now(Object& object) {
    object.dying_ = true;
    // Children first, so a parent's destroyed() still sees a consistent self.
    while (Object* c = object.children_.last()) destroy_now(*c);
    // Every hook runs before any of this object's components is unregistered or freed, so they can
    // still reach each other.
    for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it)
        if (!object.template_) (*it)->destroyed();
    for (auto& c : object.components_)
        if (!object.template_) unregister_component(*c);

    if (object.template_ && !object.parent()) std::erase(template_roots_, object.ref());
    else (object.parent() ? object.parent()->children_ : roots_).remove(object);

    const ObjectId id = object.id();
    // Looked up after the hooks, which may have created objects and so grown slots_. Raising the
    // generation before the object is freed makes handles to it read null even inside component
    // destructors.
    Slot& slot = slots_[id.index];
    ++slot.generation;
    std::unique_ptr<Object> dead = std::move(slot.object);
    free_slots_.push_back(id.index);
    dead.reset();

    // Routines die with their object.
    std::erase_if(routines_, [](PendingRoutine& r) {
        if (r.owner.get()) return false;
        r.handle.destroy();
        return true;
    });
}

std::vector<Object*> Scene::all_objects() const {
    std::vector<Object*> out;
    std::vector<Object*> stack;
    const auto& roots = roots_.items();
    // Siblings are pushed in reverse so that they pop in order: parent first, then each subtree
    // from first to last. dispatch_pointer() relies on this to tell what lies on top.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Object* o = it->get()) stack.push_back(o);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        const auto& children = o->children_.items();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (Object* c = it->get()) stack.push_back(c);
    }
    return out;
}

Object* Scene::find(std::string_view path) const {
    Object* current = nullptr;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Object* next = nullptr;
        if (!current) {
            for (const auto& r : roots_.items())
                if (Object* o = r.get(); o && o->name() == name) {
                    next = o;
                    break;
                }
        } else {
            next = current->find_child(name);
        }
        if (!next) return nullptr;
        current = next;
        // For "ui/panel" the first round leaves "panel" and the second leaves nothing. A trailing
        // slash is ignored, and an empty path gives null.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

Camera* Scene::main_camera() const {
    auto it = by_type_.find(Camera::static_type_id());
    if (it == by_type_.end() || it->second.empty()) return nullptr;
    // Removal reorders the type list, so the lowest slot index decides, not the list position.
    // Active flags are not looked at.
    Camera* best = nullptr;
    for (Component* c : it->second)
        if (!best || c->object().id().index < best->object().id().index) best = static_cast<Camera*>(c);
    return best;
}

void Scene::post(std::function<void()> task) {
    std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(task));
}

void Scene::run_posted() {
    std::vector<std::function<void()>> tasks;
    {
        // The tasks run after the lock is released, so a task may call post() without deadlock;
        // what it posts waits for the next call.
        std::lock_guard lock(posted_mutex_);
        tasks.swap(posted_);
    }
    for (auto& t : tasks) t();
}

void Scene::start_routine(Object& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.resume();
    if (h.done() || !owner.ref().get()) {
        h.destroy();
        return;
    }
    // A routine started before run_routines() in this frame is marked fresh, so the delta of a
    // frame already under way is not taken off its wait.
    routines_.push_back({owner.ref(), h, before_routines_});
}

void Scene::run_routines() {
    before_routines_ = false;
    std::vector<PendingRoutine> current;
    // Swapped out because a resumed routine may start others or destroy objects, and both change
    // routines_. A routine that destroys its own owner is thus not freed while it runs, but after
    // resume() returns.
    current.swap(routines_);
    std::vector<PendingRoutine> kept;
    for (auto& r : current) {
        if (!r.owner.get()) {
            r.handle.destroy();
            continue;
        }
        if (r.fresh) {
            r.fresh = false;
            kept.push_back(r);
            continue;
        }
        Routine::promise_type& waiting = r.handle.promise();
        const float passed = waiting.real_time ? time_.unscaled_delta : time_.delta;
        // While its clock stands still a routine does not resume, even from a wait of 0. A wait of
        // 0.02 at 1/60 s a frame has about 0.0033 left after one frame and resumes on the second.
        waiting.wait_left -= passed;
        // A small tolerance so that 180 frames of 1/60 s make 3 seconds despite rounding.
        if (passed > 0 && waiting.wait_left <= 1e-5f) {
            r.handle.resume();
            if (r.handle.done() || !r.owner.get()) {
                r.handle.destroy();
                continue;
            }
        }
        kept.push_back(r);
    }
    // Routines started while these ran were added to routines_; the older ones go first.
    kept.insert(kept.end(), routines_.begin(), routines_.end());
    routines_.swap(kept);
    // Owners may have been destroyed by routines later in the loop, when their own were already in
    // kept and out of reach of destroy_now().
    std::erase_if(routines_, [](PendingRoutine& r) {
        if (r.owner.get()) return false;
        r.handle.destroy();
        return true;
    });
}

void Scene::dispatch_pointer() {
    const PointerInput& p = pointer_;
    if (!p.down && !p.held && !p.up) return;
    Camera* cam = main_camera();
    PointerEvent ev{p.position, cam ? cam->screen_to_world(p.position) : p.position};

    if (p.down) {
        pressed_object_ = {};
        pressed_button_ = {};
        // The topmost button or press-catching rectangle under the pointer takes the press: the
        // last one in tree order.
        bool caught = false;
        for (Object* o : all_objects()) {
            if (!o->active()) continue;
            auto* r = o->get<UiRect>();
            if (!r || !r->screen_rect().contains(p.position)) continue;
            auto* b = o->get<Button>();
            // Later matches overwrite earlier ones, so a press-catching panel after a button
            // clears it, and the press goes to neither the button nor the physics pick.
            if (b && b->interactable) pressed_button_ = o->ref();
            else if (r->catches_presses) pressed_button_ = {};
            else continue;
            caught = true;
        }
        if (!caught) {
            if (Object* hit = physics_->pick(ev.world)) {
                pressed_object_ = hit->ref();
                for (std::size_t i = 0; i < hit->components().size(); ++i)
                    if (Object* still = pressed_object_.get()) still->component_at(i)->pointer_down(ev);
            }
        }
    }
    if (p.held && !p.down) {
        if (Object* o = pressed_object_.get())
            for (std::size_t i = 0; i < o->components().size(); ++i)
                if (Object* still = pressed_object_.get()) still->component_at(i)->pointer_drag(ev);
    }
    if (p.up) {
        if (Object* o = pressed_object_.get())
            for (std::size_t i = 0; i < o->components().size(); ++i)
                if (Object* still = pressed_object_.get()) still->component_at(i)->pointer_up(ev);
        // A button fires only when the release is over the same one that took the press, so
        // dragging off it cancels the press.
        if (Object* o = pressed_button_.get()) {
            auto* b = o->get<Button>();
            auto* r = o->get<UiRect>();
            if (b && r && o->active() && r->screen_rect().contains(p.position)) b->press();
        }
        pressed_object_ = {};
        pressed_button_ = {};
    }
}

void Scene::update_components() {
    // Components registered during the loop lie past n and wait for the next frame.
    const std::size_t n = updating_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updating_[i];  // null when removed during the loop
        if (c && c->started_ && c->object().active()) c->update();
    }
}

void Scene::advance_animations() {
    if (time_.delta <= 0) return;
    for (Animator* a : each<Animator>())
        if (!a->holding() && a->object().active()) a->advance(time_.delta);
}

void Scene::flush_removals() {
    while (!removal_queue_.empty()) {
        std::vector<ObjRef> batch;
        batch.swap(removal_queue_);
        for (auto& r : batch)
            if (Object* o = r.get()) destroy(*o);
    }
}

void Scene::frame(float unscaled_delta) {
    time_.unscaled_delta = unscaled_delta;
    covered_ = cover_ && cover_->frame({time_.frame, unscaled_delta, screen_size_, &pointer_});
    // A cover stops game time but not real time, so routines waiting real seconds run on beneath
    // it. At a time scale of 0.5, a frame of 1/60 s gives a delta of 1/120 s.
    time_.delta = covered_ ? 0 : unscaled_delta * time_.time_scale;
    before_routines_ = true;
    run_posted();
    if (covered_) {
        // A press the cover interrupted ends here: the scene never sees its release.
        pressed_object_ = {};
        pressed_button_ = {};
        keys_.clear();
    } else {
        dispatch_pointer();
    }
    start_components();
    physics_->step(time_.delta);
    update_components();
    run_routines();
    advance_animations();
    flush_removals();
    // No loop is walking updating_ at this point, so its null entries can go and the slots be
    // renumbered.
    if (components_dirty_) {
        compact(updating_, &Component::update_slot_, [](const Component&) { return true; });
        components_dirty_ = false;
    }
    ++time_.frame;
    time_.game_time += time_.delta;
    pointer_.down = pointer_.up = false;
    keys_.clear();
}

}  // namespace engine
