larkspur_add_benchmark(NAME engine_playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_playback.cpp LIBS engine_playback engine_song)
