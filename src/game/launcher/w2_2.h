#pragma once
// Forwards the firing animation's event to the controller's launch.
#include "engine/scene/object.h"

class w2_2 : public engine::ComponentOf<w2_2> {
public:
    void start() override;
    void boom_after();
    static const engine::OperationTable<w2_2>& operations();

private:
    class ff* ff_ = nullptr;
};
