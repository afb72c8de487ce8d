# A rating edited from a pad goes through a roster save and load: the title
# menu's "Rosters" opens the roster menu, "Player Ratings" lists the home
# team; RIGHT twice to "ShCl", CROSS edits it, four raises and one lowering
# take it from 75 to 78 and the team's points from 50 to 47, CROSS stops
# (golden rating_edited.png). The memory card's "Save Game Data" writes the
# roster "Roster1"; "Reset Rosters" gives back 75 and 50 points (golden
# rating_reset.png); "Load" reads "Roster1" and the ratings editor shows 78
# and 47 points once more (golden rating_loaded.png).
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_ratings_editor.cmake

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK GOLDEN WORK)
file(WRITE "${WORK}/pad.txt" "1 0 -
202-202 0 START
262-262 0 CROSS
322-322 0 DOWN
332-332 0 DOWN
342-342 0 DOWN
352-352 0 DOWN
372-372 0 CROSS
432-432 0 CROSS
492-492 0 RIGHT
502-502 0 RIGHT
512-512 0 CROSS
522-522 0 RIGHT
532-532 0 RIGHT
542-542 0 RIGHT
552-552 0 RIGHT
562-562 0 LEFT
572-572 0 CROSS
968-968 0 TRIANGLE
1008-1008 0 TRIANGLE
1068-1068 0 UP
1088-1088 0 CROSS
1148-1148 0 DOWN
1158-1158 0 DOWN
1178-1178 0 CROSS
1238-1238 0 DOWN
1258-1258 0 CROSS
1338-1338 0 CROSS
1438-1438 0 RIGHT
1458-1458 0 CROSS
1758-1758 0 CROSS
1818-1818 0 TRIANGLE
1858-1858 0 TRIANGLE
1918-1918 0 DOWN
1938-1938 0 CROSS
1998-1998 0 DOWN
2008-2008 0 DOWN
2018-2018 0 DOWN
2028-2028 0 DOWN
2048-2048 0 CROSS
2108-2108 0 RIGHT
2128-2128 0 CROSS
2248-2248 0 CROSS
2308-2308 0 UP
2318-2318 0 UP
2328-2328 0 UP
2338-2338 0 UP
2358-2358 0 CROSS
2418-2418 0 TRIANGLE
2458-2458 0 TRIANGLE
2518-2518 0 UP
2538-2538 0 CROSS
2598-2598 0 UP
2608-2608 0 UP
2628-2628 0 CROSS
2708-2708 0 RIGHT
2728-2728 0 CROSS
2828-2828 0 CROSS
2928-2928 0 RIGHT
2948-2948 0 CROSS
3248-3248 0 CROSS
3368-3368 0 DOWN
3378-3378 0 DOWN
3388-3388 0 DOWN
3398-3398 0 DOWN
3418-3418 0 CROSS
3478-3478 0 CROSS
")
zk_run_front_end(3559 280 --dump-frames 582:3558 "${WORK}/frames")

file(GLOB _saves "${WORK}/memcards/*/*Roster1/*Roster1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Roster1\": ${_saves}")
endif()

zk_check_goldens(0582,rating_edited 2418,rating_reset 3558,rating_loaded)
message(STATUS "the pad raised a rating, saved the roster and loaded the rating and the points back")
