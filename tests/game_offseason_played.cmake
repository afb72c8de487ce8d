# A Legacy year played through to its off-season from a pad: the Legacy
# tab of the modes menu, the set-up 121, the coach profile's styles kept,
# the coach card's recap and the Legacy hub 250 (its welcome closed); the
# team schedule 141 simulates the regular season, the awards 146 are left,
# START opens the post-season hub 245; the conference bracket 150 plays the
# rest of its tournament, simulating each of the user's marked games; the
# national tournament (opening round 161 simulated) is played to its final
# and its end dialog goes on to the off-season: the departing players 123
# (golden offseason_departing.png), the coach card's goals 132 and its
# dialog, Power Recruit 255 (its welcome, the recruit search, the class
# ready), the recruit list 100 (golden offseason_recruit_list.png), the
# remaining recruiting weeks simulated from its advance dialog (golden
# offseason_recruit_recap.png: the recap listing the user's commitments),
# the end of recruiting, the coach card's recap and back to the Legacy hub
# 250 (golden offseason_legacy_hub.png).
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_offseason_played.cmake

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK GOLDEN WORK)
file(WRITE "${WORK}/pad.txt" "1 0 -
202-202 0 START
262-262 0 CROSS
322-322 0 DOWN
352-352 0 CROSS
422-422 0 R1
452-452 0 R1
482-482 0 R1
542-542 0 START
662-662 0 START
722-722 0 CROSS
782-782 0 CROSS
900-900 0 CROSS
1160-1160 0 CROSS
1220-1220 0 CROSS
1280-1280 0 START
1340-1340 0 UP
1370-1370 0 CROSS
1430-1430 0 CROSS
2088-2088 0 TRIANGLE
2148-2148 0 START
2208-2208 0 CROSS
2288-2288 0 CROSS
2538-2538 0 START
2598-2598 0 UP
2618-2618 0 CROSS
2880-2880 0 UP
2900-2900 0 CROSS
3100-3100 0 UP
3120-3120 0 CROSS
3280-3280 0 UP
3300-3300 0 CROSS
3560-3560 0 START
3620-3620 0 CROSS
3860-3860 0 CROSS
4260-4260 0 CROSS
4320-4320 0 UP
4340-4340 0 CROSS
4460-4460 0 CROSS
4550-4550 0 CROSS
4660-4660 0 START
4720-4720 0 UP
4740-4740 0 CROSS
7600-7600 0 START
7660-7660 0 CROSS
7860-7860 0 CROSS
7920-7920 0 CROSS
8100-8100 0 CROSS
8220-8220 0 CROSS
8500-8500 0 CROSS
8560-8560 0 CROSS
9200-9200 0 CROSS
9260-9260 0 CROSS
9380-9380 0 START
9440-9440 0 UP
9460-9460 0 CROSS
9520-9520 0 CROSS
10400-10400 0 START
10460-10460 0 CROSS
10600-10600 0 CROSS
")
zk_run_front_end(10900 1400 --screen-log "${WORK}/screens.txt" --dump-frames 7800:10899 "${WORK}/frames")

file(STRINGS "${WORK}/screens.txt" _log)
list(TRANSFORM _log REPLACE "^[0-9]+ screens " "")
set(_want "0 2 121 130 132" "250" "250 141" "250 141 146" "250 141" "245" "245 150" "245" "245 160 161"
          "245 160 161 245" "245 160 161 245 160" "123" "123 132" "255" "255 100" "132" "250")
list(FIND _log "0 2 121 130 132" _at)
if(_at LESS 0)
  message(FATAL_ERROR "the Legacy set-up never reached the coach card: ${_log}")
endif()
list(SUBLIST _log ${_at} -1 _seen)
if(NOT _seen STREQUAL _want)
  message(FATAL_ERROR "the screens were\n  ${_seen}\nnot\n  ${_want}")
endif()
zk_check_goldens(7800,offseason_departing 9350,offseason_recruit_list 10300,offseason_recruit_recap
                 10800,offseason_legacy_hub)
message(STATUS "a pad plays a Legacy year through its off-season back to the Legacy hub")
