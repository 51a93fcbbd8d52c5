#pragma once
// A shot that flies into its parent (the hero) and is gone when it gets there.
#include "engine/scene/object.h"

class bull : public engine::ComponentOf<bull> {
public:
    void update() override;
};
