#pragma once
// A provider whose network is a script of events (see ad_script.h), for tests and bug reports.
// Loads and shows do nothing by themselves: the script says what happens. An object counts as
// loaded from its `loaded` until it is shown or fails, and a shown object covers the screen
// until its `closed` or `failed_to_show`. Events go out on the provider's own thread when the
// frame of their line begins.
#include <memory>
#include <vector>

#include "engine/ads/ad_script.h"
#include "engine/ads/advert.h"

namespace engine::ads {

class ScriptedProvider final : public Provider {
public:
    // `in_step`: each frame waits until its events are handed over, so a run is the same every
    // time; otherwise they race the frames, as a real network's events do.
    explicit ScriptedProvider(std::vector<ScriptLine> script = {}, bool in_step = true);
    ~ScriptedProvider() override;
    // More lines, from any thread; a line whose frame has passed comes at the next frame.
    void add(ScriptLine line);
    std::shared_ptr<Advert> create(Format format, const std::string& unit_id) override;
    std::shared_ptr<ScreenCover> cover() override;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine::ads
