# The screens' tests write skins (the services' skin fixtures) with JPEG pictures.
target_sources(${LARKSPUR_TEST_TARGET} PRIVATE ${CMAKE_SOURCE_DIR}/tests/services/SkinFixtures.cpp)
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE test_jpeg)

# The same screens shown on the X11 presenter under Xvfb (when it is there).
add_executable(jukebox_screens_x11 ${CMAKE_SOURCE_DIR}/tests/tools/jukebox_screens_x11.cpp)
larkspur_target_defaults(jukebox_screens_x11)
target_link_libraries(jukebox_screens_x11 PRIVATE jukebox)
set_target_properties(jukebox_screens_x11 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
find_program(LARKSPUR_XVFB_RUN xvfb-run)
if(LARKSPUR_XVFB_RUN)
  add_test(NAME jukebox.screens_on_x11
           COMMAND ${CMAKE_COMMAND} -E env --unset=LARKSPUR_HEADLESS
                   ${LARKSPUR_XVFB_RUN} -a -s "-screen 0 1024x768x24" $<TARGET_FILE:jukebox_screens_x11>)
  # xvfb-run -a picks a display number by looking for a free one, which two
  # runs started together can both pick: its users take turns.
  set_tests_properties(jukebox.screens_on_x11 PROPERTIES TIMEOUT 90 RESOURCE_LOCK xvfb_run
    PASS_REGULAR_EXPRESSION "presenter x11.*wizard page 3 shown 800x600 visible=1.*audio shown 800x600 visible=1")
endif()

# The help buttons open pages through xdg-open; the tests put a stand-in first on PATH.
add_dependencies(${LARKSPUR_TEST_TARGET} fake_opener)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE FAKE_OPENER="$<TARGET_FILE:fake_opener>")

# The layout test reads the skins' own table of where each control sits.
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE LAYOUT_TABLE="${CMAKE_SOURCE_DIR}/data/layout.toml")

# The label test measures the shipped texts: the language library and the skins' settings.
target_link_libraries(${LARKSPUR_TEST_TARGET} PRIVATE langlib)
target_compile_definitions(${LARKSPUR_TEST_TARGET} PRIVATE SHIPPED_SKIN_DIR="${CMAKE_SOURCE_DIR}/data/skin")
