# The start-up card check on an unformatted card, whose first question asks
# whether to format it. With nobody at the pads (headless, no pad script) the
# question takes its safe answer at once, says so on stderr, and the card is
# left as it was; with a pad script that moves to "Yes" and presses CROSS the
# card is formatted and the game goes on. (The host's card folder marks an
# unformatted card with the marker file written below.) A headless --play run
# without --frames on a full or an unformatted card plays its game to the
# end, and a card folder that is a file is told on stderr.
#
# The question is seen: a panel with "No" highlighted first, "Yes" once
# RIGHT is pressed.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DWORK=dir -P game_startup_card.cmake

if(NOT GAME OR NOT WORK OR NOT CHECK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
set(_marker ".unformatted.memory-card-host-marker")

function(run_game _name _script _expect_formatted)
  set(_cards "${WORK}/${_name}/memcards")
  file(REMOVE_RECURSE "${WORK}/${_name}")
  file(MAKE_DIRECTORY "${_cards}/port0-slot0")
  file(WRITE "${_cards}/port0-slot0/${_marker}" "")
  set(_args --frames 342 --unpaced --memcards "${_cards}" ${ARGN})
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

# RIGHT and CROSS together on every other frame of the hundred after the
# intro: the
# question's "Yes", then the OK of the box that says it is done.
set(_script "")
foreach(_f RANGE 103 201 2)
  string(APPEND _script "${_f}-${_f} 0 RIGHT+CROSS\n")
endforeach()
run_game(answered "${_script}" TRUE)
# Seen and answered: RIGHT on the box, later CROSS. Before RIGHT the
# highlight (88,0,0 on the display) is under "No", left of the centre; after
# it under "Yes".
set(_script "")
foreach(_f RANGE 163 181 2)
  string(APPEND _script "${_f}-${_f} 0 RIGHT\n")
endforeach()
foreach(_f RANGE 203 261 2)
  string(APPEND _script "${_f}-${_f} 0 CROSS\n")
endforeach()
run_game(seen "${_script}" TRUE --dump-frames 157:192 "${WORK}/seen/frames")
foreach(_case "frame000157.png;580000:100@240,170,300,200;580000:<1@330,170,420,200"
              "frame000192.png;580000:<1@240,170,300,200;580000:100@330,170,420,200")
  list(GET _case 0 _frame)
  list(REMOVE_AT _case 0)
  execute_process(COMMAND ${CHECK} "${WORK}/seen/frames/${_frame}" 640 448 ${_case}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "seen: ${_frame} does not show the highlight where it belongs\n${_err}")
  endif()
endforeach()

# Headless --play games to their end: nobody answers, and nothing waits.
set(_play --play 7 123 --seed 5 --unpaced --headless --fast-forward --half-length 1)
function(play_game _name _arrange)
  set(_cards "${WORK}/${_name}/memcards")
  file(REMOVE_RECURSE "${WORK}/${_name}")
  file(MAKE_DIRECTORY "${_cards}/port0-slot0")
  if(_arrange STREQUAL "unformatted")
    file(WRITE "${_cards}/port0-slot0/${_marker}" "")
  elseif(_arrange STREQUAL "full")
    # 8 MB of one file: more than the card's 8000 clusters leave.
    string(REPEAT "0123456789abcdef" 512000 _fill)
    file(WRITE "${_cards}/port0-slot0/FILL" "${_fill}")
  endif()
  execute_process(COMMAND ${GAME} ${_play} --memcards "${_cards}"
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 120)
  if(NOT _rc STREQUAL "0" OR NOT _out MATCHES "Final: ")
    message(FATAL_ERROR "${_name}: the game was not played to its end (${_rc})\n${_out}\n${_err}")
  endif()
  if(NOT _err MATCHES "memory card: \"[^\n]*\": nobody at the pads to answer; taking \"Yes\", going on without saving")
    message(FATAL_ERROR "${_name}: stderr does not tell the answer taken\n${_err}")
  endif()
  if(_arrange STREQUAL "unformatted" AND NOT EXISTS "${_cards}/port0-slot0/${_marker}")
    message(FATAL_ERROR "${_name}: the card was formatted with nobody asked")
  endif()
endfunction()
play_game(play_full full)
play_game(play_unformatted unformatted)

# A card folder that is a file holds no card, and says so.
set(_cards "${WORK}/file_card/memcards")
file(REMOVE_RECURSE "${WORK}/file_card")
file(MAKE_DIRECTORY "${_cards}")
file(WRITE "${_cards}/port0-slot0" "not a folder")
execute_process(COMMAND ${GAME} --frames 162 --unpaced --headless --memcards "${_cards}"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 60)
if(NOT _rc STREQUAL "0" OR NOT _err MATCHES "memory card: the card folder '[^']*port0-slot0' is a file")
  message(FATAL_ERROR "a card folder that is a file: ${_rc}\n${_err}")
endif()
message(STATUS "the start-up questions end with the run and are answered from the pads")
