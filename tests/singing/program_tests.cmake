# stage_render end to end: the whole scripted song on the black stage, with
# the figures its lane must count, and the first phrase on every other stage,
# checked for what its background draws and its lane counts. The frames stay
# in the test output folder for a person to look at.
add_test(NAME singing.stage_render_song
         COMMAND stage_render black --frames 140 --seed 3
                 --out ${LARKSPUR_TEST_OUTPUT_DIR}/stage/black)
set_tests_properties(singing.stage_render_song PROPERTIES
  PASS_REGULAR_EXPRESSION "^hits 16 misses 5 score 4920 accuracy 30\n$")
# Debian's interpreter has Pillow (python3-pil) for reading the frames.
find_program(LARKSPUR_DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
foreach(kind photo discophoto slide fireworks)
  add_test(NAME singing.stage_render_${kind}
           COMMAND ${LARKSPUR_DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/stage_render_check.py
                   $<TARGET_FILE:stage_render> ${kind} ${LARKSPUR_TEST_OUTPUT_DIR}/stage/${kind})
  set_tests_properties(singing.stage_render_${kind} PROPERTIES TIMEOUT 120)
endforeach()
