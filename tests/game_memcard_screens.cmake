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
260-260 0 CROSS
320-320 0 DOWN
340-340 0 CROSS
420-420 0 CROSS
520-520 0 START
600-600 0 RIGHT
620-620 0 CROSS
900-900 0 CROSS
960-960 0 TRIANGLE
1000-1000 0 UP
1020-1020 0 CROSS
1100-1100 0 CROSS
")
execute_process(COMMAND ${GAME} --frames 1200 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --dump-frames 999:1199 "${WORK}/frames"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 280)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()

file(GLOB _saves "${WORK}/memcards/*/*Setting1/*Setting1")
list(LENGTH _saves _n)
if(NOT _n EQUAL 1)
  message(FATAL_ERROR "the card holds no save \"Setting1\": ${_saves}")
endif()
file(SIZE "${_saves}" _size)
if(NOT _size EQUAL 4716)
  message(FATAL_ERROR "the settings save holds ${_size} bytes, not 4716")
endif()

foreach(_pair "0999;memcard_saved" "1080;memcard_load_caution" "1199;memcard_menu")
  list(GET _pair 0 _frame)
  list(GET _pair 1 _golden)
  execute_process(COMMAND ${CHECK} ${GOLDEN}/${_golden}.png ${WORK}/frames/frame00${_frame}.png
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "frame ${_frame} is not ${_golden}.png: ${_err}")
  endif()
endforeach()
message(STATUS "the pad saved the settings and listed them to load")
