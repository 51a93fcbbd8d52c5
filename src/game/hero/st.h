#pragma once
// Holds the current hero for scene objects that want it; no behaviour of its own.
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

class ff;
class gg;

class st : public engine::ComponentOf<st> {
public:
    ff* ff_ = nullptr;      // the controller
    engine::ObjRef gg;      // the hero object when this object started
    engine::Ref<::gg> ggg;  // its `gg` component

    void start() override;
};
