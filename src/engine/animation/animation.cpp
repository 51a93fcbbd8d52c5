/*
 * Plays one of two clips on an object, idle or active, with one named flag choosing between them.
 * set_bool() and set_controller() rewind through replay(); advance() moves the clip time and
 * passes the stretch it covered to apply(), which fires the events inside it and writes the
 * sprite, alpha, scale and position for its end. `fresh_` marks a clip whose start has not been
 * applied yet.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/render.h"
#include "engine/scene/object.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// Blends linearly between neighbouring keys and holds the end values outside them: keys 0 at time
// 0 and 10 at time 2 give 2.5 at 0.5. The list must not be empty and must be in time order.
template <class V>
V sample(const std::vector<Key<V>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            const float span = b.time - a.time;
            const float u = span > 0 ? (t - a.time) / span : 1.0f;
            if constexpr (std::is_same_v<V, float>) return a.value + (b.value - a.value) * u;
            else return a.value + (b.value - a.value) * u;
        }
    }
    return keys.back().value;
}

// Pictures cannot be blended, so the latest key reached holds until the next.
Sprite sprite_at(const std::vector<Key<Sprite>>& keys, float t) {
    Sprite s = keys.front().value;
    for (const auto& k : keys)
        if (k.time <= t) s = k.value;
    return s;
}

}  // namespace

const std::string& AnimationController::name() const {
    static const std::string none;
    return clips_ ? clips_->name : none;
}

void Animator::set_controller(AnimationController controller) {
    controller_ = std::move(controller);
    const ControllerClips* clips = controller_.get();
    idle = clips ? clips->idle : AnimClip{};
    active = clips ? clips->active : AnimClip{};
    flags_.clear();
    in_active_ = false;
    replay();
    if (!idle.sprites.empty())
        if (auto* drawer = object().get<SpriteRenderer>()) drawer->sprite = idle.sprites.front().value;
}

void Animator::set_bool(const std::string& name, bool value) {
    const bool before = get_bool(name);
    flags_[name] = value;
    // Only a change of the named flag switches clips; repeating its present value does not restart
    // the one playing.
    if (name != flag_name || before == value) return;
    in_active_ = value;
    replay();
}

void Animator::replay() {
    time_ = 0;
    fresh_ = true;
    held_ = false;
}

bool Animator::get_bool(const std::string& name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

// `fresh_` keeps a clip of length 0 from counting as finished before its pose has been applied
// once.
bool Animator::clip_held() const {
    const AnimClip& clip = in_active_ ? active : idle;
    // A still pose, or a clip played to its end, holds what it last applied.
    held_ = clip.empty() || (!fresh_ && !clip.loop && time_ >= clip.length);
    return held_;
}

void Animator::advance(float dt) {
    if (holding()) return;
    const AnimClip& clip = in_active_ ? active : idle;
    float from = time_;
    float to = time_ + dt;
    if (clip.length > 0 && to > clip.length) {
        // A step past the end is split so events on both sides of the seam fire: with length 1,
        // going from 0.9 by 0.3 applies 0.9 to 1 and then 0 to 0.2.
        if (clip.loop) {
            apply(clip, from, clip.length);
            from = 0;
            fresh_ = true;
            to = std::fmod(to, clip.length);
        } else {
            to = clip.length;
        }
    }
    apply(clip, from, to);
    time_ = to;
}

void Animator::apply(const AnimClip& clip, float from, float to) {
    // Events fire once as the clip time passes them; one at the very start fires on the first pass.
    const bool include_from = fresh_;
    fresh_ = false;
    for (const auto& e : clip.events) {
        // The stretch excludes its start, so an event at 1 fired by a step ending at 1 does not
        // fire again in the next.
        if (e.time <= to && (e.time > from || (include_from && e.time >= from)))
            if (!object().call(e.operation, e.argument))
                log_error_once("animation of \"" + object().path() + "\": no operation \"" + e.operation + "\"");
    }
    if (clip.sprites.empty() && clip.alphas.empty() && clip.scales.empty() && clip.positions.empty()) return;
    auto* drawer = clip.sprites.empty() && clip.alphas.empty() ? nullptr : object().get<SpriteRenderer>();
    auto* image = clip.sprites.empty() && clip.alphas.empty() ? nullptr : object().get<Image>();
    if (!clip.sprites.empty()) {
        const Sprite s = sprite_at(clip.sprites, to);
        if (drawer) drawer->sprite = s;
        if (image) image->sprite = s;
    }
    if (!clip.alphas.empty()) {
        // The cast cuts the fraction off: 0.5 becomes 127.
        const auto a = static_cast<std::uint8_t>(std::clamp(sample(clip.alphas, to), 0.0f, 1.0f) * 255.0f);
        if (drawer) drawer->color.a = a;
        if (image) image->color.a = a;
    }
    if (!clip.scales.empty()) object().set_local_scale(sample(clip.scales, to));
    if (!clip.positions.empty()) object().set_local_position(sample(clip.positions, to));
}

}  // namespace engine
