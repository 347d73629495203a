# stage_render end to end: the whole scripted song on the black stage, with
# the figures its lane must count, and a few frames of every other stage. The
# frames stay in the test output folder for a person to look at.
add_test(NAME singing.stage_render_song
         COMMAND stage_render black --frames 140 --seed 3
                 --out ${LARKSPUR_TEST_OUTPUT_DIR}/stage/black)
set_tests_properties(singing.stage_render_song PROPERTIES
  PASS_REGULAR_EXPRESSION "^hits 16 misses 5 score 4920 accuracy 30\n$")
foreach(kind photo discophoto slide fireworks)
  add_test(NAME singing.stage_render_${kind}
           COMMAND stage_render ${kind} --frames 40 --seed 3
                   --out ${LARKSPUR_TEST_OUTPUT_DIR}/stage/${kind})
endforeach()
