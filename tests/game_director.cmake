# The presentation director in a played game: a seeded exhibition's trace
# holds the director's script starts, for the baskets, misses, rebounds and
# fouls of the event log and for the breaks between periods, and the game
# plays on to its end. With its data set damaged the director is told to
# stand aside on stderr, starts nothing, and the game is still played out
# (exit status 1: played without a part of its data).
#
#   cmake -DGAME=game -DTOOL=tracedraw -DDISC=disc -DWORK=dir -P game_director.cmake

if(NOT GAME OR NOT TOOL OR NOT DISC OR NOT WORK)
  message(FATAL_ERROR "GAME, TOOL, DISC and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A game played out: exit status 0, or 1 when it was played without a part
# of its data.
function(play _disc _trace _status _out _err)
  execute_process(COMMAND ${GAME} --disc ${_disc} --play 7 123 --seed 11 --half-length 2 --unpaced --headless
                          --trace ${_trace}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL ${_status} OR NOT out MATCHES "Final: ")
    message(FATAL_ERROR "the game did not play to its end (${rc})\n${out}\n${err}")
  endif()
  execute_process(COMMAND ${TOOL} ${_trace} RESULT_VARIABLE rc OUTPUT_VARIABLE list ERROR_VARIABLE terr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tracedraw ended with ${rc}\n${terr}")
  endif()
  set(${_out} "${list}" PARENT_SCOPE)
  set(${_err} "${err}" PARENT_SCOPE)
endfunction()

# The default data set.
play(${DISC} ${WORK}/game.trace 0 list err)
if(NOT list MATCHES "game 0: director scripts ([0-9]+)([^\n]*)")
  message(FATAL_ERROR "tracedraw lists no director scripts:\n${list}")
endif()
set(total ${CMAKE_MATCH_1})
set(by_event "${CMAKE_MATCH_2} ")
if(total LESS 10)
  message(FATAL_ERROR "only ${total} director scripts started in a whole game:\n${list}")
endif()
# MadeShot 2, MissedShot 3, DefenseRebound 8 and BetweenQuarters 66 (the
# half-time break and the final buzzer's).
foreach(event 2 3 8 66)
  if(NOT by_event MATCHES " ${event}:[1-9]")
    message(FATAL_ERROR "no director script started for event ${event}:\n${list}")
  endif()
endforeach()
if(err MATCHES "director data:")
  message(FATAL_ERROR "the default data set was refused:\n${err}")
endif()

# The same seed starts the same scripts.
play(${DISC} ${WORK}/again.trace 0 again err)
file(SHA256 ${WORK}/game.trace first)
file(SHA256 ${WORK}/again.trace second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of one seed started different scripts")
endif()

# A copy whose data set has its rule tables zeroed past their header.
set(_disc ${WORK}/disc)
file(COPY "${DISC}/" DESTINATION "${_disc}")
file(REMOVE "${_disc}/game.dat")
file(SIZE "${_disc}/DirectorDB.iff" _size)
math(EXPR _blocks "(${_size} - 1024) / 256")
execute_process(COMMAND dd if=/dev/zero of=${_disc}/DirectorDB.iff bs=256 seek=4 count=${_blocks} conv=notrunc
                        status=none RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot damage DirectorDB.iff")
endif()
play(${_disc} ${WORK}/damaged.trace 1 list err)
if(NOT err MATCHES "director data: \"DirectorDB\" is refused")
  message(FATAL_ERROR "the damaged data set was not told on stderr:\n${err}")
endif()
if(NOT list MATCHES "game 0: director scripts 0\n")
  message(FATAL_ERROR "the damaged data set started scripts:\n${list}")
endif()
