/*
 * Creates scene objects with their components attached, fills in the given fields and returns a
 * reference through which the caller can set the rest. The UI helpers are layered: ui_button
 * extends ui_image, which like ui_label extends ui_object, so a button's rectangle, image and
 * press handling share one object. frames_clip stands apart: it creates no object and returns its
 * clip by value.
 */
#include "content/builders.h"

namespace content {

engine::Object& sprite_object(engine::Scene& scene, engine::Object* parent, const std::string& name,
                              engine::Sprite sprite, engine::Vec3 local) {
    engine::Object& o = scene.create(name, parent);
    o.set_local_position(local);
    o.add<engine::SpriteRenderer>().sprite = sprite;
    return o;
}

engine::UiRect& ui_object(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size) {
    engine::Object& o = scene.create(name, parent);
    auto& r = o.add<engine::UiRect>();
    r.anchor = anchor;
    r.pivot = pivot;
    r.offset = offset;
    r.size = size;
    return r;
}

// A null parent is accepted and makes a root object, as the focus ring does; drawing order then
// follows the order of creation.
engine::Image& ui_image(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Sprite sprite,
                        engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size) {
    auto& r = ui_object(scene, parent, name, anchor, pivot, offset, size);
    auto& image = r.object().add<engine::Image>();
    image.sprite = sprite;
    return image;
}

engine::Text& ui_label(engine::Scene& scene, engine::Object* parent, const std::string& name, const std::string& text,
                       float font_size, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size,
                       engine::TextAlign align) {
    auto& r = ui_object(scene, parent, name, anchor, pivot, offset, size);
    auto& label = r.object().add<engine::Text>();
    label.font_size = font_size;
    label.align = align;
    label.set_text(text);
    return label;
}

engine::Button& ui_button(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Sprite sprite,
                          engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size,
                          engine::Object& target, const std::string& operation, int argument) {
    engine::Image& image = ui_image(scene, parent, name, sprite, anchor, pivot, offset, size);
    auto& b = image.object().add<engine::Button>();
    // The operation is plain text, so the compiler cannot tell whether the target knows it. A
    // renamed operation has to be changed at each button that names it.
    b.target = &target;
    b.operation = operation;
    b.argument = argument;
    return b;
}

engine::Object& camera_press_area(engine::Scene& scene, engine::Object& camera, const std::string& name, float z) {
    engine::Object& target = scene.create(name, &camera);
    // The position is local to the camera, so z is a distance from it and not a world depth.
    target.set_local_position({0, 0, z});
    auto& box = target.add<engine::BoxCollider>();
    box.trigger = true;
    box.size = {400, 200};  // wider and taller than any screen shape shows
    target.set_active(false);
    return target;
}

// Frame i starts at length * i / count: four frames over 2 seconds start at 0, 0.5, 1 and 1.5,
// which leaves the last one its full share before the end. Sprite names count from 0, so the last
// is prefix + "3". A count of 0 skips the loop, and with it the division, and gives a clip without
// sprites.
engine::AnimClip frames_clip(engine::SpriteLibrary& sprites, const std::string& prefix, int count, float length,
                             bool loop) {
    engine::AnimClip clip;
    clip.length = length;
    clip.loop = loop;
    for (int i = 0; i < count; ++i)
        clip.sprites.push_back(
            {length * static_cast<float>(i) / static_cast<float>(count), sprites.get(prefix + std::to_string(i))});
    return clip;
}

}  // namespace content
