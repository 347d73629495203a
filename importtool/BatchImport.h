// Adding every song file under the music folder to the song catalogue.
#pragma once

#include <functional>
#include <string>

// Told after each song added: its path, the number of song files found and
// its index among them.
using TImportProgress = std::function<void(const std::string& path, int total, int index)>;

// Opens the catalogue (created when missing; EFOpenError when another
// program holds it), finds the song files under musicFolder and adds each
// one whose key the catalogue does not know; a file that cannot be read or
// does not load as MIDI is skipped. The catalogue is saved whatever happens
// once it is open. Returns the number of song files found. Raises Exception
// when the catalogue can only be read, or a song or the catalogue could not
// be written (the songs stored before stay); when songs could not be stored,
// the message first says how many new songs were left out, and why.
int BatchImportFolder(const std::string& cataloguePath, const std::string& musicFolder,
                      const TImportProgress& progress);
