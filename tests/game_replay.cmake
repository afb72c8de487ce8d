# The broadcast replay in a played game: a seeded exhibition on the default
# data set shows the director's replays of its baskets (the trace records
# each one as it covers the screen, at a replay time the recorded play holds
# and through one of the 48 replay cameras), the game plays on to its end,
# and the same seed shows the same replays.
#
#   cmake -DGAME=game -DTOOL=tracedraw -DDISC=disc -DWORK=dir -P game_replay.cmake

if(NOT GAME OR NOT TOOL OR NOT DISC OR NOT WORK)
  message(FATAL_ERROR "GAME, TOOL, DISC and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(play _trace _out)
  execute_process(COMMAND ${GAME} --disc ${DISC} --play 7 123 --seed 11 --half-length 2 --unpaced --headless
                          --trace ${_trace}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "Final: ")
    message(FATAL_ERROR "the game did not play to its end (${rc})\n${out}\n${err}")
  endif()
  execute_process(COMMAND ${TOOL} ${_trace} RESULT_VARIABLE rc OUTPUT_VARIABLE list ERROR_VARIABLE terr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tracedraw refused the trace (${rc})\n${terr}")
  endif()
  set(${_out} "${list}" PARENT_SCOPE)
endfunction()

play(${WORK}/game.trace list)
if(NOT list MATCHES "game 0: replays ([0-9]+)")
  message(FATAL_ERROR "tracedraw lists no replays:\n${list}")
endif()
if(CMAKE_MATCH_1 LESS 1)
  message(FATAL_ERROR "no replay was shown in a whole game:\n${list}")
endif()

play(${WORK}/again.trace again)
file(SHA256 ${WORK}/game.trace first)
file(SHA256 ${WORK}/again.trace second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of one seed showed different replays")
endif()
