/*
 * Gathers what the game is built from: settings loaded from the data folder, command line values
 * laid over them, and the advert network made from the result.
 */
#include "game_options.h"

#include "ad_network.h"
#include "game/settings/settings.h"

std::optional<content::GameOptions> run_game_options(const RunOptions& options, engine::SpriteLibrary& sprites,
                                                     engine::audio::SoundPlayer* player, std::string& error) {
    content::GameOptions game;
    game.catalogue_file = options.catalogue_file;
    game.obstacle_rows = options.obstacle_rows;
    game.player = player;
    game.saved_prefs = load_settings(options.data_dir);
    // The overrides below change only this copy; saved_prefs still holds what was loaded, so the
    // two can be told apart later.
    settings& prefs = game.prefs = *game.saved_prefs;
    if (options.ads) prefs.ads = *options.ads;
    if (options.ad_unit_interstitial) prefs.ad_unit_interstitial = *options.ad_unit_interstitial;
    if (options.ad_unit_rewarded) prefs.ad_unit_rewarded = *options.ad_unit_rewarded;
    // A designer's trial flights show no adverts; the settings keep their own choice.
    settings ad_prefs = prefs;
    if (options.editor && !options.ads) ad_prefs.ads = "none";
    game.ads = run_ad_network(options, ad_prefs, sprites, error);
    if (!game.ads) return std::nullopt;
    return game;
}
