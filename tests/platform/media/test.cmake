# The synthesizer test proves the program can hold SDL 1.2 and still play the
# synthesizer, so this test program links SDL 1.2 as the singing screen does.
pkg_check_modules(SDL12 REQUIRED IMPORTED_TARGET sdl)
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE PkgConfig::SDL12)
add_dependencies(${LARKSPUR_TEST_TARGET} larkspur-synth)
