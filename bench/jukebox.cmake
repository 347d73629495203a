# The main window's song lists over a catalogue of 100,000 songs: a panel
# switch (build, order, filter, first page painted) and a filter.
larkspur_add_benchmark(NAME jukebox SOURCES ${CMAKE_SOURCE_DIR}/bench/jukebox.cpp LIBS jukebox)
# The import wizard against a catalogue of 100,000 songs: keying found files,
# filtering and importing thousands of new songs.
larkspur_add_benchmark(NAME jukebox_import SOURCES ${CMAKE_SOURCE_DIR}/bench/jukebox_import.cpp LIBS jukebox)
