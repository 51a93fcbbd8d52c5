#pragma once
// Brings a loaded account back to the shape the game relies on: every list as long as the
// default one with ids equal to positions, and exactly one equipped gun, starter and character.
#include "game/core/account.h"

// Logs one information line per repair.
void repair_account(ff_records::acc& account, const ff_records::acc& defaults);
