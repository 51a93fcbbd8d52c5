#pragma once
// What the runner hands the game as it builds it: the options' files and rows, the settings and
// the advertising network of this run.
#include <optional>
#include <string>

#include "content/game_scene.h"
#include "engine/audio/sound_player.h"
#include "engine/render/sprite.h"
#include "options.h"

// Reads the settings file: the one read of a start, so the one that sets a damaged file aside
// and says so. The game keeps the file's settings; the advert options of the command line are
// over them for this run only. Nullopt, with `error` set, when --ads names a network that cannot
// be made.
std::optional<content::GameOptions> run_game_options(const RunOptions& options, engine::SpriteLibrary& sprites,
                                                     engine::audio::SoundPlayer* player, std::string& error);
