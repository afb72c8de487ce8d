# The broadcast camera through a seeded game: two short games (halves of two
# minutes), their traces listed by tracedraw, show in every game state only
# the camera states that belong to it (the requests of a big wave, the
# tunnel, a referee's signal, a substitution and a bench scene may come in
# any), and between them reach the jump ball, the introductions, live play
# with its key and jump-shot close-ups, inbounds and free throws.
#
#   cmake -DGAME=game -DTOOL=tracedraw -DWORK=dir -P game_camera_states.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GAME OR NOT TOOL OR NOT WORK)
  message(FATAL_ERROR "GAME, TOOL and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(_anywhere 7 8 18 19 20 21 25)
set(_sequence 1 2 3 4 5 6 8 10 17 33)
set(_allowed_2 ${_sequence})
set(_allowed_5 11)
set(_allowed_6 10 16 17 26 32)
set(_allowed_7 10 27 28 29 30 31 32)
set(_allowed_8 10 17 ${_sequence})
set(_allowed_9 10 22 23 24)
set(_allowed_10 12)
set(_allowed_11 10 13 15 16 17)
set(_allowed_12 10)
set(_allowed_13 13)

set(_reached "")
foreach(seed 3 4)
  execute_process(COMMAND ${GAME} --play 7 123 --seed ${seed} --half-length 2 --unpaced --headless
                          --trace ${WORK}/${seed}.trace
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 900)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: the game ended with ${rc}\n${err}")
  endif()
  execute_process(COMMAND ${TOOL} ${WORK}/${seed}.trace RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: tracedraw ended with ${rc}\n${err}")
  endif()
  string(REGEX MATCHALL "game 0: game state [0-9]+ cameras[ 0-9:]+" _lines "${out}")
  if(NOT _lines)
    message(FATAL_ERROR "seed ${seed}: tracedraw listed no camera states:\n${out}")
  endif()
  foreach(_line IN LISTS _lines)
    string(REGEX MATCH "game state ([0-9]+) cameras(.*)" _m "${_line}")
    set(_state ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "[0-9]+:[0-9]+" _pairs "${CMAKE_MATCH_2}")
    if(NOT DEFINED _allowed_${_state})
      message(FATAL_ERROR "seed ${seed}: a game state ${_state} the test does not know: ${_line}")
    endif()
    foreach(_pair IN LISTS _pairs)
      string(REGEX MATCH "^([0-9]+):([0-9]+)$" _p "${_pair}")
      set(_camera ${CMAKE_MATCH_1})
      if(NOT _camera IN_LIST _allowed_${_state} AND NOT _camera IN_LIST _anywhere)
        message(FATAL_ERROR "seed ${seed}: game state ${_state} shows camera state ${_camera}: ${_line}")
      endif()
      list(APPEND _reached "${_state}:${_camera}")
    endforeach()
  endforeach()
endforeach()

# What the two games must have shown (game state:camera state), each group
# by one of its pairs at least: the introductions, the jump ball, an inbound,
# live play with its key and jump-shot close-ups and a free throw (a timeout's
# shots are for the unit tests: few seeded games call one).
foreach(_group "2:1|2:4" "5:11" "6:26" "7:10" "7:30" "7:28" "9:22|9:23|9:24")
  string(REPLACE "|" ";" _pairs "${_group}")
  set(_found "")
  foreach(_want IN LISTS _pairs)
    if(_want IN_LIST _reached)
      set(_found 1)
    endif()
  endforeach()
  if(NOT _found)
    message(FATAL_ERROR "no game showed ${_group} (game state:camera state); reached: ${_reached}")
  endif()
endforeach()
