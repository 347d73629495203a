# The voice analysis chain: CPU time per second of captured sound.
larkspur_add_benchmark(NAME engine_voice SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_voice.cpp
                                                 ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp LIBS engine_voice)
