#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "engine/animation/animation.h"
#include "engine/scene/scene.h"
#include "probe.h"

using engine::Object;
using engine::ObjRef;
using engine::Scene;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs a callback in its update; used to act in the middle of the update pass.
struct OnUpdate : engine::ComponentOf<OnUpdate> {
    std::function<void(OnUpdate&)> action;
    void update() override {
        if (action) action(*this);
    }
};

}  // namespace

TEST(SceneLifecycle, CreatedAtOnceStartBeforeFirstUpdateThenEveryFrame) {
    std::vector<std::string> j;  // outlives the scene, whose objects write into it when they go
    Scene scene;
    scene.create("a").add<Probe>(&j, "a");
    EXPECT_EQ(j, (std::vector<std::string>{"a.created"}));
    scene.frame(kFrame);
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"a.created", "a.start", "a.update", "a.update"}));
}

TEST(SceneLifecycle, ObjectMadeMidFrameStartsBeforeItsFirstUpdateNextFrame) {
    std::vector<std::string> j;  // outlives the scene, whose objects write into it when they go
    Scene scene;
    bool made = false;
    scene.create("maker").add<OnUpdate>().action = [&](OnUpdate& self) {
        if (made) return;
        made = true;
        self.scene().create("late").add<Probe>(&j, "late");
    };
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"late.created"}));
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"late.created", "late.start", "late.update"}));
}

TEST(SceneLifecycle, InactiveObjectsAreNeitherStartedNorUpdated) {
    std::vector<std::string> j;  // outlives the scene, whose objects write into it when they go
    Scene scene;
    Object& parent = scene.create("parent");
    scene.create("child", &parent).add<Probe>(&j, "c");
    parent.set_active(false);
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"c.created"}));
    parent.set_active(true);
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"c.created", "c.start", "c.update"}));
}

namespace {
// Records its start and runs a callback there.
struct OnStart : engine::ComponentOf<OnStart> {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    std::function<void()> action;
    void start() override {
        journal->push_back(name);
        if (action) action();
    }
};
}  // namespace

// Components start in the order they were made, as soon as their object is active: one that a
// start() switches on starts in the same pass when it comes later in that order, in the next
// frame's when it came earlier; whatever switches an object on (itself, a parent, a move under
// an active parent) and however long it waited.
TEST(SceneLifecycle, WaitingComponentsStartInTheOrderTheyWereMade) {
    std::vector<std::string> j;
    Scene scene;
    Object& shelf = scene.create("shelf");  // holds objects out of play
    shelf.set_active(false);
    auto make = [&](const char* name, Object* parent, bool active) -> OnStart& {
        Object& o = scene.create(name, parent);
        o.set_active(active);
        auto& s = o.add<OnStart>();
        s.journal = &j;
        s.name = name;
        return s;
    };
    OnStart& early = make("early", nullptr, false);
    OnStart& trigger = make("trigger", nullptr, false);
    make("late", nullptr, false);
    make("moved", &shelf, true);
    Object& group = scene.create("group");
    group.set_active(false);
    make("in_group", &group, true);
    make("in_group_off", &group, false);
    scene.frame(kFrame);
    scene.frame(kFrame);  // long waiting now
    EXPECT_TRUE(j.empty());

    trigger.action = [&] {
        early.object().set_active(true);
        scene.find("late")->set_active(true);
        scene.find("shelf/moved")->set_parent(nullptr);
    };
    trigger.object().set_active(true);
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"trigger", "late", "moved"}));
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"trigger", "late", "moved", "early"}));
    group.set_active(true);
    scene.frame(kFrame);
    EXPECT_EQ(j.back(), "in_group");
    EXPECT_EQ(j.size(), 5u);
    scene.find("group/in_group_off")->set_active(true);
    scene.frame(kFrame);
    EXPECT_EQ(j.back(), "in_group_off");
    scene.frame(kFrame);
    EXPECT_EQ(j.size(), 6u);  // each once
}

