/*
 * Walks the scene depth first, turning each active object with something to show into an element,
 * then drops those covered by an opaque picture. The walk's order stands for the drawing order, so
 * only an entry further on in the list can hide an element. A label's bounds come from fitting its
 * text, not from its box.
 */
#include "engine/ui/ui_layout.h"

#include "engine/ui/text_layout.h"

namespace engine {
namespace {

struct Drawn {
    const Object* object;
    UiElement element;
    bool opaque;
};

// Shared edges count as inside, so a picture of exactly the same rectangle hides what lies under
// it.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool sits_in(const Object* o, const Object* ancestor) {
    for (const Object* p = o->parent(); p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// `parent` is the nearest ancestor that was itself listed, not simply the one above in the tree.
// `hud` goes down by value, so it marks a whole branch without reaching its siblings.
void collect(const Object& o, const Object* parent, bool hud, TextMeasure& measure, std::vector<Drawn>& out) {
    if (!o.active_self()) return;
    const UiRect* place = o.get<UiRect>();
    hud = hud || (place && place->hud);
    const Image* image = o.get<Image>();
    const Text* text = o.get<Text>();
    // An object that shows nothing is not listed, yet its children are still walked.
    const bool seen = place && (image || (text && !text->runs().empty()));
    if (seen) {
        UiElement e{o.name(), place->screen_rect(), parent ? parent->name() : "", hud, std::nullopt};
        if (text) {
            const FittedText fit = fit_text(*text, e.rect, place->ui_scale(), measure);
            if (fit.pixel_size > 0) e.text_rect = fit.rect;
        }
        out.push_back({&o, std::move(e), image && image->opaque});
        parent = &o;
    }
    for (const auto& child : o.children())
        if (const Object* c = child.get()) collect(*c, parent, hud, measure, out);
}

}  // namespace

std::vector<UiElement> ui_layout(const Scene& scene) {
    std::vector<Drawn> drawn;
    for (const ObjRef& root : scene.roots())
        if (const Object* r = root.get()) collect(*r, nullptr, false, scene.text_measure(), drawn);
    std::vector<UiElement> out;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        bool hidden = false;
        // Pictures in the same branch never hide each other. Entries before `i` may have been
        // moved from, so the search must look only at later ones.
        for (std::size_t j = i + 1; j < drawn.size() && !hidden; ++j)
            hidden = drawn[j].opaque && !sits_in(drawn[j].object, drawn[i].object) &&
                     !sits_in(drawn[i].object, drawn[j].object) && inside(drawn[i].element.rect, drawn[j].element.rect);
        if (!hidden) out.push_back(std::move(drawn[i].element));
    }
    return out;
}

nlohmann::ordered_json to_json(const std::vector<UiElement>& layout) {
    auto rect = [](const Rect& r) { return nlohmann::ordered_json::array({r.x, r.y, r.w, r.h}); };
    auto out = nlohmann::ordered_json::array();
    for (const UiElement& e : layout) {
        nlohmann::ordered_json item{
            {"name", e.name},
            {"rect", rect(e.rect)},
            {"parent", e.parent.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(e.parent)},
            {"hud", e.hud}};
        if (e.text_rect) item["text_rect"] = rect(*e.text_rect);
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace engine
