#pragma once
// One save input, loaded as the game would and checked: what the fuzz target does with every
// input it makes, and what the corpus check does with every file of a corpus.
//
// An input that starts with '{' is taken as the JSON layer and written as hex digits, as the
// game would write it, so that mutations reach the JSON parser and the repairs; any other input
// is the file's bytes as they are. Neither is padded: a save of any length is a case.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Puts `input` where the game keeps its save in `folder` (emptied first) and loads it. The file
// must still be there, at its name or moved aside as damaged; the loaded account must keep what the game relies on
// (finite, moderate floats; counts and prices not negative; the advert counter 0 to 2; one item equipped in each family
// that equips; each list its default length), be saved, and decode again from the file written to the same account
// without any repair. Returns the rules broken; empty when all hold.
std::vector<std::string> check_save_input(const std::filesystem::path& folder, std::string_view input);
