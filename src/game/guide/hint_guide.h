#pragma once
// Shows the first-flight hint the player needs (see hint_rules.h) in its banner, and notes what
// the player has done in the settings, so that a hint done once stays away, also in later runs.
#include <cstdint>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/ui.h"

class ff;

class hint_guide : public engine::ComponentOf<hint_guide> {
public:
    engine::ObjRef banner;            // scene: shown with a hint
    engine::Ref<engine::Text> label;  // scene: the hint's words

    std::string_view showing() const { return showing_; }  // empty: none
    void start() override;
    void update() override;

private:
    void learnt(std::string_view name);
    ff* ff_ = nullptr;
    bool was_launched_ = false;
    std::int64_t shots_ = 0, power_ups_ = 0;  // sums of counts that each may be at their limit
    std::string_view showing_;
};
