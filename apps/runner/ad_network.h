#pragma once
// The advertising network a run uses: "desktop" (our own stand-in network with a drawn
// advert), "none" (a device offline) or "script:FILE" (events from a script).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/advert.h"
#include "engine/render/sprite.h"
#include "game/settings/settings.h"
#include "options.h"

// Whether `choice` names a network (a script's file is not looked at yet).
bool is_ad_network_choice(const std::string& choice);
// The network, or null with `error` set (an unknown choice, a script that cannot be read).
std::shared_ptr<engine::ads::Provider> make_ad_network(const std::string& choice, std::uint64_t seed,
                                                       engine::Sprite card, std::string& error);
// The network of a run: the choice of `prefs` (--ads already over the settings'), seeded by --seed
// or the clock. A bad choice in the settings file does not stop the game: it runs without
// adverts, with a line in the log. Null with `error` set when --ads names one that cannot be made.
std::shared_ptr<engine::ads::Provider> run_ad_network(const RunOptions& options, const settings& prefs,
                                                      engine::SpriteLibrary& sprites, std::string& error);
