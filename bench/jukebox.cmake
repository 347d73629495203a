# The main window's song lists over a catalogue of 100,000 songs: a panel
# switch (build, order, filter, first page painted) and a filter.
larkspur_add_benchmark(NAME jukebox SOURCES ${CMAKE_SOURCE_DIR}/bench/jukebox.cpp LIBS jukebox)
