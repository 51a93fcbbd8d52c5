#pragma once
// Handles to scene objects and components that never dangle: a destroyed object reads as
// gone (null) because its slot's generation has moved on.
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Scene;
class Object;
class Component;

struct ObjectId {
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

// A reference to a scene object. When a template is copied, every ObjRef inside the copied
// components that points into the template is redirected into the copy (see Scene::instantiate).
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(Scene* scene, ObjectId id) : scene_(scene), id_(id) {}
    ObjRef(const Object* object);  // NOLINT: implicit on purpose, `ref = &object` reads well
    ObjRef(const ObjRef& other) : scene_(other.scene_), id_(other.id_) {
        if (copied_into_) copied_into_->push_back(this);
    }
    ObjRef& operator=(const ObjRef& other) = default;

    Object* get() const;
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    Scene* scene() const { return scene_; }
    friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.scene_ == b.scene_ && a.id_ == b.id_; }

private:
    friend class Scene;
    // While a template is being copied, every ObjRef copied into the new components registers
    // here so that references into the template can be redirected into the copy. Looked at on
    // every copy, so kept where the check inlines.
    static inline thread_local std::vector<ObjRef*>* copied_into_ = nullptr;
    Scene* scene_ = nullptr;
    ObjectId id_;
};

// A reference to a component: its object plus its position in the object's component list,
// so a copied template's references land on the copy's component of the same position.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component);  // NOLINT: implicit on purpose
    T* get() const;
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const ObjRef& object() const { return object_; }

private:
    ObjRef object_;
    std::uint32_t slot_ = 0;
};

}  // namespace engine
