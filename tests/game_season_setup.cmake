# A season set up from a pad: the game-modes menu's season tab (the way of
# game_front_end_modes.cmake), START opens the career set-up for the one
# user, on the user's team with the names of its coach. R1 steps the team,
# UP and R1 the conference (golden season_setup.png, its note naming the
# set-up over the modes menu); START confirms and the coach profile opens.
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_season_setup.cmake

if(NOT GAME OR NOT CHECK OR NOT GOLDEN OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, GOLDEN and WORK are required")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")
file(WRITE "${WORK}/pad.txt" "1 0 -
202-202 0 START
262-262 0 CROSS
322-322 0 DOWN
352-352 0 CROSS
422-422 0 R1
482-482 0 START
602-602 0 R1
632-632 0 UP
662-662 0 R1
692-692 0 START
")
execute_process(COMMAND ${GAME} --frames 760 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --screen-log "${WORK}/screens.txt" --dump-frames 680:680 "${WORK}/frames"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 240)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()
zk_check_note("${WORK}/frames" 0680 "0 2 121" - "the set-up after a team and a conference step")
zk_check_goldens(0680,season_setup)
file(STRINGS "${WORK}/screens.txt" _log)
list(FILTER _log INCLUDE REGEX " screens 0 2 121 130$")
if(NOT _log)
  message(FATAL_ERROR "START on the set-up did not open the coach profile")
endif()
message(STATUS "a pad sets up a season and reaches the coach profile")