TEST(SceneRemoval, ChildrenGoFirstAndHandlesReadAsGone) {
    std::vector<std::string> j;  // outlives the scene, whose objects write into it when they go
    Scene scene;
    Object& parent = scene.create("parent");
    parent.add<Probe>(&j, "p");
    Object& child = scene.create("child", &parent);
    child.add<Probe>(&j, "c");
    ObjRef parent_ref = &parent, child_ref = &child;
    engine::Ref<Probe> probe = child.get<Probe>();
    scene.destroy(parent);
    EXPECT_EQ(j, (std::vector<std::string>{"p.created", "c.created", "c.destroyed", "p.destroyed"}));
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(probe);
    // A new object in the freed slot is not mistaken for the old one.
    Object& next = scene.create("next");
    EXPECT_FALSE(child_ref);
    EXPECT_EQ(ObjRef(&next).get(), &next);
}

TEST(SceneRemoval, RemovalDuringTheUpdatePassSkipsTheRemoved) {
    std::vector<std::string> j;  // outlives the scene, whose objects write into it when they go
    Scene scene;
    Object* victim = nullptr;
    scene.create("killer").add<OnUpdate>().action = [&](OnUpdate& self) {
        if (victim) self.scene().destroy(*victim);
        victim = nullptr;
    };
    Object& v = scene.create("victim");
    v.add<Probe>(&j, "v");
    scene.frame(kFrame);  // start and first update of both; then the killer acts next frame
    victim = &v;
    j.clear();
    scene.frame(kFrame);
    EXPECT_EQ(j, (std::vector<std::string>{"v.destroyed"}));
}

TEST(SceneRemoval, RemovalAtFrameEndWaitsForTheFrameAndRepeats) {
    std::vector<std::string> j;  // outlives the scene, whose objects write into it when they go
    Scene scene;
    Object& a = scene.create("a");
    a.add<Probe>(&j, "a");
    ObjRef ref = &a;
    scene.destroy_later(a);
    scene.destroy_later(a);  // twice is harmless
    EXPECT_TRUE(ref);
    scene.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.destroyed"), 1);
}

namespace {
std::vector<std::string> names_of(const std::vector<ObjRef>& list) {
    std::vector<std::string> out;
    for (const ObjRef& r : list) out.push_back(r ? r->name() : "<hole>");
    return out;
}
}  // namespace

// Children (and roots) keep their order through removals anywhere in the list, re-parenting,
// removal of the last one and of a whole parent; no reader ever sees the gap a removal left.
TEST(SceneRemoval, ChildListsKeepTheirOrderAndShowNoGaps) {
    Scene scene;
    Object& field = scene.create("field");
    std::vector<Object*> kids;
    for (const char* n : {"a", "b", "c", "d", "e"}) kids.push_back(&scene.create(n, &field));
    scene.destroy(*kids[0]);
    scene.destroy(*kids[2]);
    EXPECT_EQ(names_of(field.children()), (std::vector<std::string>{"b", "d", "e"}));
    EXPECT_EQ(field.child(1)->name(), "d");
    EXPECT_EQ(field.find_child("e"), kids[4]);
    scene.destroy(*kids[3]);  // after the list was closed up: its new place is found
    Object& f = scene.create("f", &field);
    EXPECT_EQ(names_of(field.children()), (std::vector<std::string>{"b", "e", "f"}));

    Object& other = scene.create("other");
    kids[1]->set_parent(&other);
    f.set_parent(&other);
    EXPECT_EQ(names_of(field.children()), (std::vector<std::string>{"e"}));
    EXPECT_EQ(names_of(other.children()), (std::vector<std::string>{"b", "f"}));
    EXPECT_EQ(names_of(scene.roots()), (std::vector<std::string>{"field", "other"}));
    kids[4]->set_parent(nullptr);
    EXPECT_TRUE(field.children().empty());
    EXPECT_EQ(names_of(scene.roots()), (std::vector<std::string>{"field", "other", "e"}));

    scene.destroy(field);
    EXPECT_EQ(names_of(scene.roots()), (std::vector<std::string>{"other", "e"}));
    // Children removed one by one from the middle while walking by index, as game code does.
    for (std::size_t i = 0; i < other.children().size();)
        if (other.child(i)->name() == "b") scene.destroy(*other.child(i));
        else ++i;
    EXPECT_EQ(names_of(other.children()), (std::vector<std::string>{"f"}));
    scene.destroy(other);
    EXPECT_EQ(names_of(scene.roots()), (std::vector<std::string>{"e"}));
    EXPECT_EQ(scene.all_objects().size(), 1u);
}

