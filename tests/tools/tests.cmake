# The playing tool end to end, with the recording device of the environment.
add_test(NAME tools.midi_play_records
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/midi_play_check.sh $<TARGET_FILE:midi_play>
                 ${CMAKE_SOURCE_DIR}/tests/data/midi/karaoke.kar)

# voice_analyse on generated tones: every frame's strongest bin is the tone.
find_program(LARKSPUR_PYTHON3 python3 REQUIRED)
add_test(NAME tools.voice_analyse_tones
         COMMAND ${LARKSPUR_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/voice_analyse_check.py $<TARGET_FILE:voice_analyse>)
