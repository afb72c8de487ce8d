# The transition wipe: in a seeded exhibition the cut from the introductions
# to the walk-out goes under the wipe, whose panel covers the whole picture
# in its middle (frame 1557 all the panel's blue) and has not yet reached the
# picture's middle ten frames before (frame 1547 is the arena).
#
#   cmake -DGAME=path/to/game -DCHECK=path/to/png_solid_check -DWORK=dir -P game_wipe.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --play 7 123 --seed 3 --frames 1558 --unpaced --headless --dump-frames 1547:1557 ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 500)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game ended with ${rc}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/frame001557.png 640 448 32 72 216 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 1557 is not covered by the wipe: ${err}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/frame001547.png 640 448 32 72 216 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "frame 1547 is already all wipe")
endif()
