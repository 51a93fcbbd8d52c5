/*
 * Each hook appends its tag, a dot and the event to a vector the test supplies, so probes sharing
 * one vector leave a single interleaved record of who was called when.
 */
#pragma once
// A component that writes every call it gets into a shared journal, for order checks.
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

struct Probe : engine::ComponentOf<Probe> {
    // Not owned. It must outlive the probe, since destroyed() still writes to it; while null,
    // nothing is recorded.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    Probe() = default;
    Probe(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    void note(const std::string& what) {
        if (journal) journal->push_back(tag + "." + what);
    }
    void created() override { note("created"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void destroyed() override { note("destroyed"); }
    void contact_begin(engine::Object& o) override { note("begin:" + o.name()); }
    void contact_stay(engine::Object& o) override { note("stay:" + o.name()); }
    void trigger_enter(engine::Object& o) override { note("trigger:" + o.name()); }
};
