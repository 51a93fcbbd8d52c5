#pragma once
// The save file "<data folder>/jop.jop": the account's pretty-printed JSON, each UTF-8 byte
// written as two upper-case hex digits. Beside it the game keeps "jop.jop.bak", the previous
// save, and moves a damaged file aside to "<name>.bad" instead of deleting it.
#include <memory>
#include <string>

#include "game/core/account.h"

// Replaces the save file without a moment in which no complete save exists. On failure logs an
// error line, leaves the files on disk as they were and returns false.
bool save_account(const std::string& data_dir, const ff_records::acc& account);

// The saved account, else the backup, else `account_def` itself (a new player's working account
// is the default account object) with an empty save file created for the first save.
// Files shorter than 8000 bytes are cut off and deleted; longer ones that do not decode are
// logged and moved aside. A loaded account is repaired against `account_def`.
std::shared_ptr<ff_records::acc> load_account(
    const std::string& data_dir, const std::shared_ptr<ff_records::acc>& account_def);
