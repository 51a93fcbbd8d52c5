#pragma once
// The scene: owns every object, runs the frame and holds the shared services (time, random
// numbers, physics, routines, pointer input, the main camera).
//
// Frame order (Scene::frame):
//   0. the screen cover, if any, says whether it covers the game this frame (see screen_cover.h)
//   1. posted tasks (events from other threads, e.g. an advert SDK) run on this thread
//   2. pointer input: buttons first, then press / drag / release on colliders; none while covered
//      (this frame's keys and controller buttons are there for components to read, see keys();
//      none while covered either)
//   3. start() of every component not yet started (also those made in the previous frame)
//   4. physics step (scaled by the time scale), then contact and trigger events
//   5. update() of every started component, over a snapshot: components made during the loop
//      wait for the next frame, components removed during it are skipped
//   6. routines resume when their game-time wait is over
//   7. animation controllers advance (game time)
//   8. objects marked for removal at frame end go, repeated while removal makes more
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/input/key_input.h"
#include "engine/physics/physics.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/screen_cover.h"

namespace engine {

class Camera;
class TextMeasure;

struct FrameTime {
    float delta = 0;           // game seconds of this frame: unscaled delta × time scale, 0 when covered
    float unscaled_delta = 0;  // real seconds of this frame
    float time_scale = 1;      // 0 holds physics, animations and routines; frames go on
    std::uint64_t frame = 0;   // frames run so far
    double game_time = 0;      // game seconds so far
};

// A template: an object tree kept out of play, copied by Scene::instantiate.
struct Prefab {
    ObjRef root;
    explicit operator bool() const { return static_cast<bool>(root); }
};

// What the pointer does this frame, as the backend or a script reports it.
struct PointerInput {
    Vec2 position;      // screen pixels, origin top left
    bool down = false;  // the press began this frame
    bool held = false;  // pressed now
    bool up = false;    // the release happened this frame
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects.
    Object& create(std::string name, Object* parent = nullptr);
    Object* get(ObjectId id) const;
    // Removal at once: destroyed() hooks run (children first) and every handle reads as gone.
    void destroy(Object& object);
    // Removal at the end of this frame.
    void destroy_later(Object& object);
    const std::vector<ObjRef>& roots() const { return roots_.items(); }
    // Every live object in tree order (roots first, depth first); templates left out.
    std::vector<Object*> all_objects() const;
    Object* find(std::string_view path) const;  // "a/b/c" from a root

    // Templates.
    Object& create_template(std::string name);  // a root kept out of play
    const std::vector<ObjRef>& template_roots() const { return template_roots_; }
    Prefab make_prefab(Object& template_root) { return Prefab{template_root.ref()}; }
    // A copy of the template at the scene root (then parented as asked, keeping its local
    // transform). References inside the copy that pointed into the template point into the copy.
    Object& instantiate(const Prefab& prefab, Object* parent = nullptr);

    // Components of one concrete type, live objects only (templates left out), any order.
    template <class T>
    std::vector<T*> each() const {
        std::vector<T*> out;
        auto it = by_type_.find(T::static_type_id());
        if (it == by_type_.end()) return out;
        out.reserve(it->second.size());
        for (Component* c : it->second) out.push_back(static_cast<T*>(c));
        return out;
    }

    // Time.
    const FrameTime& time() const { return time_; }
    void set_time_scale(float s) { time_.time_scale = s; }
    float time_scale() const { return time_.time_scale; }

    // Runs one frame of `unscaled_delta` real seconds.
    void frame(float unscaled_delta);

    // Routines: `routine` runs at once until its first wait, then resumes in game time.
    void start_routine(Object& owner, Routine routine);
    std::size_t pending_routines() const { return routines_.size(); }

    Random& random() { return random_; }
    PhysicsWorld& physics() { return *physics_; }

    // The pointer for the next frame.
    void set_pointer(const PointerInput& p) { pointer_ = p; }
    const PointerInput& pointer() const { return pointer_; }
    // The keys and controller buttons pressed and let go for the next frame, in order; gone
    // at its end.
    void set_keys(std::vector<KeyEvent> keys) { keys_ = std::move(keys); }
    const std::vector<KeyEvent>& keys() const { return keys_; }

    Vec2 screen_size() const { return screen_size_; }
    void set_screen_size(Vec2 s) { screen_size_ = s; }
    // The screen size is the scene's own, not the window's (a flight played back as it was flown
    // on another screen): the scene is drawn at it, scaled into the window.
    void set_own_screen_size(bool own) { own_screen_size_ = own; }
    bool own_screen_size() const { return own_screen_size_; }
    Camera* main_camera() const;

    // Thread-safe: runs `task` on the main thread at the start of the next frame.
    void post(std::function<void()> task);

    // The persistent data folder of the app (the runner sets it).
    const std::string& data_dir() const { return data_dir_; }
    void set_data_dir(std::string dir) { data_dir_ = std::move(dir); }

