# A played game's sound carries a voice's speech: the run's WAV output holds
# the speech stream's samples of a bank's lines (found by wav_speech_check);
# by default the announcer's introductions (lines 3000 to 3999 of "lines").
#
#   cmake -DGAME=game -DCHECK=wav_speech_check -DDISC=disc -DWORK=folder
#         -DFRAMES=N [-DBANK=lines -DLINES=FIRST-LAST -DSECONDS=S -DCOUNT=N -DWHO=text
#          -DVOLUMES=LIST]
#         -P game_speech_wav.cmake

cmake_minimum_required(VERSION 3.25)

foreach(_v GAME CHECK DISC WORK FRAMES)
  if(NOT ${_v})
    message(FATAL_ERROR "${_v} is required")
  endif()
endforeach()
if(NOT BANK)
  set(BANK lines)
endif()
if(NOT LINES)
  set(LINES 3000-3999)
endif()
if(NOT SECONDS)
  set(SECONDS 0.4)
endif()
if(NOT COUNT)
  set(COUNT 2)
endif()
# The game's eight volume options, as a player sets them: a voice heard alone
# is not masked by the crowd and the band.
set(_volumes)
if(VOLUMES)
  set(_volumes --volumes ${VOLUMES})
endif()
if(NOT WHO)
  set(WHO "the announcer")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND ${GAME} --play 7 123 --frames ${FRAMES} --unpaced --headless --seed 5 ${_volumes}
                        --audio-wav ${WORK}/a.wav
                RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 600)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "game --play --audio-wav exited with ${_rc}\n${_err}")
endif()

execute_process(COMMAND ${CHECK} ${WORK}/a.wav ${DISC}/${BANK}.iff ${DISC}/${BANK}.str ${COUNT} ${LINES} ${SECONDS}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
message(STATUS "${_out}")
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "${WHO} is not heard in the game's sound\n${_out}${_err}")
endif()

