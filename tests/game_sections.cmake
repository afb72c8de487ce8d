# The game's main job on the default data set: start-up, 600 frames timed in
# the main loop's sections, shutdown and exit 0.
#
#   cmake -DGAME=path/to/game -P game_sections.cmake

if(NOT GAME)
  message(FATAL_ERROR "GAME is required")
endif()
execute_process(
  COMMAND ${GAME} --frames 600 --unpaced --profile
  RESULT_VARIABLE _rc
  OUTPUT_VARIABLE _out
  ERROR_VARIABLE _err
  TIMEOUT 120)
if(NOT _rc STREQUAL "0")
  message(FATAL_ERROR "game exited with ${_rc}\n${_err}")
endif()
foreach(_section ZkLib Lockstep Update BegFrm Draw Total EndFrm)
  if(NOT _err MATCHES "profile: ${_section} ")
    message(FATAL_ERROR "no profiler section '${_section}' in the report:\n${_err}")
  endif()
endforeach()
