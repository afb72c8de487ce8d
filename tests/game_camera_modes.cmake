# Each gameplay camera's view of one seeded moment of live play: an
# exhibition whose home side a pad script's pad plays (so the user's camera,
# not the demonstration cameras, has the screen), watched through the camera
# --camera names, shows at frame 5400 the golden picture
# tests/camera/golden/camera_CAMERA.png. CAMERA "Demo" plays the game with no
# pad at all: a computer-only game, whose picture the scripted demonstration
# cameras take. A run whose picture differs keeps it in WORK to look at (copy
# it over the golden when the change is meant).
#
#   cmake -DGAME=game -DCHECK=png_same_check -DCAMERA=High -DGOLDEN=dir -DWORK=dir -P game_camera_modes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GAME OR NOT CHECK OR NOT CAMERA OR NOT GOLDEN OR NOT WORK)
  message(FATAL_ERROR "GAME, CHECK, CAMERA, GOLDEN and WORK are required")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The pad only holds its slot: the computer's players and the user's camera
# play on as they would.
file(WRITE ${WORK}/pad.txt "0 0 -\n")
set(_watch --input ${WORK}/pad.txt --camera ${CAMERA})
if(CAMERA STREQUAL "Demo")
  set(_watch)
endif()
execute_process(COMMAND ${GAME} --play 7 123 --seed 123 --frames 5401 --unpaced --headless ${_watch}
                        --dump-frames 5400:5400 ${WORK}
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 1700)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "game ended with ${rc}\n${err}")
endif()
set(_golden ${GOLDEN}/camera_${CAMERA}.png)
if(NOT EXISTS ${_golden})
  message(FATAL_ERROR "there is no golden picture ${_golden} (the run's is ${WORK}/frame005400.png)")
endif()
execute_process(COMMAND ${CHECK} ${_golden} ${WORK}/frame005400.png RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the ${CAMERA} camera no longer shows the golden picture: ${err}")
endif()
