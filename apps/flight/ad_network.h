#pragma once
// The advertising network a run uses: "desktop" (our own stand-in network with a drawn
// advert), "none" (a device offline) or "script:FILE" (events from a script).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/advert.h"
#include "engine/render/sprite.h"

// Whether `choice` names a network (a script's file is not looked at yet).
bool is_ad_network_choice(const std::string& choice);
// The network, or null with `error` set (an unknown choice, a script that cannot be read).
std::shared_ptr<engine::ads::Provider> make_ad_network(const std::string& choice, std::uint64_t seed,
                                                       engine::Sprite card, std::string& error);
