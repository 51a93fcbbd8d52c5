#pragma once
// The save file "<data folder>/jop.jop": the account's pretty-printed JSON, each UTF-8 byte
// written as two upper-case hex digits. Beside it the game keeps "jop.jop.bak", the previous
// save, and moves a damaged file aside to "jop.jop.bad" (then ".bad.1", ".bad.2", ...) instead of
// deleting it. A symlinked save is read and written through the link: the files beside it are
// kept beside the file the link names, and that folder is locked as the data folder is. Every
// write goes through durable_file.h.
#include <memory>
#include <string>

#include "engine/files/folder_lock.h"
#include "game/core/account.h"

// One data folder's save file, loaded once and then saved many times. What the load finds
// decides what the saves may touch: a save file (or backup) that exists but could not be read,
// or is no regular file (a FIFO, a folder), is never written over during this slot's life; and
// when another game holds the data folder (engine/files/folder_lock.h), or the folder cannot be written, this
// slot only reads.
class save_slot {
public:
    explicit save_slot(std::string data_dir);

    // The saved account, else the backup, else `account_def` itself (a new player's working
    // account is the default account object) with an empty save file created for the first
    // save. A file of any length that decodes to an account is loaded; one that does not is
    // logged and moved aside (an empty file is the one a first load made, and is no damage).
    // A loaded account is repaired against `account_def`.
    std::shared_ptr<ff_records::acc> load(const std::shared_ptr<ff_records::acc>& account_def);

    // Replaces the save file without a moment in which no complete save exists; the backup
    // becomes the file replaced, once the new one is in place. On failure logs an
    // error line, leaves the save and its backup as they were and returns false.
    bool save(const ff_records::acc& account);
    // The same, for a caller that reports failures itself: throws std::system_error saying what
    // went wrong instead of logging it.
    void write(const ff_records::acc& account);
    // This game holds the data folder (known from the load on): the files beside the save, the
    // ghost's among them, are ours to write and to move aside.
    bool writes() const { return !locked_out_; }
    // The data folder could not be written at the load: nothing is saved in this run, and the
    // folder is left exactly as it was.
    bool read_only() const { return read_only_; }
    const std::string& data_dir() const { return data_dir_; }

private:
    // The data folder's lock and, for a save linked into another folder, that folder's: two data
    // folders linked to one save exclude each other. Both or neither.
    struct locks {
        std::shared_ptr<engine::folder_lock> data, real;
        explicit operator bool() const { return data && real; }
    };
    static locks take_locks(const std::string& data_dir, const std::string& real_save);

    std::string data_dir_;
    std::string path_;         // the name the game uses, which may be a link
    locks locks_;              // from the load on, unless another game holds a folder
    bool locked_out_ = false;  // the folder was not ours to write at the load
    bool read_only_ = false;   // ... because it could not be written
    bool keep_off_save_ = false;
    bool keep_off_backup_ = false;
};

// One-off forms for tools and tests: a slot of their own for a single save or load.
bool save_account(const std::string& data_dir, const ff_records::acc& account);
std::shared_ptr<ff_records::acc> load_account(const std::string& data_dir,
                                              const std::shared_ptr<ff_records::acc>& account_def);
