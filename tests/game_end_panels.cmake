# The end-of-period panels in a played game: a seeded exhibition on the
# default data set (one-minute halves) breaks at half time into the score
# panel, which gives way to the player comparison after 7 s and to the team
# comparison after 14 s; each is seen in a frame of its stage by the colour
# of its panel. The frames are those of this seed's half-time break (the
# trace's first script start of event 66, tracedraw, is where it begins):
# a change to the game's course moves them.
#
#   cmake -DGAME=path/to/game -DCHECK=png_colours_check -DWORK=dir -P game_end_panels.cmake

if(NOT GAME OR NOT CHECK OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# frame, the panel's colour and rectangle, what it is
set(_panels
  "12093|081858|112,112,528,336|the score panel"
  "12510|580808|112,96,528,392|the player comparison"
  "12930|084808|112,96,528,392|the team comparison")
foreach(_p ${_panels})
  string(REPLACE "|" ";" _p "${_p}")
  list(GET _p 0 _frame)
  list(GET _p 1 _colour)
  list(GET _p 2 _rect)
  list(GET _p 3 _what)
  math(EXPR _last "${_frame} + 1")
  execute_process(COMMAND ${GAME} --play 7 123 --seed 11 --half-length 1 --unpaced --headless --frames ${_last}
                          --dump-frames ${_frame}:${_frame} ${WORK}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 240)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "the game ended with ${_rc}\n${_err}")
  endif()
  execute_process(COMMAND ${CHECK} ${WORK}/frame0${_frame}.png 640 448 ${_colour}:40000@${_rect}
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "frame ${_frame} of the half-time break does not show ${_what}\n${_err}")
  endif()
endforeach()
# The other panels are gone from the last frame.
execute_process(COMMAND ${CHECK} ${WORK}/frame012930.png 640 448 081858:<100 580808:<100
                RESULT_VARIABLE _rc ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "the team comparison is not alone on the screen\n${_err}")
endif()
