#pragma once
// Small helpers the scene content is built with.
#include <string>

#include "engine/animation/animation.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace content {

// An object at a local position with a sprite drawer.
engine::Object& sprite_object(engine::Scene& scene, engine::Object* parent, const std::string& name,
                              engine::Sprite sprite, engine::Vec3 local);

// UI pieces, in reference pixels (see engine::UiRect).
engine::UiRect& ui_object(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size);
engine::Image& ui_image(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Sprite sprite,
                        engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size);
engine::Text& ui_label(engine::Scene& scene, engine::Object* parent, const std::string& name, const std::string& text,
                       float font_size, engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size,
                       engine::TextAlign align = engine::TextAlign::centre);
engine::Button& ui_button(engine::Scene& scene, engine::Object* parent, const std::string& name, engine::Sprite sprite,
                          engine::Vec2 anchor, engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size,
                          engine::Object& target, const std::string& operation, int argument = 0);

// A press target over the whole play area: a trigger riding with the camera at `z` in front of
// it, nearer than anything in the world so no other collider takes the press; switched off.
engine::Object& camera_press_area(engine::Scene& scene, engine::Object& camera, const std::string& name, float z);

// A clip showing the named sprites one after another over `length` seconds.
engine::AnimClip frames_clip(engine::SpriteLibrary& sprites, const std::string& prefix, int count, float length,
                             bool loop);

}  // namespace content
