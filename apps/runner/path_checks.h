#pragma once
// Files a run reads and writes are looked at before they are used: a FIFO would stop the run
// waiting for another process, a folder is no file, and neither must be found only mid-run.
#include <cstddef>
#include <string>

// Reads the whole of a regular file or a device (never a FIFO, a socket or a folder), at most
// `limit` bytes; `what` names it in the one-line `error`, e.g. "the input script".
bool read_whole_file(const std::string& path, const std::string& what, std::size_t limit, std::string& text,
                     std::string& error);
// Whether `path` is a regular file that can be opened for reading.
bool readable_regular_file(const std::string& path, const std::string& what, std::string& error);
// Whether an output may be opened at `path`: nothing there yet, a regular file or a device.
bool writable_place(const std::string& path, const std::string& what, std::string& error);
// Whether everything in `folder` and the folders in it (links followed) is a regular file or a
// folder: a FIFO or a device among a game's assets would hold the start up or feed it for ever.
bool only_files_in(const std::string& folder, const std::string& what, std::string& error);
