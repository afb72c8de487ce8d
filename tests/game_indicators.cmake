# The on-court markers in play: a seeded exhibition whose home side the pad of
# a pad script plays shows, at the jump ball (where the broadcast camera sees
# the players about the centre circle), the controller circle under a home
# player where the game put him.
#
#   cmake -DGAME=path/to/game -DCHECK=path/to/frame_markers_check -DWORK=dir -P game_indicators.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The pad only holds its slot: the user's player stands where he is put. The
# frame is one where he stands clear, at the jump ball (in live play the close
# in-play shot can leave him off the picture).
file(WRITE ${WORK}/pad.txt "0 0 -\n")
execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames 5777 --unpaced --headless --input ${WORK}/pad.txt
                        --dump-frames 5776:5776 ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 500)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game ended with ${rc}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/frame005776.png ${WORK}/frame005776.txt RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame 5776 shows no controller circle under a home player")
endif()
