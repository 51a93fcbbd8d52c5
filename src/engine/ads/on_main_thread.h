#pragma once
// Advert events arrive on the provider's thread; the game handles them on the main thread, in
// the order they came, at the start of the next frame (Scene::post). The sender is kept alive
// until its handler has run.
#include "engine/ads/advert.h"
#include "engine/scene/scene.h"

namespace engine::ads {

inline Handler on_main_thread(Scene& scene, Handler handler) {
    return [&scene, handler = std::move(handler)](Advert& sender, const EventArgs& args) {
        scene.post([handler, sender = sender.shared_from_this(), args] { handler(*sender, args); });
    };
}

}  // namespace engine::ads