    // Runs after every button's press, e.g. to click; the press may have removed the button.
    void set_button_listener(std::function<void()> listener) { button_listener_ = std::move(listener); }
    void button_pressed() const {
        if (button_listener_) button_listener_();
    }
    // Runs before every operation a driver calls by name (a script's calls, the platform's
    // events), not for those a button or an animation event calls.
    void set_call_listener(std::function<void(std::string_view, int)> listener) {
        call_listener_ = std::move(listener);
    }
    void operation_called(std::string_view operation, int argument) const {
        if (call_listener_) call_listener_(operation, argument);
    }
    // What may cover the whole screen (a full-screen advert); shared with whoever made it, and
    // let go before the scene's objects when the scene ends.
    void set_cover(std::shared_ptr<ScreenCover> cover) { cover_ = std::move(cover); }
    const ScreenCover* cover() const { return cover_.get(); }
    // Whether the cover covers the screen in the current (or last) frame.
    bool covered() const { return covered_; }

    // How labels' text is measured to fit their boxes: the window's font once the runner gives
    // it, an estimate until then.
    void set_text_measure(std::shared_ptr<TextMeasure> measure) { text_measure_ = std::move(measure); }
    TextMeasure& text_measure() const;

    // Ends the run at the end of the frame; a failure (a file that could not be written) ends it
    // with a non-zero exit status, which a later plain quit does not undo.
    void request_quit(int exit_status = 0) {
        quit_requested_ = true;
        if (exit_status_ == 0) exit_status_ = exit_status;
    }
    bool quit_requested() const { return quit_requested_; }
    int exit_status() const { return exit_status_; }

private:
    friend class Object;
    friend class ObjRef;
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<Object> object;
    };
    struct PendingRoutine {
        ObjRef owner;
        Routine::Handle handle;
        bool fresh = false;  // started earlier in this frame: its wait counts from the next one
    };

    Object& allocate(std::string name);
    void register_component(Component& c);
    void unregister_component(Component& c);
    void destroy_now(Object& object);
    void run_posted();
    void dispatch_pointer();
    // Drops the removed entries of a component list (and those `keep` refuses), renumbering
    // the slots the components keep of their place in it.
    template <class Keep>
    static void compact(std::vector<Component*>& list, std::uint32_t Component::*slot, Keep keep);
    void start_components();
    void start_one(Component& c);
    // Unstarted components ahead of first_unchecked_ under `root`, placed after `after`, into `out`.
    void gather_waiting(Object& root, std::int64_t after, std::vector<std::uint32_t>& out);
    void update_components();
    void run_routines();
    void advance_animations();
    void flush_removals();
    // Template object index -> (its id, its copy).
    using CopyMap = std::unordered_map<std::uint32_t, std::pair<ObjectId, ObjRef>>;
    Object& copy_tree(const Object& source, Object* parent, CopyMap& map, std::vector<ObjRef*>& refs);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    ChildList roots_;
    std::vector<ObjRef> template_roots_;
    std::vector<Component*> updating_;        // components with an update(), in order of attachment
    std::vector<Component*> unstarted_;       // nulled when removed; started ones are skipped until compacted
    std::size_t first_unchecked_ = 0;         // unstarted_ before it were inactive at the last pass
    std::size_t unstarted_gone_ = 0;          // entries of unstarted_ started or nulled since compacted
    std::vector<ObjRef> activated_;           // objects switched on or moved since that pass
    std::vector<std::uint32_t> start_queue_;  // scratch of start_components
    std::vector<Object*> start_walk_;         // scratch of gather_waiting
    std::vector<Object*> object_walk_;        // scratch of an object's walks over its subtree
    std::unordered_map<std::uint32_t, std::vector<Component*>> by_type_;
    std::vector<ObjRef> removal_queue_;
    std::vector<PendingRoutine> routines_;
    FrameTime time_;
    Random random_;
    std::unique_ptr<PhysicsWorld> physics_;
    PointerInput pointer_;
    std::vector<KeyEvent> keys_;
    ObjRef pressed_object_;  // the collider object the current press began on
    ObjRef pressed_button_;  // the button the current press began on
    Vec2 screen_size_{1280, 720};
    bool own_screen_size_ = false;
    std::mutex posted_mutex_;
    std::vector<std::function<void()>> posted_;
    std::string data_dir_;
    std::shared_ptr<ScreenCover> cover_;
    std::shared_ptr<TextMeasure> text_measure_;
    bool covered_ = false;
    bool quit_requested_ = false;
    int exit_status_ = 0;
    std::function<void()> button_listener_;
    std::function<void(std::string_view, int)> call_listener_;
    bool before_routines_ = false;  // in a frame, before its routines have run
    bool components_dirty_ = false;
};

template <class Keep>
inline void Scene::compact(std::vector<Component*>& list, std::uint32_t Component::*slot, Keep keep) {
    std::size_t kept = 0;
    for (Component* c : list) {
        if (!c) continue;
        if (!keep(*c)) {
            c->*slot = Component::kNoSlot;
            continue;
        }
        c->*slot = static_cast<std::uint32_t>(kept);
        list[kept++] = c;
    }
    list.resize(kept);
}

}  // namespace engine
