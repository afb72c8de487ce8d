# The memory-card screens from a pad, on an empty card: the title menu's
# "Memory Card" opens the memory-card menu; "Save Settings" lists the card
# with its "<create new save>" row; CROSS there names the save on the
# on-screen keyboard (START takes the offered name), "Yes" writes it and the
# list shows it (golden memcard_saved.png); the card holds the settings
# image of 4,716 bytes. Back on the menu, "Load" lists the save under the
# caution question (golden memcard_load_caution.png), whose "No" goes back to
# the menu (golden memcard_menu.png). Seeded: the run keeps its own clock,
# so the boxes stay up for the same frames however busy the host.
#
#   cmake -DGAME=game -DCHECK=png_same_check -DGOLDEN=dir -DWORK=dir -P game_memcard_screens.cmake

include(${CMAKE_CURRENT_LIST_DIR}/game_pad_checks.cmake)
zk_begin_work(GAME CHECK GOLDEN WORK)
file(WRITE "${WORK}/pad.txt" "1 0 -
202-202 0 START
262-262 0 CROSS
322-322 0 DOWN
332-332 0 DOWN
342-342 0 DOWN
362-362 0 CROSS
422-422 0 DOWN
442-442 0 CROSS
522-522 0 CROSS
622-622 0 START
702-702 0 RIGHT
722-722 0 CROSS
1002-1002 0 CROSS
1062-1062 0 TRIANGLE
1102-1102 0 UP
1122-1122 0 CROSS
1202-1202 0 CROSS
")
zk_run_front_end(1302 280 --dump-frames 1101:1301 "${WORK}/frames")

file(GLOB _saves "${WORK}/memcards/*/*Setting1/*Setting1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Setting1\": ${_saves}")
endif()
file(SIZE "${_saves}" _size)
if(NOT _size EQUAL 4716)
  message(FATAL_ERROR "the settings save holds ${_size} bytes, not 4716")
endif()

zk_check_goldens(1101,memcard_saved 1182,memcard_load_caution 1301,memcard_menu)
message(STATUS "the pad saved the settings and listed them to load")
