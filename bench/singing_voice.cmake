# Sung pitch detection: one judgement of a spectrum at the singing screen's
# defaults.
larkspur_add_benchmark(NAME singing_voice
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/singing_voice.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
  LIBS singing)
