# The import wizard against a catalogue of 100,000 songs: keying found files,
# filtering and importing thousands of new songs.
larkspur_add_benchmark(NAME jukebox_import SOURCES ${CMAKE_SOURCE_DIR}/bench/jukebox_import.cpp LIBS jukebox)
