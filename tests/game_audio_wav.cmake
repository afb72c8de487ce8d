# A headless run with --audio-wav writes a WAV file of the run's sound: a
# 48 kHz stereo 16-bit header and 800 frames per 60 Hz field; the intro
# movie's sound track is heard from the start; one seed writes the same bytes.
#
#   cmake -DGAME=path/to/game -DWORK=folder -P game_audio_wav.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT GAME OR NOT WORK)
  message(FATAL_ERROR "GAME and WORK are required")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

foreach(_run a b)
  execute_process(COMMAND ${GAME} --frames 30 --unpaced --headless --seed 3 --audio-wav ${WORK}/${_run}.wav
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 120)
  if(NOT _rc STREQUAL "0")
    message(FATAL_ERROR "game --audio-wav exited with ${_rc}\n${_err}")
  endif()
endforeach()

file(SIZE "${WORK}/a.wav" _size)
math(EXPR _data "${_size} - 44")
math(EXPR _fields "${_data} / 3200")
math(EXPR _rest "${_data} % 3200")
if(_data LESS 96000 OR NOT _rest EQUAL 0)
  message(FATAL_ERROR "the WAV file holds ${_data} bytes of samples: not whole fields of 800 frames, or fewer than 30")
endif()

file(READ "${WORK}/a.wav" _head LIMIT 44 HEX)
# RIFF, size, WAVE, fmt , 16, PCM, 2 channels, 48000, 192000, 4, 16, data, size.
math(EXPR _riff "${_size} - 8")
macro(le32 _value _out)
  math(EXPR _v "${_value}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${_v}" 2 -1 _v)
  string(LENGTH "${_v}" _n)
  while(_n LESS 8)
    set(_v "0${_v}")
    string(LENGTH "${_v}" _n)
  endwhile()
  string(SUBSTRING "${_v}" 6 2 _b0)
  string(SUBSTRING "${_v}" 4 2 _b1)
  string(SUBSTRING "${_v}" 2 2 _b2)
  string(SUBSTRING "${_v}" 0 2 _b3)
  string(TOLOWER "${_b0}${_b1}${_b2}${_b3}" ${_out})
endmacro()
le32(${_riff} _riff_le)
le32(${_data} _data_le)
set(_want "52494646${_riff_le}57415645666d7420100000000100020080bb000000ee02000400100064617461${_data_le}")
if(NOT _head STREQUAL _want)
  message(FATAL_ERROR "the WAV header is\n${_head}\nnot\n${_want}")
endif()

file(READ "${WORK}/a.wav" _samples OFFSET 44 HEX)
string(REGEX REPLACE "0" "" _loud "${_samples}")
if(_loud STREQUAL "")
  message(FATAL_ERROR "the WAV file is silent: the intro movie's sound is not heard")
endif()

file(SHA256 "${WORK}/a.wav" _a)
file(SHA256 "${WORK}/b.wav" _b)
if(NOT _a STREQUAL _b)
  message(FATAL_ERROR "one seed wrote two different WAV files")
endif()
message(STATUS "the WAV file holds ${_fields} fields of sound")
