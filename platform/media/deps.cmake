# MIDI output: ALSA sequencer ports in the program; the built-in synthesizer
# runs in its own process, larkspur-synth, the only one linking FluidSynth.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(${LARKSPUR_LIBRARY} PUBLIC PkgConfig::ALSA)

pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
add_executable(larkspur-synth ${CMAKE_CURRENT_LIST_DIR}/synthhost/SynthHostMain.cpp)
larkspur_target_defaults(larkspur-synth)
target_link_libraries(larkspur-synth PRIVATE PkgConfig::FLUIDSYNTH)
