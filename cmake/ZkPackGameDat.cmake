# Packs game.dat: the archive's own sources (SOURCE) and every package, text
# data file (*.TXT), binary data file (*.DAT), data table (*.dta, *.std), schedule (*.sch), palette file (*.Pal) and screen
# descriptions (*.mnu: packages and loose files), movies (*.m2v) and their sound tracks (*.pcm) built into the disc folder (DISC),
# staged in STAGE, packed by TOOL (mkgamedat).
# DISC/game.dat is replaced only when the result differs.
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}/tree")
file(COPY "${SOURCE}/" DESTINATION "${STAGE}/tree")
file(GLOB _packages "${DISC}/*.iff" "${DISC}/*.TXT" "${DISC}/*.DAT" "${DISC}/*.dta" "${DISC}/*.sch" "${DISC}/*.std" "${DISC}/*.Pal"
     "${DISC}/*.mnu" "${DISC}/*.m2v" "${DISC}/*.pcm")
if(_packages)
  file(COPY ${_packages} DESTINATION "${STAGE}/tree")
endif()
execute_process(COMMAND "${TOOL}" "${STAGE}/game.dat" "${STAGE}/tree" RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "mkgamedat failed (${_rc})")
endif()
file(MAKE_DIRECTORY "${DISC}")
file(COPY_FILE "${STAGE}/game.dat" "${DISC}/game.dat" ONLY_IF_DIFFERENT)
