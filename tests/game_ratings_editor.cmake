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

if(NOT GAME OR NOT CHECK OR NOT GOLDEN OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, GOLDEN and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")
file(WRITE "${WORK}/pad.txt" "1 0 -
100-100 0 START
160-160 0 CROSS
220-220 0 DOWN
230-230 0 DOWN
240-240 0 DOWN
250-250 0 DOWN
270-270 0 CROSS
330-330 0 CROSS
390-390 0 RIGHT
400-400 0 RIGHT
410-410 0 CROSS
420-420 0 RIGHT
430-430 0 RIGHT
440-440 0 RIGHT
450-450 0 RIGHT
460-460 0 LEFT
470-470 0 CROSS
866-866 0 TRIANGLE
906-906 0 TRIANGLE
966-966 0 UP
986-986 0 CROSS
1046-1046 0 DOWN
1056-1056 0 DOWN
1076-1076 0 CROSS
1136-1136 0 DOWN
1156-1156 0 CROSS
1236-1236 0 CROSS
1336-1336 0 RIGHT
1356-1356 0 CROSS
1656-1656 0 CROSS
1716-1716 0 TRIANGLE
1756-1756 0 TRIANGLE
1816-1816 0 DOWN
1836-1836 0 CROSS
1896-1896 0 DOWN
1906-1906 0 DOWN
1916-1916 0 DOWN
1926-1926 0 DOWN
1946-1946 0 CROSS
2006-2006 0 RIGHT
2026-2026 0 CROSS
2146-2146 0 CROSS
2206-2206 0 UP
2216-2216 0 UP
2226-2226 0 UP
2236-2236 0 UP
2256-2256 0 CROSS
2316-2316 0 TRIANGLE
2356-2356 0 TRIANGLE
2416-2416 0 UP
2436-2436 0 CROSS
2496-2496 0 UP
2506-2506 0 UP
2526-2526 0 CROSS
2606-2606 0 RIGHT
2626-2626 0 CROSS
2726-2726 0 CROSS
2826-2826 0 RIGHT
2846-2846 0 CROSS
3146-3146 0 CROSS
3266-3266 0 DOWN
3276-3276 0 DOWN
3286-3286 0 DOWN
3296-3296 0 DOWN
3316-3316 0 CROSS
3376-3376 0 CROSS
")
execute_process(COMMAND ${GAME} --frames 3457 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --dump-frames 480:3456 "${WORK}/frames"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 280)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()

file(GLOB _saves "${WORK}/memcards/*/*Roster1/*Roster1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Roster1\": ${_saves}")
endif()

foreach(_pair "0480;rating_edited" "2316;rating_reset" "3456;rating_loaded")
  list(GET _pair 0 _frame)
  list(GET _pair 1 _golden)
  execute_process(COMMAND ${CHECK} ${GOLDEN}/${_golden}.png ${WORK}/frames/frame00${_frame}.png
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "frame ${_frame} is not ${_golden}.png: ${_err}")
  endif()
endforeach()
message(STATUS "the pad raised a rating, saved the roster and loaded the rating and the points back")
