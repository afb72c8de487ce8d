# A season's post-season played through from a pad: the season set up on
# 121 and its coach profile kept (the way of game_season_browse.cmake), the
# team schedule 141 simulates the rest of the regular season ("The remaining
# weeks"), the individual awards 146 open and TRIANGLE goes back; START then
# says the regular season is over and its OK opens the post-season hub 245.
# "Bracket" opens the user's conference bracket 150; its round dialog clears
# every mark and plays the rest of the tournament; START on the finished
# bracket asks, and "Yes" goes on to the national tournament: the hub
# simulates the other conferences (golden tournament_hub.png) and
# "Bracket" opens the national bracket 160, which sends the user to the
# opening round 161 (golden tournament_opening_round.png), simulated from
# its dialog; back through the hub to the national bracket, the rest of the
# tournament is played (golden tournament_national_bracket.png: the final
# played), START leaves for the hub and "Bracket" shows the champion recap
# 165 (golden tournament_recap.png).
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_tournament_played.cmake

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK GOLDEN WORK)
file(WRITE "${WORK}/pad.txt" "${ZK_PAD_TO_SEASON_HUB}782-782 0 CROSS
842-842 0 START
902-902 0 UP
932-932 0 CROSS
992-992 0 CROSS
1650-1650 0 TRIANGLE
1710-1710 0 START
1770-1770 0 CROSS
1850-1850 0 CROSS
2100-2100 0 START
2160-2160 0 UP
2170-2170 0 UP
2180-2180 0 UP
2200-2200 0 CROSS
2260-2260 0 START
2320-2320 0 UP
2340-2340 0 CROSS
3000-3000 0 START
3060-3060 0 CROSS
3300-3300 0 CROSS
3700-3700 0 CROSS
3760-3760 0 UP
3780-3780 0 CROSS
3900-3900 0 CROSS
3990-3990 0 CROSS
4100-4100 0 START
4160-4160 0 UP
4170-4170 0 UP
4180-4180 0 UP
4200-4200 0 CROSS
4260-4260 0 START
4320-4320 0 UP
4340-4340 0 CROSS
7020-7020 0 START
7080-7080 0 CROSS
7300-7300 0 TRIANGLE
")
zk_run_front_end(7400 900 --screen-log "${WORK}/screens.txt" --dump-frames 3200:7299 "${WORK}/frames")

file(STRINGS "${WORK}/screens.txt" _log)
list(TRANSFORM _log REPLACE "^[0-9]+ screens " "")
set(_want "250" "250 141" "250 141 146" "250 141" "245" "245 150" "245" "245 160 161" "245 160 161 245"
          "245 160 161 245 160" "245 160 161 245" "245 160 161 245 160" "245 160 161 245 160 165"
          "245 160 161 245 160")
list(FIND _log "250" _at)
if(_at LESS 0)
  message(FATAL_ERROR "the season's hub never opened: ${_log}")
endif()
list(SUBLIST _log ${_at} -1 _seen)
if(NOT _seen STREQUAL _want)
  message(FATAL_ERROR "the screens were\n  ${_seen}\nnot\n  ${_want}")
endif()
zk_check_goldens(3200,tournament_hub 3650,tournament_opening_round 7000,tournament_national_bracket 7200,tournament_recap)
message(STATUS "a pad plays a season's post-season through to its champion")
