// The account's save file: written whole at fixed points of play, read once at creation.
#include "game/core/ff.h"
#include "game/core/save/save_file.h"

void ff::save() { save_account(scene().data_dir(), *account); }

void ff::load_() { account = load_account(scene().data_dir(), account_def); }
