# A --play game on a copy of the data set with one file damaged at a time:
# cut to half its size, or the same size of zeros (and the animation data
# zeroed past its first 4 KiB). Each damage is told on
# stderr with the file's name, and the run ends by itself (no timeout) with a
# non-zero exit status: the game is played without its data, or not at all.
# The copy runs from its loose files (game.dat removed), where each file
# stands for itself; game.dat is damaged on its own at the end.
#
#   cmake -DGAME=path/to/game -DDISC=path/to/disc -DWORK=dir [-DCASE_TIMEOUT=s] -P game_damaged_data.cmake
#
# CASE_TIMEOUT (default 120) is the seconds a run may take before it counts as
# not ending; a sanitizer build's games take several times as long.

if(NOT GAME OR NOT DISC OR NOT WORK)
  message(FATAL_ERROR "GAME, DISC and WORK are required")
endif()
if(NOT CASE_TIMEOUT)
  set(CASE_TIMEOUT 120)
endif()

# The files a game of team 7 against team 123 reads: the animation packages,
# the global package, the roster, the playbooks and play data, the two
# teams' packages and uniforms, the models, the name file and the coach data.
set(_files KAnimFat.iff KAnimHdr.iff KAnimDat.iff global.iff roster.iff pb07.iff pb123.iff PlimPB.iff
    a340.iff h340.iff uni2.iff lods.iff gamedata.iff teams.iff NAMES.TXT coaches.dta)
set(_modes cut zeroed)
# Zeros are numbers to the coach data: only its size tells it is damaged.
set(_cut_only coaches.dta)

set(_disc "${WORK}/disc")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DISC}/" DESTINATION "${_disc}")
file(REMOVE "${_disc}/game.dat")

function(run_case _file _mode)
  set(_path "${_disc}/${_file}")
  if(NOT EXISTS "${_path}")
    message(FATAL_ERROR "${_file} is not in the data set")
  endif()
  file(COPY_FILE "${_path}" "${WORK}/original")
  file(SIZE "${_path}" _size)
  if(_mode STREQUAL "cut")
    math(EXPR _keep "${_size} / 2")
    execute_process(COMMAND truncate -s ${_keep} "${_path}" RESULT_VARIABLE _rc)
  elseif(_mode STREQUAL "body")
    # Zeros from the fifth KiB on: the package holds together, its data not.
    math(EXPR _blocks "(${_size} - 4096) / 4096")
    execute_process(COMMAND dd if=/dev/zero "of=${_path}" bs=4096 seek=1 count=${_blocks} conv=notrunc status=none
                    RESULT_VARIABLE _rc)
  else()
    # Emptied, then grown back: the same size, all zeros.
    execute_process(COMMAND truncate -s 0 "${_path}" RESULT_VARIABLE _rc)
    execute_process(COMMAND truncate -s ${_size} "${_path}")
  endif()
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cannot damage ${_file}")
  endif()
  set(_cards "${WORK}/memcards")
  file(REMOVE_RECURSE "${_cards}")
  execute_process(
    COMMAND ${GAME} --disc "${_disc}" --memcards "${_cards}" --play 7 123 --seed 5 --unpaced --headless
            --fast-forward --half-length 1
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT ${CASE_TIMEOUT})
  file(COPY_FILE "${WORK}/original" "${_path}")
  set(_case "${_file} ${_mode}")
  if(_rc MATCHES "timeout|[Tt]erminated|[Kk]illed")
    message(FATAL_ERROR "${_case}: the run did not end (${_rc})\n${_err}")
  endif()
  # Exit status 1 (played without its data, or not at all) or 2 (no such
  # team on the roster); a crash is no ending.
  if(NOT _rc MATCHES "^[12]$")
    message(FATAL_ERROR "${_case}: the run ended with ${_rc}, not exit status 1 or 2\n${_err}")
  endif()
  string(FIND "${_err}" "${_file}" _named)
  if(_named LESS 0)
    message(FATAL_ERROR "${_case}: stderr does not name the file\n${_err}")
  endif()
  if(_mode STREQUAL "body" AND NOT _err MATCHES "clock has stood still")
    message(FATAL_ERROR "${_case}: the stalled game was not ended for what it is\n${_err}")
  endif()
  message(STATUS "${_case}: exit status ${_rc}")
endfunction()

foreach(_f ${_files})
  foreach(_m ${_modes})
    list(FIND _cut_only ${_f} _cut)
    if(_m STREQUAL "cut" OR _cut LESS 0)
      run_case(${_f} ${_m})
    endif()
  endforeach()
endforeach()

# Animation data whose package holds together: every animation is played as
# the stand, the players wait at the tip-off for what never comes, and the
# game is ended once its clock has stood still for ten minutes of play.
run_case(KAnimDat.iff body)

# game.dat itself, damaged, is refused (the loose files are read instead).
file(COPY_FILE "${DISC}/game.dat" "${_disc}/game.dat")
foreach(_m ${_modes})
  run_case(game.dat ${_m})
endforeach()
file(REMOVE "${_disc}/game.dat")

# The copy as it was: the game is played and ends with exit status 0, and
# stderr tells no damage.
execute_process(
  COMMAND ${GAME} --disc "${_disc}" --memcards "${WORK}/memcards" --play 7 123 --seed 5 --unpaced --headless
          --fast-forward --half-length 1
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT ${CASE_TIMEOUT})
if(NOT _rc STREQUAL "0" OR NOT _out MATCHES "Final: " OR _err MATCHES "resource:|animations:|names:|archive:|coach data:|graphics:")
  message(FATAL_ERROR "the undamaged copy: exit status ${_rc}\n${_out}\n${_err}")
endif()
message(STATUS "each damaged file is named and the run ends")
