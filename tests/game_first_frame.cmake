# The first presented frame of a headless run is the 640 x 448 picture of the
# clear colour the game starts with (black).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --frames 1 --unpaced --headless --dump-frames 0:0 ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game ended with ${rc}")
endif()
# --frames 1 hands exactly one frame to the outputs, the one drawn before the
# display stopped.
file(GLOB frames ${WORK}/*)
if(NOT frames STREQUAL "${WORK}/frame000000.png")
  message(FATAL_ERROR "expected frame000000.png alone, found: ${frames}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/frame000000.png 640 448 0 0 0 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "frame000000.png is not a 640 x 448 picture of the clear colour")
endif()
