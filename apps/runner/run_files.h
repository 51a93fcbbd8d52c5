#pragma once
// Every file and folder a run reads or writes, checked and opened before the first frame, so
// that a bad path stops the run at once with one clear line instead of after the whole run.
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "options.h"

struct RunFiles {
    std::vector<engine::InputAction> script;  // empty without --input
    std::string watch_code;                   // the text of --watch's file
    std::ofstream trace, record, state_out;   // open when asked for
};

// An input script longer than this is no script a person or a recording makes (a move every
// frame of an hour's play is a few megabytes).
inline constexpr std::size_t kLongestInputScript = 32u << 20;

// Reads the input script, makes sure the data folder is a usable folder (creating it) and opens
// the output files. On the first problem returns false with a one-line `error`.
bool open_run_files(const RunOptions& options, RunFiles& files, std::string& error);
