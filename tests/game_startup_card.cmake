# The start-up card check on an unformatted card, whose first question asks
# whether to format it. Without a pad the question stays open and --frames
# ends the run; with a pad script that moves to "Yes" and presses CROSS the
# card is formatted and the game goes on. (The host's card folder marks an
# unformatted card with the marker file written below.)
#
#   cmake -DGAME=path/to/game -DWORK=dir -P game_startup_card.cmake

if(NOT GAME OR NOT WORK)
  message(FATAL_ERROR "GAME and WORK are required")
endif()
set(_marker ".unformatted.memory-card-host-marker")

function(run_game _name _script _expect_formatted)
  set(_cards "${WORK}/${_name}/memcards")
  file(REMOVE_RECURSE "${WORK}/${_name}")
  file(MAKE_DIRECTORY "${_cards}/port0-slot0")
  file(WRITE "${_cards}/port0-slot0/${_marker}" "")
  set(_args --frames 240 --unpaced --memcards "${_cards}")
  if(_script)
    file(WRITE "${WORK}/${_name}/pad.txt" "${_script}")
    list(APPEND _args --input "${WORK}/${_name}/pad.txt")
  endif()
  execute_process(COMMAND ${GAME} ${_args} RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 60)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "${_name}: the game did not end on its own (${_rc})\n${_err}")
  endif()
  if(EXISTS "${_cards}/port0-slot0/${_marker}")
    set(_formatted FALSE)
  else()
    set(_formatted TRUE)
  endif()
  if(NOT _formatted STREQUAL _expect_formatted)
    message(FATAL_ERROR "${_name}: card formatted ${_formatted}, expected ${_expect_formatted}")
  endif()
endfunction()

# Nobody answers: the run ends after its frames, the card as it was.
run_game(unanswered "" FALSE)

# RIGHT and CROSS together on every other frame of the first hundred: the
# question's "Yes", then the OK of the box that says it is done.
set(_script "")
foreach(_f RANGE 1 99 2)
  string(APPEND _script "${_f}-${_f} 0 RIGHT+CROSS\n")
endforeach()
run_game(answered "${_script}" TRUE)
message(STATUS "the start-up questions end with the run and are answered from the pads")
