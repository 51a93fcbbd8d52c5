/*
 * Adds the obstacle editor to a scene that already holds the game: a root object with the
 * obstacle_editor component, and below it the panels, the stage markers and the bar of the trial
 * flight. The component is created first, because the builders store in it the widgets and markers
 * they make, and the buttons send it their operations by name. The caller gets back a function
 * that reports the editor's state for as long as the editor exists.
 */
#include "content/editor_scene.h"

#include "content/builders.h"
#include "content/editor_widgets.h"
#include "content/obstacle_catalogue.h"
#include "engine/animation/animation_library.h"
#include "engine/base/log.h"
#include "engine/render/render.h"
#include "game/editor/editor_state.h"

namespace content {
namespace editor_widgets {

engine::Image& flat_panel(engine::Scene& s, engine::Object* parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 pivot, engine::Vec2 offset, engine::Vec2 size, engine::Color colour) {
    engine::Image& image = ui_image(s, parent, name, nullptr, anchor, pivot, offset, size);
    image.color = colour;
    return image;
}

// The anchor is also the pivot, so an offset runs from the parent's edge to the same edge of the
// button: anchored at the right with offset -34 and width 28, "zoom_out" spans -62 to -34, and
// "zoom_in" at -2 spans -30 to -2, which leaves 4 pixels between them.
engine::Button& flat_button(engine::Scene& s, engine::Object* parent, const std::string& name,
                            const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                            obstacle_editor& editor, const std::string& operation, int argument, float font_size) {
    engine::Button& b =
        ui_button(s, parent, name, nullptr, anchor, anchor, offset, size, editor.object(), operation, argument);
    b.object().get<engine::Image>()->color = kButton;
    ui_label(s, &b.object(), "caption", caption, font_size, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size).color = kInk;
    return b;
}

}  // namespace editor_widgets

namespace {

using namespace editor_widgets;

// Obstacle pictures are the sprites named like this; the picker offers them.
constexpr const char* kPicturePrefix = "obst_";
// The toolbar, status strip, hint and problems panel all take their widths from this, as four
// buttons with 4-pixel gaps, so they stay aligned when it changes.
constexpr float kToolWidth = 138;
constexpr float kToolHeight = 34;

// The buttons over the stage: the obstacle's four operations, the file, undo, the trial and leaving.
void build_toolbar(engine::Scene& s, engine::Object& left_panel, obstacle_editor& e) {
    // A child of the left panel but outside it: the anchor is the panel's right edge and the pivot
    // the bar's own left, so the bar starts 6 pixels past the panel.
    auto& bar = ui_object(s, &left_panel, "editor_tools", {1, 0}, {0, 0}, {6, 6},
                          {4 * (kToolWidth + 4), 2 * (kToolHeight + 4)});
    engine::Object* b = &bar.object();
    struct tool {
        const char* name;
        const char* caption;
        const char* operation;
    };
    static constexpr tool kTools[] = {
        {"show", "Load row", "editor_show"},
        {"creat", "Save as new row", "editor_creat"},
        {"rewrite", "Save over row", "editor_rewrite"},
        {"zero", "Clear", "editor_zero"},
        {"undo", "Undo", "editor_undo"},
        {"save", "Save file", "editor_save"},
        {"try", "Try in flight", "editor_try"},
        {"leave", "Quit", "editor_leave"},
    };
    for (std::size_t i = 0; i < std::size(kTools); ++i) {
        // Four to a row, in table order; the integer division picks the row. Entry 5, "save", gets
        // x = 142 and y = 38.
        const float x = static_cast<float>(i % 4) * (kToolWidth + 4), y = static_cast<float>(i / 4) * (kToolHeight + 4);
        flat_button(s, b, kTools[i].name, kTools[i].caption, {0, 0}, {x, y}, {kToolWidth, kToolHeight}, e,
                    kTools[i].operation, 0, 15);
    }
    e.blockers.push_back(&bar);

    auto& strip = flat_panel(s, &left_panel, "editor_status", {1, 1}, {0, 1}, {6, -6}, {4 * (kToolWidth + 4) - 4, 34},
                             {32, 36, 50, 200});
    e.status = &ui_label(s, &strip.object(), "text", "", 15, {0, 0.5f}, {0, 0.5f}, {10, 0},
                         {4 * (kToolWidth + 4) - 24, 30}, engine::TextAlign::left);
    e.status->color = kInk;
    e.blockers.push_back(strip.object().get<engine::UiRect>());

    // The offset of 84 clears the toolbar, which ends at 6 + 76 = 82. The text stops at 8 + 488 =
    // 496, short of the first zoom button, which begins at 564 - 62 = 502.
    auto& hint = flat_panel(s, &left_panel, "editor_hint", {1, 0}, {0, 0}, {6, 2 * (kToolHeight + 4) + 8},
                            {4 * (kToolWidth + 4) - 4, 24}, {32, 36, 50, 150});
    ui_label(s, &hint.object(), "text", "drag: orange wheels · cyan effects · magenta knob turns · yellow trigger", 13,
             {0, 0.5f}, {0, 0.5f}, {8, 0}, {4 * (kToolWidth + 4) - 80, 22}, engine::TextAlign::left)
        .color = kInk;
    flat_button(s, &hint.object(), "zoom_out", "−", {1, 0.5f}, {-34, 0}, {28, 20}, e, "editor_zoom", -1, 15);
    flat_button(s, &hint.object(), "zoom_in", "+", {1, 0.5f}, {-2, 0}, {28, 20}, e, "editor_zoom", 1, 15);
    e.blockers.push_back(hint.object().get<engine::UiRect>());

    auto& trouble = flat_panel(s, &left_panel, "editor_problems", {1, 0.5f}, {0, 0.5f}, {6, 0},
                               {4 * (kToolWidth + 4) - 4, 400}, {60, 20, 24, 225});
    e.problems_panel = trouble.object().ref();
    // Centred in the panel, which the editor fits to the lines.
    e.problems = &ui_label(s, &trouble.object(), "text", "", 15, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                           {4 * (kToolWidth + 4) - 28, 380}, engine::TextAlign::left);
    e.problems->color = {255, 214, 206, 255};
}

// Markers over the stage obstacle's parts and trigger, drawn in front of the world.
void build_handles(engine::Scene& s, engine::SpriteLibrary& sprites, obstacle_editor& e, engine::Object& root) {
    const engine::Sprite white = sprites.get("white");
    auto mark = [&](const std::string& name, engine::Color c) {
        engine::Object& o = sprite_object(s, &root, name, white, {});
        auto* drawer = o.get<engine::SpriteRenderer>();
        drawer->color = c;
        return drawer;
    };
    auto line = [&](const std::string& name, engine::Color c) {
        auto& l = s.create(name, &root).add<engine::Line>();
        l.color = c;
        return &l;
    };
    // Wheels take slots 0 to 2 and effects 3 and 4, so knob i belongs to part_marks[3 + i]. The
    // colours must agree with the hint text in build_toolbar, which names them to the user.
    const char* parts[] = {"w1", "w2", "w3", "e1", "e2"};
    for (std::size_t i = 0; i < 5; ++i)
        e.part_marks[i] = mark(std::string("mark_") + parts[i],
                               i < 3 ? engine::Color{255, 140, 0, 255} : engine::Color{0, 200, 230, 255});
    for (std::size_t i = 0; i < 2; ++i) {
        e.knob_marks[i] = mark("knob_e" + std::to_string(i + 1), {230, 40, 200, 255});
        e.knob_lines[i] = line("knob_line_e" + std::to_string(i + 1), {230, 40, 200, 200});
    }
    for (std::size_t i = 0; i < 4; ++i) e.box_lines[i] = line("box_edge" + std::to_string(i), {255, 230, 0, 230});
    e.box_centre_mark = mark("box_centre", {255, 230, 0, 255});
    // Faded, so it reads as a measure and not as part of the obstacle.
    engine::Object& hero = sprite_object(s, &root, "size_reference", sprites.get("hero0_face0"), {});
    hero.get<engine::SpriteRenderer>()->color = engine::Color::white(150);
    e.size_reference = hero.ref();
}

// Fills the picker's choices. rfind with position 0 can match only at the start, so "obst_a" is
// offered and "my_obst_a" is not. Animation problems are logged but not added to load_errors, and
// the controllers the library does list are still offered.
void offer_names(engine::SpriteLibrary& sprites, obstacle_editor& e) {
    for (const std::string& name : sprites.names())
        if (name.rfind(kPicturePrefix, 0) == 0) e.choices.pictures.push_back(sprites.get(name));
    // Kept alive by the controllers themselves, which share their clips.
    engine::AnimationLibrary animations;
    for (const std::string& problem : animations.load(sprites.asset_dir() + "/" + kAnimationsFile, sprites))
        engine::log_error(problem);
    for (const std::string& name : animations.names()) e.choices.controllers.push_back(animations.get(name));
}

}  // namespace

std::function<void(nlohmann::ordered_json&)> build_editor(engine::Scene& s, engine::SpriteLibrary& sprites,
                                                          const std::vector<std::string>& catalogue_problems) {
    engine::Object& root = s.create("editor");
    auto& e = root.add<obstacle_editor>();
    e.load_errors = catalogue_problems;
    // Taken while the camera still has the height the game gave it.
    if (const engine::Camera* cam = s.main_camera()) e.flight_half_height = cam->half_height;
    e.game_ui = s.find("canvas") ? s.find("canvas")->ref() : engine::ObjRef{};
    // The title screen is for players; a trial flight starts without it.
    if (engine::Object* title = s.find("canvas/main_menu")) title->set_active(false);
    // These paths must match the object names in the game's screens. One that is not found is
    // skipped silently, so a renamed button would just be missing from game_quits.
    for (const char* quit : {"canvas/pause_menu/panel/quit", "canvas/game_over_canv/quit"})
        if (engine::Object* b = s.find(quit)) e.game_quits.push_back(b->ref());
    offer_names(sprites, e);

    engine::Object& canvas = s.create("editor_canvas", &root);
    e.panels = canvas.ref();
    // left_panel is dereferenced for the toolbar and the picker, so the panel builders have to run
    // before them.
    build_rows_panel(s, canvas, e);
    build_field_panel(s, canvas, e);
    build_toolbar(s, e.left_panel.get()->object(), e);
    build_picker(s, e.left_panel.get()->object(), e);

    // The handles hang under the canvas and so go with e.panels, while the flight bar below hangs
    // under the root, apart from them.
    engine::Object& handles = s.create("editor_handles", &canvas);
    build_handles(s, sprites, e, handles);

    engine::Object& bar = s.create("editor_flight_bar", &root);
    e.flight_bar = bar.ref();
    flat_button(s, &bar, "back", "◀ Back to the editor", {0.5f, 0}, {0, 118}, {230, 36}, e, "editor_back");

    // The returned function may outlive the editor: the ref then yields null and the state is left
    // as it was.
    engine::Ref<obstacle_editor> editor = &e;
    return [editor](nlohmann::ordered_json& state) {
        if (const obstacle_editor* found = editor.get()) describe_editor(*found, state);
    };
}

}  // namespace content
