# A played game's crowd: the run plays the crowd alone (the game's other
# volumes at 0, as the options screen would set them) and writes its sound
# and trace; wav_crowd_check reads the crowd bed's level around a home
# basket and finds the crowd event's ramp (up, hold, down to where it was).
#
#   cmake -DGAME=game -DCHECK=wav_crowd_check -DWORK=folder -DFRAMES=N
#         -DRAMP="UP HOLD DOWN" -P game_crowd_wav.cmake

cmake_minimum_required(VERSION 3.25)

foreach(_v GAME CHECK WORK FRAMES RAMP)
  if(NOT ${_v})
    message(FATAL_ERROR "${_v} is required")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND ${GAME} --play 7 123 --frames ${FRAMES} --unpaced --headless --seed 45
                        --volumes 0,0,0,0,1,0,0,0 --audio-wav ${WORK}/a.wav --trace ${WORK}/a.trace
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 1700)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "game --play --audio-wav exited with ${_rc}\n${_err}")
endif()

separate_arguments(_ramp UNIX_COMMAND "${RAMP}")
execute_process(COMMAND ${CHECK} ${WORK}/a.wav ${WORK}/a.trace ${FRAMES} ${_ramp}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
message(STATUS "${_out}")
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "the crowd does not follow the basket's ramp\n${_out}${_err}")
endif()
