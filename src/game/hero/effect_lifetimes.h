#pragma once
// How effect copies go: at an event of their animation, with their component, or after a time.
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

// Removed by its animation: an event calls dest().
class ef_boom : public engine::ComponentOf<ef_boom> {
public:
    static const engine::OperationTable<ef_boom>& operations();
    void dest();
};

// Takes its object along when the component itself is removed.
class expl_del : public engine::ComponentOf<expl_del> {
public:
    void destroyed() override;
};

// Removed after 4 seconds of game time; a paused or frozen game holds it.
class l_exp_st : public engine::ComponentOf<l_exp_st> {
public:
    void start() override;

private:
    engine::Routine hui();
};
