#include "engine/ui/ui_focus.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool holds_a_button(const Object& o) {
    for (const ObjRef& child : o.children())
        if (const Object* c = child.get(); c && (c->get<Button>() || holds_a_button(*c))) return true;
    return false;
}

void collect(Object& o, std::vector<Button*>& out) {
    if (!o.active_self()) return;
    if (auto* b = o.get<Button>(); b && b->interactable && o.get<UiRect>() && !holds_a_button(o)) out.push_back(b);
    for (const ObjRef& child : o.children())
        if (Object* c = child.get()) collect(*c, out);
}

Vec2 centre(const Button& b) {
    const Rect r = b.object().get<UiRect>()->screen_rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

std::vector<Button*> focus_stops(Object& root) {
    std::vector<Button*> out;
    if (root.active()) collect(root, out);
    return out;
}

Button* focus_neighbour(const std::vector<Button*>& stops, const Button& from, Vec2 direction) {
    const Vec2 dir = direction.normalized();
    const Vec2 here = centre(from);
    Button* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (Button* b : stops) {
        if (b == &from) continue;
        const Vec2 d = centre(*b) - here;
        const float ahead = d.x * dir.x + d.y * dir.y;
        if (ahead < 1) continue;  // beside or behind
        const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        // A step to the side costs more than one ahead, so a row is walked before the next row;
        // a button further to the side than ahead is taken only when none lies more that way.
        constexpr float kOffTheWay = 1e6f;
        const float score = ahead + 2 * aside + (aside > ahead ? kOffTheWay : 0);
        if (score < best_score) {
            best_score = score;
            best = b;
        }
    }
    return best;
}

}  // namespace engine
