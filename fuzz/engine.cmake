# Readers of outside files in the engine: MIDI songs, tagged blocks, catalogues.
larkspur_add_fuzz_target(NAME midi_reader SOURCES ${CMAKE_SOURCE_DIR}/fuzz/midi_reader.cpp LIBS engine_song)
larkspur_add_fuzz_target(NAME block_reader SOURCES ${CMAKE_SOURCE_DIR}/fuzz/block_reader.cpp LIBS engine_catalogue)
larkspur_add_fuzz_target(NAME catalogue_reader SOURCES ${CMAKE_SOURCE_DIR}/fuzz/catalogue_reader.cpp LIBS engine_catalogue)
