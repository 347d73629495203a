// The one door from the jukebox to the singing screen: finds a file for the
// song, sets the screen up and runs it until the singer leaves it. The
// caller writes the song's record back afterwards (play count and high
// scores change in memory only).
#pragma once

class TMidiMemoryEntry;
class TMidiOutPlayer;

// Plays the entry's song on the singing screen frmMidiLab (which must
// exist); extraInfo adds a line with the song's lyric and melody choices.
// Returns when the screen has closed, or at once, after a message, when no
// location of the song exists.
void LaunchPlayer(TMidiOutPlayer* player, int midiOutDevice, int waveInDevice, TMidiMemoryEntry* entry,
                  bool extraInfo);
void PlayEntry(TMidiOutPlayer* player, int midiOutDevice, int waveInDevice, TMidiMemoryEntry* entry,
               bool extraInfo);
