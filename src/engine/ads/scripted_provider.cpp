/*
 * Plays scripted advert events against the frame count. The provider, its adverts and the cover
 * share one State: create() registers adverts there by format and serial, and ScriptClock::frame()
 * takes the lines that have come due, finds their adverts and hands both to the event thread.
 * There deliver() updates the advert before calling the game's handlers. The State is used from
 * more than one thread, so its mutex guards the lines, the registry and the advert showing.
 */
#include "engine/ads/scripted_provider.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "engine/ads/event_thread.h"
#include "engine/base/log.h"
#include "engine/scene/screen_cover.h"

namespace engine::ads {

class ScriptedAdvert;

struct ScriptedProvider::State {
    explicit State(bool step) : in_step(step) {}
    const bool in_step;
    EventThread events;
    std::mutex mutex;               // guards what follows
    std::vector<ScriptLine> lines;  // not yet due, by frame
    std::map<std::pair<Format, std::uint64_t>, std::weak_ptr<ScriptedAdvert>> made;
    std::uint64_t newest[2]{};
    std::weak_ptr<Advert> showing;

    void insert(ScriptLine line) {
        // upper_bound puts a new line after those of the same frame, so ties keep the order they
        // were added in: a 5 added to 5, 5, 9 becomes the third.
        auto at = std::upper_bound(lines.begin(), lines.end(), line.frame,
                                   [](std::uint64_t f, const ScriptLine& l) { return f < l.frame; });
        lines.insert(at, std::move(line));
    }
};

class ScriptedAdvert final : public Advert {
public:
    ScriptedAdvert(Format f, const std::string& unit, std::uint64_t serial,
                   std::weak_ptr<ScriptedProvider::State> state)
        : Advert(f, unit, serial), state_(std::move(state)) {}

    void load(const Request&) override {}
    bool is_loaded() const override { return loaded_; }
    void show() override {
        auto state = state_.lock();
        // exchange() tests and clears the flag in one step, so one load allows one show.
        if (!state || !loaded_.exchange(false)) return;
        std::lock_guard lock(state->mutex);
        if (!state->showing.lock()) state->showing = shared_from_this();
    }

    // On the provider's thread: what the event means for the network, then the game's handlers.
    void deliver(const ScriptLine& line) {
        if (line.event == Event::loaded) loaded_ = true;
        if (line.event == Event::failed_to_load) loaded_ = false;
        if (line.event == Event::closed || line.event == Event::failed_to_show)
            if (auto state = state_.lock()) {
                // Held only for this block: emit() runs without the lock, so a handler may call
                // create() or add(), which take the same mutex.
                std::lock_guard lock(state->mutex);
                if (state->showing.lock().get() == this) state->showing.reset();
            }
        emit(line.event,
             line.event == Event::earned_reward ? EventArgs::reward("Reward", 1) : EventArgs::failure(line.message));
    }

private:
    std::weak_ptr<ScriptedProvider::State> state_;
    std::atomic<bool> loaded_{false};
};

namespace {

class ScriptClock final : public ScreenCover {
public:
    explicit ScriptClock(std::weak_ptr<ScriptedProvider::State> state) : state_(std::move(state)) {}

    bool frame(const CoverFrame& f) override {
        auto state = state_.lock();
        if (!state) return false;
        std::vector<std::pair<std::shared_ptr<ScriptedAdvert>, ScriptLine>> due;
        std::vector<std::string> missing;
        {
            std::lock_guard lock(state->mutex);
            auto& lines = state->lines;
            // The lines are sorted by frame, so the due ones form a prefix, late additions
            // included.
            const auto end =
                std::find_if(lines.begin(), lines.end(), [&](const ScriptLine& l) { return l.frame > f.frame; });
            for (auto it = lines.begin(); it != end; ++it) {
                // Serial 0 is resolved here and not when the line was added, so it means the
                // newest object at this frame; if none was made, the lookup for 0 fails and the
                // line is reported.
                const std::uint64_t serial = it->serial ? it->serial : state->newest[static_cast<int>(it->format)];
                auto found = state->made.find({it->format, serial});
                auto advert = found == state->made.end() ? nullptr : found->second.lock();
                if (advert) due.emplace_back(std::move(advert), std::move(*it));
                else
                    missing.push_back(
                        std::string(it->line ? "ads script line " + std::to_string(it->line) + ": " : "ads script: ") +
                        "no " + format_name(it->format) + " advert #" + std::to_string(serial) +
                        " is alive; the event is dropped");
            }
            lines.erase(lines.begin(), end);
        }
        for (const std::string& m : missing) log_error(m);
        if (!due.empty()) {
            // Handed over outside the lock, because deliver() may take the same mutex and
            // run_and_wait() would then wait forever.
            auto deliver = [due = std::move(due)] {
                for (const auto& [advert, line] : due) advert->deliver(line);
            };
            if (state->in_step) state->events.run_and_wait(deliver);
            else state->events.soon(deliver);
        }
        // Read after the delivery, so in step a `closed` uncovers the screen in its own frame.
        std::lock_guard lock(state->mutex);
        return static_cast<bool>(state->showing.lock());
    }

private:
    std::weak_ptr<ScriptedProvider::State> state_;
};

}  // namespace

ScriptedProvider::ScriptedProvider(std::vector<ScriptLine> script, bool in_step)
    : state_(std::make_shared<State>(in_step)) {
    for (auto& line : script) state_->insert(std::move(line));
}

// Joins the event thread, so no handler runs on it once the provider is gone.
ScriptedProvider::~ScriptedProvider() { state_->events.stop(); }

void ScriptedProvider::add(ScriptLine line) {
    std::lock_guard lock(state_->mutex);
    state_->insert(std::move(line));
}

std::shared_ptr<Advert> ScriptedProvider::create(Format format, const std::string& unit_id) {
    std::lock_guard lock(state_->mutex);
    // Forgets adverts the game has released; the serial count goes on, so numbers are not reused.
    std::erase_if(state_->made, [](const auto& entry) { return entry.second.expired(); });
    const std::uint64_t serial = ++state_->newest[static_cast<int>(format)];
    // Not make_shared: the weak entry above must not keep a released object's memory.
    std::shared_ptr<ScriptedAdvert> advert(new ScriptedAdvert(format, unit_id, serial, state_));
    state_->made[{format, serial}] = advert;
    return advert;
}

std::shared_ptr<ScreenCover> ScriptedProvider::cover() { return std::make_shared<ScriptClock>(state_); }

}  // namespace engine::ads
