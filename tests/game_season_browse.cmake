# A season set up, simulated and browsed from a pad: the set-up 121 is
# confirmed on the user's team, the coach profile's styles are kept and the
# season's hub 250 opens. Its team schedule 141 simulates the current week
# (START, "The current week", "Yes": the first week's two games are played,
# golden season_week_simulated.png); CIRCLE opens the season schedule 140,
# which simulates the second week the same way. Back on the hub, the
# statistics menu 252 (open once the season has started) leads to the team
# statistics 280, the player statistics 270 (golden
# season_player_stats.png), the leaders 275, the polls 142 (golden
# season_polls.png) and the standings 143 (golden season_standings.png),
# each left with TRIANGLE.
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_season_browse.cmake

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK GOLDEN WORK)
file(WRITE "${WORK}/pad.txt" "${ZK_PAD_TO_SEASON_HUB}782-782 0 CROSS
842-842 0 START
902-902 0 UP
912-912 0 UP
932-932 0 CROSS
992-992 0 CROSS
1150-1150 0 CIRCLE
1210-1210 0 START
1270-1270 0 UP
1280-1280 0 UP
1300-1300 0 CROSS
1360-1360 0 CROSS
1510-1510 0 TRIANGLE
1570-1570 0 TRIANGLE
1630-1630 0 DOWN
1640-1640 0 DOWN
1660-1660 0 CROSS
1720-1720 0 CROSS
1780-1780 0 TRIANGLE
1840-1840 0 DOWN
1860-1860 0 CROSS
1920-1920 0 TRIANGLE
1980-1980 0 DOWN
1990-1990 0 DOWN
2010-2010 0 CROSS
2070-2070 0 TRIANGLE
2130-2130 0 DOWN
2140-2140 0 DOWN
2150-2150 0 DOWN
2170-2170 0 CROSS
2230-2230 0 TRIANGLE
2290-2290 0 DOWN
2300-2300 0 DOWN
2310-2310 0 DOWN
2320-2320 0 DOWN
2340-2340 0 CROSS
2400-2400 0 TRIANGLE
")
zk_run_front_end(2480 300 --screen-log "${WORK}/screens.txt" --dump-frames 1140:2390 "${WORK}/frames")

# The screens in the order the pad opens them, each stack once.
file(STRINGS "${WORK}/screens.txt" _log)
list(TRANSFORM _log REPLACE "^[0-9]+ screens " "")
set(_want "0 2 121" "0 2 121 130" "250" "250 141" "250 141 140" "250 141" "250" "250 252" "250 252 280"
          "250 252" "250 252 270" "250 252" "250 252 275" "250 252" "250 252 142" "250 252" "250 252 143" "250 252")
list(FIND _log "0 2 121" _at)
if(_at LESS 0)
  message(FATAL_ERROR "the set-up never opened: ${_log}")
endif()
list(SUBLIST _log ${_at} -1 _seen)
if(NOT _seen STREQUAL _want)
  message(FATAL_ERROR "the screens were\n  ${_seen}\nnot\n  ${_want}")
endif()

zk_check_note("${WORK}/frames" 1140 "250 141" - "the team schedule after its first week")
zk_check_note("${WORK}/frames" 1500 "250 141 140" - "the season schedule after the second week")
zk_check_goldens(1140,season_week_simulated 1900,season_player_stats 2200,season_polls 2390,season_standings)
message(STATUS "a pad sets up a season, simulates two weeks and browses its statistics, polls and standings")
