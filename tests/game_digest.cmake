# One seeded game played to its end must write the trace and report whose
# SHA-256 digests are stored in game_digest.txt: a change that alters the game
# by one bit fails here. A change meant to alter the game writes the new
# digests (printed below on a mismatch) into that file in the same commit and
# says why in its message.
#
#   cmake -DGAME=path/to/game -DWORK=dir -DDIGEST=game_digest.txt -P game_digest.cmake
#
# With -DFAST=1 the game runs in fast-forward (no frame drawn, the work only
# the pictures need left out) against its own digests.

cmake_minimum_required(VERSION 3.25)

foreach(_v GAME WORK DIGEST)
  if(NOT DEFINED ${_v})
    message(FATAL_ERROR "${_v} is required")
  endif()
endforeach()
set(_fast "")
if(FAST)
  set(_fast --fast-forward)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(
  COMMAND ${GAME} --play 7 123 --seed 3 --half-length 2 --unpaced --headless ${_fast}
          --trace "${WORK}/game.trace" --report "${WORK}/game.json"
  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err TIMEOUT 1200)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the game exited with ${_rc}\n${_err}")
endif()

file(STRINGS "${DIGEST}" _lines REGEX "^[0-9a-f]+ +[a-z]+$")
set(_failed "")
foreach(_line IN LISTS _lines)
  string(REGEX MATCH "^([0-9a-f]+) +([a-z]+)$" _m "${_line}")
  set(_want ${CMAKE_MATCH_1})
  set(_what ${CMAKE_MATCH_2})
  if(_what STREQUAL "trace")
    file(SHA256 "${WORK}/game.trace" _got)
  elseif(_what STREQUAL "report")
    file(SHA256 "${WORK}/game.json" _got)
  else()
    message(FATAL_ERROR "${DIGEST}: unknown entry '${_what}'")
  endif()
  list(APPEND _seen ${_what})
  if(NOT _got STREQUAL _want)
    string(APPEND _failed "${_got} ${_what}\n")
  endif()
endforeach()
if(NOT "trace" IN_LIST _seen OR NOT "report" IN_LIST _seen)
  message(FATAL_ERROR "${DIGEST} must hold a trace and a report digest")
endif()
if(_failed)
  message(FATAL_ERROR "the seeded game differs from its stored digest; the game now writes:\n${_failed}")
endif()
