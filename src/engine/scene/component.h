#pragma once
// Components: behaviour attached to scene objects, called by the runtime at fixed points.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/handle.h"

namespace engine {

struct PointerEvent {
    Vec2 screen;  // pixels, origin top left
    Vec2 world;   // converted with the main camera
};

// A table of named operations a component offers to buttons and animation events.
// Operations take an optional whole-number argument (0 when the binding gives none).
template <class T>
using Operation = std::function<void(T&, int)>;

class Component {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Scene& scene() const;
    ObjRef object_ref() const;

    // Lifecycle hooks, in the order the runtime calls them.
    virtual void created() {}                          // when attached to a live object or when its copy is made
    virtual void start() {}                            // once, before the object's first update
    virtual void update() {}                           // every frame
    virtual void contact_begin(Object& /*other*/) {}   // solid contact, first physics step
    virtual void contact_stay(Object& /*other*/) {}    // solid contact, each later physics step
    virtual void trigger_enter(Object& /*other*/) {}   // a trigger zone starts overlapping
    virtual void pointer_down(const PointerEvent&) {}  // press on this object's collider
    virtual void pointer_drag(const PointerEvent&) {}  // each frame a press that began here is held
    virtual void pointer_up(const PointerEvent&) {}    // release of a press that began here
    virtual void destroyed() {}                        // before the object goes; children go first

    // Calls a named operation; false when this component has none of that name.
    virtual bool call(std::string_view /*operation*/, int /*argument*/) { return false; }
    virtual bool has_operation(std::string_view /*operation*/) const { return false; }

    virtual std::unique_ptr<Component> clone() const = 0;

    bool started() const { return started_; }
    // A number per concrete class, so the scene can keep a list of each kind (see Scene::each).
    virtual std::uint32_t type_id() const = 0;
    // Whether the class has an update() of its own; the scene only walks those each frame.
    virtual bool has_update() const = 0;

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool started_ = false;
    std::uint32_t type_slot_ = 0;  // place in the scene's list of its type
    // Places in the scene's lists of components to update and to start, so a removal finds its
    // entry at once instead of searching lists as long as the scene.
    std::uint32_t update_slot_ = kNoSlot;
    std::uint32_t unstarted_slot_ = kNoSlot;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
};

std::uint32_t next_component_type_id();

// Base for concrete components: copying goes through the copy constructor, and named
// operations come from a static table `operations()` the class may define.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    static std::uint32_t static_type_id() {
        static const std::uint32_t id = next_component_type_id();
        return id;
    }
    std::uint32_t type_id() const override { return static_type_id(); }
    bool has_update() const override { return !std::is_same_v<decltype(&T::update), void (Component::*)()>; }
    bool call(std::string_view operation, int argument) override {
        if constexpr (requires { T::operations(); }) {
            for (const auto& [name, op] : T::operations()) {
                if (name == operation) {
                    op(static_cast<T&>(*this), argument);
                    return true;
                }
            }
        }
        return false;
    }
    bool has_operation(std::string_view operation) const override {
        if constexpr (requires { T::operations(); }) {
            for (const auto& entry : T::operations())
                if (entry.first == operation) return true;
        }
        return false;
    }
};

template <class T>
using OperationTable = std::vector<std::pair<std::string_view, Operation<T>>>;

}  // namespace engine
