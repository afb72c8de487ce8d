# A season set up from a pad: the game-modes menu's season tab (the way of
# game_front_end_modes.cmake), START opens the career set-up for the one
# user, on the user's team with the names of its coach. R1 steps the team,
# UP and R1 the conference (golden season_setup.png, its note naming the
# set-up over the modes menu); START confirms and the coach profile opens.
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_season_setup.cmake

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK GOLDEN WORK)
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
zk_run_front_end(760 240 --screen-log "${WORK}/screens.txt" --dump-frames 680:680 "${WORK}/frames")
zk_check_note("${WORK}/frames" 0680 "0 2 121" - "the set-up after a team and a conference step")
zk_check_goldens(0680,season_setup)
file(STRINGS "${WORK}/screens.txt" _log)
list(FILTER _log INCLUDE REGEX " screens 0 2 121 130$")
if(NOT _log)
  message(FATAL_ERROR "START on the set-up did not open the coach profile")
endif()
message(STATUS "a pad sets up a season and reaches the coach profile")
