# Left alone, the press-start screen starts its demo after 3600 idle frames:
# a frame before that still shows the title picture and no game; once the
# demo game has loaded (through the loading and versus screens) a game is
# being played (its players' positions are written beside the frame, where
# the front end's frames name their screens).
#
#   cmake -DGAME=game -DCHECK=png_colours_check -DWORK=dir -P game_front_end_demo.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/memcards")
# Two runs of the same seed, each drawing only the frame it looks at.
foreach(_frame 3500 4799)
  math(EXPR _frames "${_frame} + 1")
  execute_process(COMMAND ${GAME} --frames ${_frames} --headless --seed 1 --unpaced --memcards "${WORK}/memcards"
                          --dump-frames ${_frame}:${_frame} "${WORK}/frames"
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 280)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "the run did not end on its own (${_rc})\n${_err}")
  endif()
endforeach()
execute_process(COMMAND ${CHECK} "${WORK}/frames/frame003500.png" 640 448 081038:12000@0,0,640,20
                RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the title picture is gone before the idle count ran out\n${_err}")
endif()
# A front-end frame's note names its screens; a game's adds its players.
file(READ "${WORK}/frames/frame003500.txt" _before)
if(NOT _before STREQUAL "screens 850\n")
  message(FATAL_ERROR "the press-start screen alone should be shown before the idle count ran out, the note says:\n${_before}")
endif()
file(READ "${WORK}/frames/frame004799.txt" _after)
if(NOT _after MATCHES "\nplayer 0 " OR NOT _after MATCHES "\nplayer 1 ")
  message(FATAL_ERROR "no demo game plays after the idle count ran out, the note says:\n${_after}")
endif()
message(STATUS "the press-start screen starts its demo when left alone")
