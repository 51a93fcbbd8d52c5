#pragma once
// The press target: a press on its collider fires the gun.
#include "engine/scene/object.h"

class ff;

class puff : public engine::ComponentOf<puff> {
public:
    void start() override;
    void pointer_down(const engine::PointerEvent&) override;

private:
    ff* ff_ = nullptr;
};
