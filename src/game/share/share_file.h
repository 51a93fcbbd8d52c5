#pragma once
// Where the desktop puts a flight's code for the player to send: a file of the data folder.
#include <cstdint>
#include <ctime>
#include <string>

// "flight-<date>-<metres>m.txt", the date the local one of `when` (2027-01-03); `taken` more
// than 0 adds "-2", "-3", ... before ".txt" for a name an earlier flight of the day has.
std::string share_file_name(std::time_t when, std::int64_t metres, int taken = 0);

// Writes the code's text as a new file of the folder, beside any earlier one; the file's name,
// or "" when it cannot be written (the log says why).
std::string write_share_file(const std::string& data_dir, const std::string& text, std::int64_t metres,
                             std::time_t when);
