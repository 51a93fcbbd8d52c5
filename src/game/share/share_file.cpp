/*
 * Names a flight's text file by local date and distance and writes it under a name not yet in the
 * data folder. write_share_file counts `taken` up from 0, asking share_file_name for each
 * candidate, and returns the name it wrote, or "" after logging why not.
 */
#include "game/share/share_file.h"

#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/files/durable_file.h"

std::string share_file_name(std::time_t when, std::int64_t metres, int taken) {
    std::tm local{};
    localtime_r(&when, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    // The number tells which file of that name it is: `taken` 0 adds nothing, 1 adds "-2".
    const std::string again = taken > 0 ? "-" + std::to_string(taken + 1) : "";
    return "flight-" + std::string(date) + "-" + std::to_string(metres) + "m" + again + ".txt";
}

std::string write_share_file(const std::string& data_dir, const std::string& text, std::int64_t metres,
                             std::time_t when) {
    // An earlier flight's file is the player's: a new one takes the next free name.
    constexpr int kMostOfADistance = 1000;
    for (int taken = 0; taken < kMostOfADistance; ++taken) {
        const std::string name = share_file_name(when, metres, taken);
        const std::filesystem::path path = std::filesystem::path(data_dir) / name;
        std::error_code ec;
        // The link itself is looked at, so a dangling link counts as taken; so does a path whose
        // status cannot be read.
        if (std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found) continue;
        try {
            engine::replace_file(path.string(), text + "\n");
            return name;
        } catch (const std::system_error& failure) {
            // A failed write ends the search: no further name is tried.
            engine::log_error(std::string("share: the flight's code could not be written: ") + failure.what());
            return "";
        }
    }
    engine::log_error("share: " + std::to_string(kMostOfADistance) + " flights of this distance today, none more");
    return "";
}
