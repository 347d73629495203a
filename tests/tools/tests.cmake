# The playing tool end to end, with the recording device of the environment.
add_test(NAME tools.midi_play_records
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/midi_play_check.sh $<TARGET_FILE:midi_play>
                 ${CMAKE_SOURCE_DIR}/tests/data/midi/karaoke.kar)
