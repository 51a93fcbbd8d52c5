// The designers' obstacle editor on the real scene, headless: editing passes through its buttons
// and the pointer, what reaches the catalogue file, undo, leaving, and the trial flight.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/editor_scene.h"
#include "game/editor/editor_fields.h"
#include "game/editor/obstacle_editor.h"
#include "game/obstacles/pref.h"
#include "game_fixture.h"
#include "test_helpers.h"

namespace {

using json = nlohmann::ordered_json;

// std::getline drops the newline, and a newline at the very end adds no empty entry: "a\nb\n"
// gives "a" and "b".
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string shipped_catalogue() { return read_file(std::string(FLIGHT_ASSET_DIR) + "/obstacles.json"); }

void expect_vector(const json& v, std::initializer_list<float> want) {
    // The sizes must agree before the loop, which indexes v unchecked. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(v.size(), want.size()) << v.dump();
    std::size_t i = 0;
    for (float w : want) EXPECT_NEAR(v[i++].get<float>(), w, 1e-4) << v.dump();
}

// An edit passes through three places, and the tests tell them apart: the pref on the stage, the
// catalogue row in memory (read through c), and the file. "rewrite" or save_over carries the stage
// into the row, "save" or save_file carries the rows into the file. unsaved_row() speaks of the
// first gap, unsaved_file() of the second.
class EditorTest : public GameFixture {
protected:
    // The editor over a copy of `catalogue` in the test's own folder.
    void open(const std::string& catalogue) {
        file = data_dir / "obstacles.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the editor is built over the file.
        std::ofstream(file, std::ios::binary) << catalogue;
        options.catalogue_file = file.string();
        start_game(1, [this] { content::build_editor(*scene, sprites, game_scene.errors); });
        editor = scene->each<obstacle_editor>().front();
        frames(1);
    }
    engine::Object& ui(const std::string& path) {
        engine::Object* o = scene->find("editor/editor_canvas/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    engine::Object& tool(const std::string& name) { return ui("editor_rows/editor_tools/" + name); }
    engine::Object& field_button(const std::string& field, const std::string& button) {
        return ui("editor_fields/" + field + "/" + button);
    }
    // Dereferences without a check, so it may be used only while a stage exists; the trial flight
    // test checks for null first.
    pref& stage() { return *editor->stage(); }
    engine::Vec2 world_of(engine::Vec2 local) { return stage().object().world_transform().apply(local); }
    // Takes hold at a point of the stage obstacle and lets go at another, both in its local units.
    void pull(engine::Vec2 from, engine::Vec2 to) {
        // The press has to land on a handle of the stage obstacle. The pointer then stops halfway,
        // so one pull sends two moves: from x 1.5 to 2.0 it passes 1.75.
        press(world_of(from));
        drag(world_of((from + to) * 0.5f));
        drag(world_of(to));
        release();
        frames(1);  // the stage is framed anew once let go
    }
    // Reads the disk anew at each call, never the editor's memory. json::parse throws on broken
    // text, so the damaged catalogue test compares raw text instead.
    json saved_rows() { return json::parse(read_file(file)); }

    std::filesystem::path file;
    // Belongs to the scene: it dangles after scene.reset() until open() sets it again.
    obstacle_editor* editor = nullptr;
};

TEST_F(EditorTest, ScriptedPassChangesExactlyTheEditedValuesInTheFile) {
    open(shipped_catalogue());
    const json before = saved_rows();
    const int coins = before[0]["giv_coin"].get<int>() + 1;  // the step of the "+" below
    // Without this first save the comparison below would also report differences of layout between
    // the shipped file and the editor's output.
    tap(tool("save"));  // the file in the editor's own layout, to compare line by line
    const std::vector<std::string> baseline = lines_of(read_file(file));

    tap(ui("editor_rows/row0"));  // hay cart: wheel parts "w1" and "w2"
    ASSERT_NE(stage().object().find_child("w1"), nullptr);
    pull({-1.5f, 0.85f}, {-1.0f, 1.1f});
    // The pointer moves a part in the plane only, so z stays at -0.1.
    EXPECT_EQ(stage().object().find_child("w1")->local_position(), (engine::Vec3{-1.0f, 1.1f, -0.1f}));
    tap(field_button("giv_coin", "up0"));
    // The order matters: "rewrite" puts the stage into the catalogue row, and "save" writes the
    // catalogue as it then stands.
    tap(tool("rewrite"));
    tap(tool("save"));

    const std::vector<std::string> after = lines_of(read_file(file));
    // Lines are paired by number below, which means something only while no line was added or
    // removed.
    ASSERT_EQ(after.size(), baseline.size());
    std::vector<std::string> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != baseline[i]) changed.push_back(after[i]);
    // Listed in file order, so the coins come before the wheel although the wheel was edited
    // first.
    EXPECT_EQ(changed, (std::vector<std::string>{"    \"giv_coin\": " + std::to_string(coins) + ",",
                                                 R"(    "wheel_pos_1": [-1, 1.1, -0.1],)"}));

    json want = before;
    want[0]["giv_coin"] = coins;
    json got = saved_rows();
    // Checked with a tolerance, because 1.1 as a float and 1.1 read from text as a double differ
    // slightly. The value found is then copied into want, so that the exact comparison covers the
    // rest of the catalogue.
    expect_vector(got[0]["wheel_pos_1"], {-1.0f, 1.1f, -0.1f});
    want[0]["wheel_pos_1"] = got[0]["wheel_pos_1"];
    // Every other value as the shipped file has it (where it writes 1.0, 1 compares equal).
    EXPECT_EQ(got, want);

    bool said = false;
    for (const engine::LogLine& l : engine::log_lines()) said = said || l.text == "СОХРАНЕНО";
    EXPECT_TRUE(said);
    EXPECT_FALSE(editor->unsaved_row());
    EXPECT_FALSE(editor->unsaved_file());
}

// "creat" copies the stage into a new row at the end. Nothing was edited after picking row 3, so
// the new row must equal row 3 in every field, while the old rows keep their places.
TEST_F(EditorTest, CreatThenSaveAppendsOneRowAndSelectsIt) {
    open(shipped_catalogue());
    const json before = saved_rows();
    tap(ui("editor_rows/row3"));
    tap(tool("creat"));
    tap(tool("save"));

    const json after = saved_rows();
    ASSERT_EQ(after.size(), before.size() + 1);
    for (std::size_t r = 0; r < before.size(); ++r) EXPECT_EQ(after[r]["name_prp"], before[r]["name_prp"]) << r;
    EXPECT_EQ(after.back(), after[3]);
    // Rows count from 0, so the old row count is the index of the new last row.
    EXPECT_EQ(editor->selected_row(), static_cast<std::int32_t>(before.size()));
    EXPECT_EQ(stage().index, editor->selected_row());
    // The rows panel has turned to the page of the new row (22 to a page).
    const engine::Object& slot = ui("editor_rows/row" + std::to_string(before.size() % 22));
    EXPECT_TRUE(slot.active_self());
    // A caption is the row's index, two spaces and its name; the name is that of the copied row 3.
    EXPECT_EQ(slot.find_child("caption")->get<engine::Text>()->text(), std::to_string(before.size()) + "  steamroller");
    // One set of parts on the stage, not the loaded set and the built one.
    int wheels = 0;
    // Counts all the children, since find_child returns a single object and could not tell one
    // "w1" from two.
    for (const auto& child : stage().object().children()) wheels += child.get()->name() == "w1";
    EXPECT_EQ(wheels, 1);
}

TEST_F(EditorTest, PointerReshapesTheTriggerAndTurnsAnEffectPart) {
    open(shipped_catalogue());
    editor->select_row(6);  // plane: effect part "e1", its trigger at the centre
    frames(1);
    // Copied before the first pull, as the later checks measure the change against it.
    const engine::Vec3 size = c->bx_size[6];  // as shipped
    // With the trigger centred on the origin, its right edge lies at half the width. Moving that
    // edge by 1 takes the edges from -h and h to -h and h + 1: the width grows by 1 and the centre
    // shifts by 0.5.
    pull({size.x / 2, 0.5f}, {size.x / 2 + 1, 0.5f});
    const engine::Object* e1 = stage().object().find_child("e1");
    ASSERT_NE(e1, nullptr);
    const engine::Vec2 at = e1->local_position().xy();
    // The knob's distance is 56 pixels turned into world units, so it depends on the camera. It is
    // worked out only now because the pull before it framed the stage anew.
    const engine::Vec2 knob = stage_handles::turn_knob(*e1, scene->main_camera()->world_per_pixel() * 56);
    // Letting go straight above the part turns it to 90 degrees, as an angle of 0 points along x.
    pull(knob, at + engine::Vec2{0, 1});
    // The checks below read the catalogue, which the two pulls alone have not changed.
    tap(tool("rewrite"));

    EXPECT_NEAR(c->bx_size[6].x, size.x + 1, 1e-4);  // the right edge moved by one, the left stayed
    EXPECT_NEAR(c->bx_offset[6].x, 0.5f, 1e-4);
    EXPECT_NEAR(c->bx_size[6].y, size.y, 1e-4);
    EXPECT_NEAR(c->effect_rot_1[6].z_degrees(), 90, 1e-3);
    // Turning must leave the part where it was.
    EXPECT_TRUE(engine::nearly_equal(c->effect_pos_1[6], engine::Vec3{-3.45f, -0.1f, -0.1f}));
}

TEST_F(EditorTest, AFieldStepShowsOnTheStageAtOnce) {
    // Each case taps one field button once. Its check must fail before the tap and hold after it,
    // so a condition that was true all along cannot pass.
    const struct {
        const char* what;
        int row;
        const char* field;
        int component, direction;
        std::function<bool(const pref&)> seen;
    } cases[] = {
        // "wheel_wood" is the last controller by name: the next is none.
        {"no wheel controller: no wheel parts", 0, "wheel", 0, 1,
         [](const pref& p) { return !p.object().find_child("w1") && !p.object().find_child("w2"); }},
        {"a third wheel off the origin: \"w3\" is built", 0, "wheel_pos_3", 0, 1,
         [](const pref& p) { return p.object().find_child("w3") != nullptr; }},
        {"a second effect position: \"e2\" is built", 6, "effect_pos_2", 1, 1,
         [](const pref& p) { return p.object().find_child("e2") != nullptr; }},
        {"the effect part turns", 6, "effect_rot_1", 0, 1,
         [](const pref& p) { return std::abs(p.object().find_child("e1")->local_rotation() - 1) < 1e-3f; }},
        {"the sprite part's scale", 0, "scale", 0, 1,
         [](const pref& p) { return std::abs(p.pr->object().local_scale().x - 1.1f) < 1e-4f; }},
        {"the next picture", 0, "sprt_prp", 0, 1,
         [](const pref& p) { return p.pr->sprite && p.pr->sprite->name != "obst_hay_cart"; }},
        {"the trigger's size", 0, "bx_size", 1, -1,
         [](const pref& p) { return std::abs(p.object().get<engine::BoxCollider>()->size.y - 2.875f) < 1e-4f; }},
    };
    open(shipped_catalogue());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Loads the row from the catalogue again, dropping the previous case's unsaved step. The
        // second case needs this: the first has taken away the wheel controller without which no
        // wheel part is built.
        editor->select_row(k.row);
        ASSERT_FALSE(k.seen(stage()));
        // The button's name joins direction and component: component 1 with direction -1 is
        // "down1".
        const std::string button = std::string(k.direction > 0 ? "up" : "down") + std::to_string(k.component);
        tap(field_button(k.field, button));
        EXPECT_TRUE(k.seen(stage()));
        EXPECT_TRUE(editor->unsaved_row());
    }
}

TEST_F(EditorTest, DamagedCatalogueOpensWithTheErrorShownAndIsNotWrittenOver) {
    std::string wrong_value = shipped_catalogue();
    // Only the first occurrence is replaced, and the text stays valid JSON, so the failure comes
    // from checking the value and not from parsing. Lengths are in bytes, as find() counts them:
    // nine Cyrillic letters of two bytes, an underscore and two quotes make 21.
    wrong_value.replace(wrong_value.find("\"вверх_вниз\""), std::string("\"вверх_вниз\"").size(), "\"sideways\"");
    const struct {
        const char* what;
        std::string text;
        const char* shown;
    } cases[] = {
        {"not JSON", "[{\"scale\": [1, 1", "not valid JSON"},
        {"a wrong value", wrong_value, "row 1: field \"napr\" must be one of"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        open(k.text);
        frames(3);
        EXPECT_NE(editor->problems->text().find(k.shown), std::string::npos) << editor->problems->text();
        // A catalogue that failed to load offers no rows to pick.
        EXPECT_FALSE(ui("editor_rows/row0").active_self());
        // Stepping, creating and saving are all tried, and the file must still hold the same
        // bytes, so the designer can repair it by hand.
        tap(field_button("giv_coin", "up0"));
        tap(tool("creat"));
        tap(tool("save"));
        EXPECT_EQ(read_file(file), k.text);
        EXPECT_NE(editor->status_text().find("not saved"), std::string::npos) << editor->status_text();
        scene.reset();
    }
}

// Three edits of different kinds go onto one undo history: a step, a drag and a rewrite. They come
// back newest first, and the drag counts as one edit although it sent two moves.
TEST_F(EditorTest, UndoTakesBackTheCatalogueAndTheStage) {
    open(shipped_catalogue());
    editor->select_row(0);
    const std::int32_t coins = c->giv_coin[0];
    const int coin_up = obstacle_editor::field_code(editor_fields::find("giv_coin"), 0, 1);
    editor->step_field(coin_up);
    pull({1.5f, 0.85f}, {2.0f, 0.85f});
    editor->save_over();
    ASSERT_EQ(c->giv_coin[0], coins + 1);
    ASSERT_NEAR(c->wheel_pos_2[0].x, 2.0f, 1e-4);

    // Only the catalogue row goes back; the stage keeps both edits. The row therefore differs from
    // the stage again, while the catalogue matches the file, which was never written.
    editor->undo();  // the rewrite
    EXPECT_EQ(c->giv_coin[0], coins);
    EXPECT_NEAR(c->wheel_pos_2[0].x, 1.5f, 1e-4);
    EXPECT_EQ(stage().giv_coin, coins + 1);
    EXPECT_NEAR(stage().object().find_child("w2")->local_position().x, 2.0f, 1e-4);
    EXPECT_TRUE(editor->unsaved_row());
    EXPECT_FALSE(editor->unsaved_file());

    editor->undo();  // the drag
    EXPECT_NEAR(stage().object().find_child("w2")->local_position().x, 1.5f, 1e-4);
    editor->undo();  // the step
    // With the last edit undone the stage equals its row, so nothing counts as unsaved.
    EXPECT_EQ(stage().giv_coin, coins);
    EXPECT_FALSE(editor->unsaved_row());
}

TEST_F(EditorTest, LeavingWarnsOnceWhileSomethingIsUnsaved) {
    // Static, so that the lambdas in the table can use it without a capture.
    static const int coin_up = obstacle_editor::field_code(editor_fields::find("giv_coin"), 0, 1);
    // Saving over the row still warns, because it changes the catalogue in memory and not the
    // file. The commas in the edits run left to right: step, then row, then file.
    const struct {
        const char* what;
        std::function<void(obstacle_editor&)> edit;
        bool warns;
    } cases[] = {
        {"nothing changed", [](obstacle_editor&) {}, false},
        {"a field stepped", [](obstacle_editor& e) { e.step_field(coin_up); }, true},
        {"saved over the row only", [](obstacle_editor& e) { e.step_field(coin_up), e.save_over(); }, true},
        {"saved to the file", [](obstacle_editor& e) { e.step_field(coin_up), e.save_over(), e.save_file(); }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        open(shipped_catalogue());
        k.edit(*editor);
        tap(tool("leave"));
        EXPECT_EQ(scene->quit_requested(), !k.warns);
        if (k.warns) {
            EXPECT_NE(editor->status_text().find("unsaved"), std::string::npos);
            // The warning does not block for good: a second press leaves although the edit is
            // still unsaved.
            tap(tool("leave"));
            EXPECT_TRUE(scene->quit_requested());
        }
        scene.reset();
    }
}

TEST_F(EditorTest, TrialFlightSpawnsOnlyTheRowAndComesBackAtGameOver) {
    open(shipped_catalogue());
    editor->select_row(5);
    editor->step_field(obstacle_editor::field_code(editor_fields::find("giv_coin"), 0, 1));
    // The step was not saved over the row, so this value lives on the stage alone and has to
    // survive the flight.
    const std::int32_t edited = stage().giv_coin;
    tap(tool("try"));
    ASSERT_TRUE(editor->flying());
    // The upper limit is exclusive: 5 and 6 leave row 5 alone to choose from.
    EXPECT_EQ(c->min_test_pref, 5);
    EXPECT_EQ(c->max_test_pref, 6);
    EXPECT_FALSE(scene->find("editor/editor_canvas")->active_self());
    EXPECT_TRUE(scene->find("canvas")->active_self());
    EXPECT_FALSE(scene->find("canvas/pause_menu/panel/quit")->active_self())
        << "it would leave without the unsaved warning";

    for (int i = 0; i < 6; ++i) c->spawn_prep();
    int spawned = 0;
    // This visits every pref in the scene. Six calls giving exactly six also shows that the
    // stage's own obstacle is gone during the flight.
    for (const pref* p : scene->each<pref>()) {
        EXPECT_EQ(p->index, 5);
        ++spawned;
    }
    EXPECT_EQ(spawned, 6);

    c->game_over_show();
    // Stops as soon as the editor is back, or after 300 frames; the ASSERT below tells the two
    // apart.
    run_until([&] { return !editor->flying(); }, 60 * 5);
    ASSERT_FALSE(editor->flying());
    EXPECT_EQ(c->min_test_pref, 0);
    EXPECT_EQ(c->max_test_pref, 0);
    EXPECT_FALSE(c->game_over_canv->active_self());
    EXPECT_TRUE(scene->find("editor/editor_canvas")->active_self());
    // The stage was rebuilt after the flight, and stage() may be used only once this holds.
    ASSERT_NE(editor->stage(), nullptr);
    EXPECT_EQ(stage().index, 5);
    EXPECT_EQ(stage().giv_coin, edited);
    EXPECT_TRUE(editor->unsaved_row());
    // The one left is the stage's own; the obstacles spawned in flight have been cleared away.
    EXPECT_EQ(scene->each<pref>().size(), 1u);
    EXPECT_FALSE(field()->pushka->active_self()) << "no press on the stage can launch again";
}

TEST_F(EditorTest, NameIsTypedCharacterByCharacter) {
    open(shipped_catalogue());
    tap(field_button("name_prp", "value_button"));
    ASSERT_TRUE(editor->typing());
    // Code 8 is backspace, 13 is Enter and 0x043C is the letter "м". Three backspaces leave "hay
    // c", then come "м" and "x", a backspace removes the "x", "!" is added and Enter accepts. The
    // list's type is spelled out because it mixes int and char.
    for (int cp : std::initializer_list<int>{8, 8, 8, 0x043C, 'x', 8, '!', 13})
        editor->type(cp);  // "hay cart" -> "hay cм!"
    EXPECT_FALSE(editor->typing());
    EXPECT_EQ(stage().name_prp, "hay cм!");
    // Enter changes the name on the stage only; the catalogue has it after this call.
    editor->save_over();
    EXPECT_EQ(c->name_prp[0], "hay cм!");
}

TEST_F(EditorTest, TypedNumbersSetOneValueAndAnythingElseIsRefused) {
    // The whole text must be a number: "1-2" and an empty entry leave the old value. A
    // whole-number field rounds, so "12.6" becomes 13.
    const struct {
        const char* field;
        int component;
        const char* typed;
        float expected;  // the value afterwards
    } cases[] = {
        {"speed_prep", 0, "-2.5", -2.5f}, {"speed_prep", 0, "1-2", 6},  // refused: the row's 6 stays
        {"speed_prep", 0, "", 6},         {"bx_size", 1, "3", 3},
        {"giv_coin", 0, "12.6", 13},      {"effect_rot_1", 0, "45", 45},
    };
    open(shipped_catalogue());
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " \"" + k.typed + "\"");
        // Starts again from the catalogue's row, so the refused entries are measured against its 6
        // and not against the -2.5 typed in the first case.
        editor->select_row(0);
        tap(field_button(k.field, "value" + std::to_string(k.component)));
        ASSERT_TRUE(editor->typing());
        // An empty entry skips the loop, and Enter alone arrives.
        for (const char* ch = k.typed; *ch; ++ch) editor->type(*ch);
        editor->type(13);
        EXPECT_FALSE(editor->typing());
        const std::size_t f = editor_fields::find(k.field);
        // Both sides go through the panel's text form, so 13 is compared as the panel would show
        // it.
        EXPECT_EQ(editor_fields::all()[f].text(stage(), k.component), editor_fields::number_text(k.expected));
        if (f == editor_fields::find("bx_size")) {
            EXPECT_NEAR(stage().object().get<engine::BoxCollider>()->size.y, k.expected, 1e-4);
        }
    }
    // The newest edit is the 45 typed in the last case.
    editor->undo();  // the angle
    EXPECT_EQ(editor_fields::all()[editor_fields::find("effect_rot_1")].text(stage(), 0), "0");
}

TEST_F(EditorTest, ThePickerOffersTheNamesThatExistAndSetsTheOnePicked) {
    open(shipped_catalogue());
    editor->select_row(0);
    auto caption = [&](int slot) {
        return ui("editor_rows/editor_picker/option" + std::to_string(slot))
            .find_child("caption")
            ->get<engine::Text>()
            ->text();
    };
    tap(field_button("wheel", "value0"));
    ASSERT_TRUE(editor->picking());
    EXPECT_EQ(caption(0), "none");
    // Every controller of the animations file, by name, after none.
    int offered = 0;
    // Ends at the first inactive slot, so the controllers must fit on one page with a slot to
    // spare.
    for (int slot = 1; ui("editor_rows/editor_picker/option" + std::to_string(slot)).active_self(); ++slot) ++offered;
    EXPECT_EQ(offered, static_cast<int>(editor->choices.controllers.size()));
    tap(ui("editor_rows/editor_picker/option0"));
    EXPECT_FALSE(editor->picking());
    EXPECT_FALSE(stage().wheel);
    EXPECT_EQ(stage().object().find_child("w1"), nullptr) << "shown on the stage at once";

    tap(field_button("sprt_prp", "value0"));
    tap(ui("editor_rows/editor_picker/page_down"));
    // Read before the tap, which picks the option and closes the picker.
    const std::string name = caption(0);
    tap(ui("editor_rows/editor_picker/option0"));
    ASSERT_NE(stage().sprite, nullptr);
    EXPECT_EQ(stage().sprite->name.substr(0, 5), "obst_");
    EXPECT_EQ(stage().pr->sprite, stage().sprite);
    std::string joined = name;
    // A caption may break a long name over several lines; the breaks are removed to get the
    // asset's name back.
    std::erase(joined, '\n');
    EXPECT_EQ(stage().sprite->name, joined) << "the second page's first picture";

    // Each pick is one undo step and turning the page is none: the first undo returns the picture,
    // the second the wheel.
    editor->undo();
    EXPECT_EQ(stage().sprite->name, "obst_hay_cart");
    editor->undo();
    EXPECT_EQ(stage().wheel.name(), "wheel_wood");
}

// One step of the field panel, field by field.
TEST(EditorFields, StepsWrapThroughNamesAndKeepNumbersTidy) {
    auto clips = std::make_shared<engine::ControllerClips>();
    clips->name = "spin";
    const engine::AnimationController spin(clips);
    // The choices below hold the addresses of these two, so they must outlive every step.
    engine::SpriteAsset a{"obst_a", "", {1, 1}}, b{"obst_b", "", {1, 1}};
    const editor_fields::choices names{{&a, &b}, {spin}};
    // Each case steps one field a number of times from a new pref. The single controller and
    // "none" form a ring of two, so two steps end at "none" again. A picture outside the list
    // enters at either end: forward gives "obst_a", while backward gives "obst_b" and then
    // "obst_a".
    const struct {
        const char* field;
        int component, direction, times;
        const char* shown;
    } cases[] = {
        {"napr", 0, 1, 4, "лево_право"},  // all the way round
        {"napr", 0, -1, 1, "весит"},      {"tip_prep", 0, 1, 2, "bonus"},
        {"wheel", 0, 1, 1, "spin"},       {"wheel", 0, 1, 2, "none"},
        {"wheel", 0, -1, 1, "spin"},      {"sprt_prp", 0, 1, 1, "obst_a"},  // from a picture outside the list
        {"sprt_prp", 0, -1, 2, "obst_a"}, {"scale", 1, 1, 3, "0.3"},
        {"giv_coin", 0, -1, 2, "-2"},     {"stop", 0, 1, 3, "true"},
        {"effect_rot_1", 0, 1, 9, "9"},  // degrees: ten per unit of step
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " x" + std::to_string(k.times));
        pref p;
        // Zeroed so that three steps of 0.1 show as "0.3".
        p.scale = {};
        const std::size_t f = editor_fields::find(k.field);
        // Guards the indexing below against a field name that is not in the table.
        ASSERT_LT(f, editor_fields::all().size());
        // The 0.1 is used as it is for a scale and tenfold for an angle, so nine steps turn by 9
        // degrees. Coins move by a whole 1 whatever its size: two steps down give -2.
        for (int i = 0; i < k.times; ++i) editor_fields::all()[f].step(p, k.component, k.direction, 0.1f, names);
        EXPECT_EQ(editor_fields::all()[f].text(p, k.component), k.shown);
    }
}

}  // namespace