namespace {
struct Holder : engine::ComponentOf<Holder> {
    ObjRef inside, outside;
    engine::Ref<Probe> probe;
    int value = 0;
};
}  // namespace

TEST(SceneTemplates, CopiesAreIndependentAndPointIntoThemselves) {
    Scene scene;
    Object& outside = scene.create("outside");
    Object& tpl = scene.create_template("tpl");
    Object& part = scene.create("part", &tpl);
    part.set_local_position({1, 2, 3});
    auto& probe = part.add<Probe>();
    auto& holder = tpl.add<Holder>();
    holder.inside = &part;
    holder.outside = &outside;
    holder.probe = &probe;
    holder.value = 5;
    const auto prefab = scene.make_prefab(tpl);

    Object& a = scene.instantiate(prefab);
    Object& b = scene.instantiate(prefab);
    auto* ha = a.get<Holder>();
    ASSERT_NE(ha, nullptr);
    EXPECT_EQ(ha->inside.get(), a.find_child("part"));
    EXPECT_EQ(ha->outside.get(), &outside);
    EXPECT_EQ(ha->probe.get(), a.find_child("part")->get<Probe>());
    ha->value = 9;
    a.find_child("part")->set_local_position({7, 7, 7});
    EXPECT_EQ(b.get<Holder>()->value, 5);
    EXPECT_EQ(b.find_child("part")->local_position(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(holder.value, 5);
    // Templates are out of play: not listed, not updated.
    for (Object* o : scene.all_objects()) EXPECT_FALSE(o->is_template());
}

TEST(SceneTransforms, WorldPositionThroughRotatedScaledParentsAndReparenting) {
    Scene scene;
    Object& p = scene.create("p");
    p.set_local_position({10, 0, 5});
    p.set_local_rotation(90);
    p.set_local_scale({2, 2, 1});
    Object& c = scene.create("c", &p);
    c.set_local_position({1, 0, 1});
    const engine::Vec3 w = c.position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 6, 1e-4);
    c.set_parent(nullptr, true);
    EXPECT_NEAR(c.position().x, 10, 1e-4);
    EXPECT_NEAR(c.position().y, 2, 1e-4);
    EXPECT_NEAR(c.rotation(), 90, 1e-4);
    c.set_facing({0, -3, 0});
    EXPECT_NEAR(c.facing().x, 0, 1e-5);
    EXPECT_NEAR(c.facing().y, -1, 1e-5);
}

TEST(SceneTransforms, AWorldPositionReadOnceFollowsLaterChangesAnywhereAbove) {
    Scene scene;
    Object& top = scene.create("top");
    Object& middle = scene.create("middle", &top);
    Object& leaf = scene.create("leaf", &middle);
    leaf.set_local_position({1, 0, 0});
    EXPECT_NEAR(leaf.position().x, 1, 1e-5);
    top.set_local_position({5, 0, 0});
    EXPECT_NEAR(leaf.position().x, 6, 1e-5);
    middle.set_local_scale({-1, 1, 1});
    EXPECT_NEAR(leaf.position().x, 4, 1e-5);
    Object& other = scene.create("other");
    other.set_local_position({0, 7, 0});
    (void)leaf.position();
    middle.set_parent(&other, false);
    EXPECT_NEAR(leaf.position().y, 7, 1e-5);
    const engine::Prefab prefab = scene.make_prefab(scene.create_template("t"));
    Object& copy = scene.instantiate(prefab, &leaf);
    EXPECT_NEAR(copy.position().y, 7, 1e-5) << "a copy reads through its new parents";
}

namespace {
// The same small forest in two scenes; the second works every world transform out afresh before
// each read, and its active flags are read up the parents.
struct MirroredForest {
    Scene kept, fresh;
    std::vector<Object*> a, b;
    MirroredForest() {
        for (int i = 0; i < 8; ++i) {
            const int parent = i == 0 ? -1 : (i - 1) / 2;
            a.push_back(&kept.create("n", parent < 0 ? nullptr : a[static_cast<std::size_t>(parent)]));
            b.push_back(&fresh.create("n", parent < 0 ? nullptr : b[static_cast<std::size_t>(parent)]));
        }
    }
    void refresh_all() {
        for (Object* o : b) o->set_local_position(o->local_position());
    }
    static bool active_up_the_parents(const Object& o) {
        for (const Object* p = &o; p; p = p->parent())
            if (!p->active_self()) return false;
        return true;
    }
};
}  // namespace

TEST(SceneTransforms, KeptWorldTransformsAndActiveFlagsMatchOnesWorkedOutAfresh) {
    MirroredForest f;
    engine::Random pick(7);
    for (int step = 0; step < 3000; ++step) {
        const auto i = static_cast<std::size_t>(pick.range(0, 8));
        const auto j = static_cast<std::size_t>(pick.range(0, 9));  // 8: the scene root
        const float v = pick.range(-3.0f, 3.0f);
        const bool keep_world = pick.range(0, 2) == 1;
        f.refresh_all();
        switch (pick.range(0, 6)) {
            case 0:
                f.a[i]->set_local_position({v, v * 0.5f, v * 0.25f});
                f.b[i]->set_local_position({v, v * 0.5f, v * 0.25f});
                break;
            case 1:
                f.a[i]->set_local_rotation(v * 40);
                f.b[i]->set_local_rotation(v * 40);
                break;
            case 2:
                f.a[i]->set_local_scale({v, 1.5f, 1});
                f.b[i]->set_local_scale({v, 1.5f, 1});
                break;
            case 3:
                f.a[i]->set_parent(j < 8 ? f.a[j] : nullptr, keep_world);
                f.b[i]->set_parent(j < 8 ? f.b[j] : nullptr, keep_world);
                break;
            case 4:
                f.a[i]->set_active(!f.a[i]->active_self());
                f.b[i]->set_active(!f.b[i]->active_self());
                break;
            default: {
                const engine::Affine m = f.a[i]->world_transform(), r = f.b[i]->world_transform();
                ASSERT_EQ(m.a, r.a) << "step " << step;
                ASSERT_EQ(m.b, r.b) << "step " << step;
                ASSERT_EQ(m.tx, r.tx) << "step " << step;
                ASSERT_EQ(m.ty, r.ty) << "step " << step;
                ASSERT_EQ(m.tz, r.tz) << "step " << step;
                break;
            }
        }
        for (std::size_t k = 0; k < 8; ++k)
            ASSERT_EQ(f.a[k]->active(), MirroredForest::active_up_the_parents(*f.a[k])) << "step " << step;
    }
}

TEST(SceneTime, TimeScaleZeroHoldsRoutinesButFramesGoOn) {
    Scene scene;
    Object& owner = scene.create("owner");
    int stage = 0;
    auto routine = [](int& s) -> engine::Routine {
        s = 1;
        co_await engine::wait_seconds(3);
        s = 2;
    };
    scene.start_routine(owner, routine(stage));
    EXPECT_EQ(stage, 1);  // runs at once up to its wait
    EXPECT_EQ(scene.pending_routines(), 1u);
    for (int i = 0; i < 179; ++i) scene.frame(kFrame);
    EXPECT_EQ(stage, 1);
    scene.set_time_scale(0);
    for (int i = 0; i < 100; ++i) scene.frame(kFrame);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(scene.time().frame, 279u);
    scene.set_time_scale(1);
    scene.frame(kFrame);  // the 180th frame of game time
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(scene.pending_routines(), 0u);
}

TEST(SceneTime, ARealTimeWaitRunsOnAtTimeScaleZero) {
    Scene scene;
    Object& owner = scene.create("owner");
    bool done = false;
    auto routine = [](bool& d) -> engine::Routine {
        co_await engine::wait_real_seconds(2);
        d = true;
    };
    scene.start_routine(owner, routine(done));
    scene.set_time_scale(0);
    for (int i = 0; i < 119; ++i) scene.frame(kFrame);
    EXPECT_FALSE(done);
    scene.frame(kFrame);
    EXPECT_TRUE(done);
}

TEST(SceneTime, RoutinesDieWithTheirObject) {
    Scene scene;
    Object& owner = scene.create("owner");
    bool finished = false;
    auto routine = [](bool& f) -> engine::Routine {
        co_await engine::wait_seconds(1);
        f = true;
    };
    scene.start_routine(owner, routine(finished));
    scene.destroy(owner);
    EXPECT_EQ(scene.pending_routines(), 0u);
    for (int i = 0; i < 120; ++i) scene.frame(kFrame);
    EXPECT_FALSE(finished);
}

TEST(SceneThreads, PostedTasksRunOnTheFrameThread) {
    Scene scene;
    int ran = 0;
    std::thread t([&] { scene.post([&] { ++ran; }); });
    t.join();
    EXPECT_EQ(ran, 0);
    scene.frame(kFrame);
    EXPECT_EQ(ran, 1);
}

TEST(SceneTime, AWaitStartedInAnUpdateCountsFromTheNextFrame) {
    Scene scene;
    int resumed_at = -1;
    auto routine = [](Scene& s, int& at) -> engine::Routine {
        co_await engine::wait_seconds(1);
        at = static_cast<int>(s.time().frame);
    };
    bool started = false;
    scene.create("starter").add<OnUpdate>().action = [&](OnUpdate& self) {
        if (started) return;
        started = true;
        self.scene().start_routine(self.object(), routine(self.scene(), resumed_at));
    };
    for (int i = 0; i < 100; ++i) scene.frame(kFrame);
    EXPECT_EQ(resumed_at, 60);  // started in frame 0, one second is frames 1 to 60
}

namespace {
// Notes what part of the frame it is called from, in order.
struct FrameOrder : engine::ComponentOf<FrameOrder> {
    std::vector<std::string>* journal = nullptr;
    void start() override { journal->push_back("start"); }
    void contact_begin(Object&) override { journal->push_back("contact"); }
    void update() override {
        if (journal->empty() || journal->back() != "update") journal->push_back("update");
    }
    static const engine::OperationTable<FrameOrder>& operations() {
        static const engine::OperationTable<FrameOrder> ops{
            {"anim", [](FrameOrder& f, int) { f.journal->push_back("animation"); }}};
        return ops;
    }
};
struct NotesRemoval : engine::ComponentOf<NotesRemoval> {
    std::vector<std::string>* journal = nullptr;
    void destroyed() override { journal->push_back("removal"); }
};
}  // namespace

TEST(SceneFrame, StartPhysicsUpdateRoutinesAnimationsRemovalInThatOrder) {
    std::vector<std::string> j;
    Scene scene;
    Object& ground = scene.create("ground");
    ground.add<engine::BoxCollider>().size = {10, 1};
    Object& box = scene.create("box");
    box.set_local_position({0, 1.01f, 0});
    box.add<engine::RigidBody>();
    box.add<engine::BoxCollider>();
    box.add<FrameOrder>().journal = &j;
    auto& anim = box.add<engine::Animator>();
    anim.idle.length = 10;
    anim.idle.events = {{0.0f, "anim", 0}};
    auto routine = [](std::vector<std::string>& jj) -> engine::Routine {
        co_await engine::wait_seconds(0);
        jj.push_back("routine");
    };
    scene.start_routine(box, routine(j));
    Object& doomed = scene.create("doomed");
    doomed.add<NotesRemoval>().journal = &j;
    scene.destroy_later(doomed);
    j.clear();
    for (int i = 0; i < 30 && std::find(j.begin(), j.end(), "contact") == j.end(); ++i) scene.frame(kFrame);
    ASSERT_GE(j.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(j.begin(), j.begin() + 5)),
              (std::vector<std::string>{"start", "update", "routine", "animation", "removal"}));
    // The landing is dispatched after the physics step and before that frame's updates.
    const auto contact = std::find(j.begin(), j.end(), "contact");
    ASSERT_NE(contact, j.end());
    EXPECT_EQ(*(contact - 1), "update");  // the previous frame's
    ASSERT_EQ(contact + 2, j.end());
    EXPECT_EQ(*(contact + 1), "update");  // this frame's
}
