# The front end from a pad: the run opens on the press-start screen, whose
# prompt blinks over the title picture; START leaves it for the title menu
# and asks first whether to draw the players' names; CROSS takes the
# highlighted "No" and the box closes over the title menu. Paced: a pad just
# plugged is found in real time.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DWORK=dir -P game_front_end_flow.cmake

if(NOT GAME OR NOT WORK OR NOT CHECK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")
file(WRITE "${WORK}/pad.txt" "1 0 -\n202-202 0 START\n262-262 0 CROSS\n")
execute_process(COMMAND ${GAME} --frames 302 --headless --seed 1 --unpaced --memcards "${WORK}/memcards" --input "${WORK}/pad.txt"
                        --dump-frames 132:301 "${WORK}/frames"
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 120)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
endif()

function(check _frame _what)
  execute_process(COMMAND ${CHECK} "${WORK}/frames/frame000${_frame}.png" 640 448 ${ARGN}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "frame ${_frame}: ${_what}\n${_err}")
  endif()
endfunction()

# The prompt's rectangle; the title picture's sky along the top and the
# ball's middle seam.
set(_prompt "150,330,490,372")
set(_sky "081038")
set(_picture ${_sky}:12000@0,0,640,20 180808:500@300,100,340,280)
set(_lit 0)
set(_dark 0)
foreach(_f RANGE 132 201)
  string(LENGTH "${_f}" _n)
  if(_n EQUAL 2)
    set(_f "0${_f}")
  endif()
  check(${_f} "the title picture is not shown under the press-start screen" ${_picture})
  execute_process(COMMAND ${CHECK} "${WORK}/frames/frame000${_f}.png" 640 448 f8f8f8:500@${_prompt}
                  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_rc STREQUAL "0")
    math(EXPR _lit "${_lit} + 1")
  else()
    math(EXPR _dark "${_dark} + 1")
  endif()
endforeach()
# Half of each 60 frames: 70 frames hold 30 to 40 of each.
if(_lit LESS 30 OR _dark LESS 30)
  message(FATAL_ERROR "the prompt does not blink: shown in ${_lit} frames, hidden in ${_dark}")
endif()

# START: the picture is gone, the question asked with "No" highlighted.
check(232 "START did not leave for the title menu with the names question"
      ${_sky}:<1@0,0,640,20 580000:100@200,390,260,420 580000:<1@300,390,360,420 f8f8f8:<1@${_prompt})
# CROSS: the box has closed over the title menu.
check(301 "the names question did not close on CROSS" ${_sky}:<1@0,0,640,20 580000:<1)
# The notes name the screens: the press-start screen (850), then the title
# menu (0) alone.
foreach(_at "201;screens 850" "301;screens 0")
  list(GET _at 0 _f)
  list(GET _at 1 _want)
  file(READ "${WORK}/frames/frame000${_f}.txt" _note)
  if(NOT _note STREQUAL "${_want}\n")
    message(FATAL_ERROR "frame ${_f} should show \"${_want}\", the note says: ${_note}")
  endif()
endforeach()
message(STATUS "the press-start screen blinks and leaves for the title menu on START")
